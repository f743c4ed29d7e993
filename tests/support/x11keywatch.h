#pragma once

#include <memory>

// Another client on the X server named by DISPLAY that watches a window
// and every window inside it for key events, whoever sends them: a test
// sees whether any key reached a window, whatever the program behind it
// does with keys.
class X11KeyWatch
{
public:
    explicit X11KeyWatch(unsigned long window);
    ~X11KeyWatch();
    X11KeyWatch(const X11KeyWatch &) = delete;
    X11KeyWatch &operator=(const X11KeyWatch &) = delete;

    bool isValid() const;
    // The key presses and releases that have reached the windows so far.
    int keysSeen();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
