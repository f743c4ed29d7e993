#pragma once

#include <thread>

// Set-up that every start pays once, done on threads of their own while
// the program goes on building its window:
// - the font library reads its configuration and font caches, so that
//   the first text measured does not wait for them;
// - with reachBus, the connection to the desktop's message bus is made,
//   which Qt's accessibility asks for with the first control on desktops
//   whose screen readers listen there. Where no bus address is set, the
//   D-Bus library first runs a helper to find one: a wait of several
//   milliseconds that would otherwise hold up the window.
// Each runs once and touches nothing of the program. Built after the
// application object (the bus connection is Qt's own, made for it), and
// before the first window; waitForFonts() must come before that window's
// first control, and the end of the object joins both.
class StartWarmUp
{
public:
    explicit StartWarmUp(bool reachBus);
    ~StartWarmUp();
    StartWarmUp(const StartWarmUp &) = delete;
    StartWarmUp &operator=(const StartWarmUp &) = delete;

    void waitForFonts();

private:
    std::thread m_fonts;
    std::thread m_bus;
};
