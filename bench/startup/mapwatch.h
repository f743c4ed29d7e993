#pragma once

// Watches the X display for the first top-level window that a given
// process maps. Xlib stays inside mapwatch.cpp: its macros clash with Qt.
#include <memory>

class MapWatch
{
public:
    // Opens the display of $DISPLAY and starts listening for maps.
    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch &) = delete;
    MapWatch &operator=(const MapWatch &) = delete;

    bool isOpen() const;
    // Waits up to timeoutMs for a window of process pid to be mapped.
    // True when one was.
    bool waitForMap(long pid, int timeoutMs);
    // The window size the program asks for, in pixels, of the last
    // window waitForMap() saw.
    int lastWidth() const { return m_width; }
    int lastHeight() const { return m_height; }

private:
    struct Display;
    std::unique_ptr<Display> m_display;
    int m_width = 0;
    int m_height = 0;
};
