// Finding the programs' top-level windows on an X server.
#include <QList>
#include <QString>
#include <algorithm>

// Xlib comes after every Qt header: its macros clash with Qt's names.
#include "join/x11/x11support.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace X11Support {

namespace {
// Window managers put a frame or two between the root and a program's
// own window.
constexpr int kTreeDepth = 4;
// More windows than any desktop holds: a longer client list is cut.
constexpr long kMaxWindows = 4096;

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// The windows a property of type WINDOW names, in its order.
QList<Window> windowList(Display *display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QList<Window> windows;
    if (XGetWindowProperty(display, window, property, 0, kMaxWindows, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        if (type == XA_WINDOW && format == 32) {
            const auto *ids = reinterpret_cast<const Window *>(data);
            windows = QList<Window>(ids, ids + count);
        }
        XFree(data);
    }
    return windows;
}

bool hasProperty(Display *display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType,
                                          &type, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return status == Success && type != 0;
}

QString windowTitle(Display *display, Window window)
{
    const Atom utf8 = atom(display, "UTF8_STRING");
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QString title;
    if (XGetWindowProperty(display, window, atom(display, "_NET_WM_NAME"), 0, 256, False, utf8,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        if (type == utf8 && format == 8)
            title = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(count));
        XFree(data);
    }
    if (!title.isEmpty())
        return title;
    char *name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = QString::fromLatin1(name);
        XFree(name);
    }
    return title;
}

// The process that made the window, as the window says; 0 when it does
// not.
qint64 windowPid(Display *display, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    qint64 pid = 0;
    if (XGetWindowProperty(display, window, atom(display, "_NET_WM_PID"), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = qint64(*reinterpret_cast<const unsigned long *>(data));
        XFree(data);
    }
    return pid;
}

TopWindow readWindow(Display *display, Window window)
{
    TopWindow top;
    top.id = window;
    top.info.title = windowTitle(display, window);
    top.info.pid = windowPid(display, window);
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
        top.info.resName = QString::fromLatin1(hint.res_name);
        top.info.resClass = QString::fromLatin1(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return top;
}

// Below window, bottom first: the windows a window manager marks with
// WM_STATE (also inside hidden frames: minimised), and the titled windows
// that are shown.
void collectTree(Display *display, Window window, int depth, QList<Window> &windows)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    const Atom wmState = atom(display, "WM_STATE");
    for (unsigned int i = 0; i < count; ++i) {
        const Window child = children[i];
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, child, &attributes))
            continue;
        const bool shown = attributes.map_state == IsViewable;
        if (hasProperty(display, child, wmState) ||
            (shown && !windowTitle(display, child).isEmpty()))
            windows.append(child);
        else if (depth > 1)
            collectTree(display, child, depth - 1, windows);
    }
    if (children)
        XFree(children);
}
} // namespace

ErrorGuard::ErrorGuard(Display *display)
    : m_display(display), m_previous(XSetErrorHandler(ignoreErrors))
{
}

ErrorGuard::~ErrorGuard()
{
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
}

Atom atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

bool hasWindowManager(Display *display)
{
    const Atom property = atom(display, "_NET_SUPPORTING_WM_CHECK");
    const QList<Window> check = windowList(display, DefaultRootWindow(display), property);
    // A window manager that ended leaves the property behind, naming a
    // window that is gone or, once its id is handed out again, another
    // window: only the window manager's own window names itself.
    return check.size() == 1 && check.front() != 0 &&
           windowList(display, check.front(), property) == check;
}

namespace {
QList<Window> clientList(Display *display)
{
    if (!hasWindowManager(display))
        return {};
    const Window root = DefaultRootWindow(display);
    QList<Window> ids = windowList(display, root, atom(display, "_NET_CLIENT_LIST_STACKING"));
    if (ids.isEmpty())
        ids = windowList(display, root, atom(display, "_NET_CLIENT_LIST"));
    return ids;
}
} // namespace

bool isManaged(Display *display, Window window)
{
    return clientList(display).contains(window);
}

QList<TopWindow> topWindows(Display *display)
{
    const QList<Window> managed = clientList(display);
    // Below the managed windows, those the window manager left alone (one
    // mapped while it was starting, say), as the tree holds them.
    QList<Window> ids;
    collectTree(display, DefaultRootWindow(display), kTreeDepth, ids);
    ids.removeIf([&managed](Window id) { return managed.contains(id); });
    ids.append(managed);
    std::reverse(ids.begin(), ids.end());
    QList<TopWindow> windows;
    for (const Window id : ids) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, id, &attributes))
            windows.append(readWindow(display, id));
    }
    return windows;
}

bool hasFocus(Display *display, Window window)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    for (int level = 0; level < kTreeDepth && focus > PointerRoot; ++level) {
        if (focus == window)
            return true;
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == root)
            return false;
        focus = parent;
    }
    return false;
}

bool takesFocus(Display *display, Window window)
{
    Atom *protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count))
        return false;
    const Atom takeFocus = atom(display, "WM_TAKE_FOCUS");
    const bool found = std::find(protocols, protocols + count, takeFocus) != protocols + count;
    XFree(protocols);
    return found;
}

} // namespace X11Support
