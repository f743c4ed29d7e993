/*
 * Climbs the X window tree from a window to its ancestor just below the root and measures that,
 * all on a connection opened and closed within one call.
 */
#include "x11frame.h"

#include <X11/Xlib.h>

namespace {
// The ancestor of window just below the root; window itself when it has
// no frame.
Window outermost(Display *display, Window window)
{
    for (;;) {
        Window root = 0, parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}
} // namespace

namespace X11Frame {

QRect outerRect(unsigned long window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    QRect rect;
    XWindowAttributes a{};
    // The reported width and height leave out the border, so it is added for both sides: 100 wide
    // with a border of 2 gives 104.
    if (const Window top = outermost(display, window);
        top && XGetWindowAttributes(display, top, &a))
        rect = QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
    XCloseDisplay(display);
    return rect;
}

} // namespace X11Frame
