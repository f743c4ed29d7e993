/*
 * Both functions open a display, make one request and close it again; a failed open comes back as
 * false or an empty size.
 */
#include "x11outside.h"

#include <X11/Xlib.h>

namespace X11Outside {

bool resize(unsigned long window, QSize size)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XResizeWindow(display, window, unsigned(size.width()), unsigned(size.height()));
    // XResizeWindow only queues the request; this waits until the server has processed it.
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

QSize size(unsigned long window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    XWindowAttributes attributes{};
    const bool read = XGetWindowAttributes(display, window, &attributes) != 0;
    XCloseDisplay(display);
    return read ? QSize(attributes.width, attributes.height) : QSize();
}

} // namespace X11Outside
