#pragma once

#include <thread>

// Reads the system's font configuration and font caches while the program
// connects to the display, so that the first text drawn does not wait for
// them. The reading runs once, on a thread of its own that touches nothing
// of the program; wait() (or the end of the object) joins it, and must
// come before the first window is built.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    void wait();

private:
    std::thread m_reader;
};
