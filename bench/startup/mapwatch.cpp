/*
 * Learns when a process shows a window by listening for map events on the X root window and
 * comparing each mapped window's _NET_WM_PID with the wanted pid. Listening starts in the
 * constructor, so the object must exist before the program is launched; later maps queue up until
 * waitForMap() reads them. A failed open leaves the display null, and waitForMap() then returns
 * false at once.
 */
#include "mapwatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <poll.h>

struct MapWatch::Display
{
    ::Display *x = nullptr;
    Atom pidAtom = None;
};

namespace {
// A window that was mapped can be gone by the time it is looked at (a
// program that maps a window for a moment): that is no reason to end.
int ignoreError(::Display *, XErrorEvent *)
{
    return 0;
}
} // namespace

MapWatch::MapWatch() : m_display(std::make_unique<Display>())
{
    // The handler is process-wide; Xlib's default one would exit on a BadWindow error.
    XSetErrorHandler(ignoreError);
    m_display->x = XOpenDisplay(nullptr);
    if (!m_display->x)
        return;
    m_display->pidAtom = XInternAtom(m_display->x, "_NET_WM_PID", False);
    XSelectInput(m_display->x, DefaultRootWindow(m_display->x), SubstructureNotifyMask);
    XFlush(m_display->x);
}

MapWatch::~MapWatch()
{
    if (m_display->x)
        XCloseDisplay(m_display->x);
}

bool MapWatch::isOpen() const
{
    return m_display->x != nullptr;
}

namespace {
long windowPid(::Display *x, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    // Xlib returns format 32 items as longs, even where a long has 64 bits. A window without the
    // property leaves pid at -1.
    if (XGetWindowProperty(x, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = long(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}
} // namespace

bool MapWatch::waitForMap(long pid, int timeoutMs)
{
    ::Display *x = m_display->x;
    if (!x)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Drain the queue before polling: events Xlib already read, say during windowPid()'s round
        // trip, no longer make the socket readable.
        while (XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(x))
                continue;
            if (windowPid(x, event.xmap.window, m_display->pidAtom) != pid)
                continue;
            XWindowAttributes attributes;
            // If the window is already gone, the map still counts and the earlier size stays.
            if (XGetWindowAttributes(x, event.xmap.window, &attributes)) {
                m_width = attributes.width;
                m_height = attributes.height;
            }
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return false;
        pollfd descriptor{ConnectionNumber(x), POLLIN, 0};
        // The result is not needed: after 100 of 250 ms an unrelated event just leads to another
        // poll of about 150.
        poll(&descriptor, 1, int(left));
    }
}
