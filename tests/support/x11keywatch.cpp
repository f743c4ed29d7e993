/*
 * Counts key events by selecting them on a window tree from a separate X connection. The
 * constructor connects and selects; keysSeen() then drains what has arrived into a running total.
 */
#include "x11keywatch.h"

#include <X11/Xlib.h>

struct X11KeyWatch::Impl
{
    Display *display = nullptr;
    int seen = 0;

    void watch(Window window, int depth)
    {
        XSelectInput(display, window, KeyPressMask | KeyReleaseMask);
        Window root = 0, parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (depth == 0 || !XQueryTree(display, window, &root, &parent, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i)
            watch(children[i], depth - 1);
        if (children)
            XFree(children);
    }
};

X11KeyWatch::X11KeyWatch(unsigned long window) : d(std::make_unique<Impl>())
{
    d->display = XOpenDisplay(nullptr);
    if (!d->display)
        return;
    // The depth counts down to 0, so this covers the window and four levels of children as they
    // exist now.
    d->watch(Window(window), 4);
    XSync(d->display, False);
}

X11KeyWatch::~X11KeyWatch()
{
    if (d->display)
        XCloseDisplay(d->display);
}

bool X11KeyWatch::isValid() const
{
    return d->display != nullptr;
}

int X11KeyWatch::keysSeen()
{
    if (!d->display)
        return 0;
    // The round trip brings events already sent into the local queue, which the loop empties
    // without blocking.
    XSync(d->display, False);
    XEvent event;
    while (XCheckMaskEvent(d->display, KeyPressMask | KeyReleaseMask, &event))
        ++d->seen;
    return d->seen;
}
