/*
 * Finds another program's window by its title over Xlib, gives it the focus and sends it key
 * events. activate() keeps the window that findWindow() picks as the target, asks for the focus
 * and polls until the target has it. sendKeys() writes to that kept target, so it does nothing
 * until an activate() has found one. All calls share one display connection, and each works on
 * foreign windows under an ErrorGuard.
 */
#include "platform/x11gamewindow.h"

#include "platform/keynotation.h"
#include "platform/eventpump.h"

#include <QList>
#include <QString>
#include <QStringList>

// Xlib's macros (None, Bool, KeyPress, ...) clash with Qt's names: its
// headers come after every Qt header and only in this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {
// The focus wait: up to 50 polls 20 ms apart.
constexpr int kFocusPolls = 50;
// 50 polls of 20 ms sleep for one second at most; the yields between them add their own time.
constexpr int kFocusPollMs = 20;
// Window managers put a frame or two between the root and a program's
// own window.
constexpr int kTreeDepth = 4;

int ignoreErrors(Display *, XErrorEvent *)
{
    // Xlib ignores this value. A failed query still shows in the result of its own call.
    return 0;
}

// The windows read here belong to other programs and may go away at any
// moment; an X error about one of them must not end this program.
class ErrorGuard
{
public:
    explicit ErrorGuard(Display *display)
        : m_display(display), m_previous(XSetErrorHandler(ignoreErrors))
    {
    }
    ~ErrorGuard()
    {
        // Xlib sends requests in batches and hears of errors later. Without this round trip, an
        // error from a guarded request could arrive after the previous handler is back, and Xlib's
        // default one ends the program.
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    ErrorGuard(const ErrorGuard &) = delete;
    ErrorGuard &operator=(const ErrorGuard &) = delete;

private:
    Display *m_display;
    XErrorHandler m_previous;
};

Atom atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

bool hasProperty(Display *display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // Only the property's presence matters, so one 32-bit unit is asked for. A missing property
    // also gives Success, but leaves the type 0.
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
    // The length counts 32-bit units: 256 of them read at most 1024 bytes of title.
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
    // Windows without a usable UTF-8 title may still carry the older WM_NAME, read here as
    // Latin-1.
    if (XFetchName(display, window, &name) && name) {
        title = QString::fromLatin1(name);
        XFree(name);
    }
    return title;
}

// The titled windows that are shown or managed by a window manager
// (WM_STATE, also while minimised), below window.
void collectWindows(Display *display, Window window, int depth, QList<Window> &windows,
                    QStringList &titles)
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
        // A child may have closed since the tree was read; it is skipped and the rest still count.
        if (!XGetWindowAttributes(display, child, &attributes))
            continue;
        const QString title = windowTitle(display, child);
        const bool shown = attributes.map_state == IsViewable;
        // Both lists grow together, so one index fits both. A window taken here is not searched
        // further; an untitled one that is shown may be a frame, so its children are looked at.
        // Starting from the root with depth 4, the search reaches windows four levels down.
        if (!title.isEmpty() && (shown || hasProperty(display, child, wmState))) {
            windows.append(child);
            titles.append(title);
        } else if (depth > 1 && shown) {
            collectWindows(display, child, depth - 1, windows, titles);
        }
    }
    if (children)
        XFree(children);
}

bool hasFocus(Display *display, Window window)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The focus may sit on a window inside the target, so the parents are climbed: with the focus
    // two levels below it, the third pass matches. The values 0 and PointerRoot (1) stand for no
    // particular window and end the search.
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

void sendKey(Display *display, Window window, unsigned int keycode, unsigned int state)
{
    XEvent event{};
    XKeyEvent &key = event.xkey;
    key.type = KeyPress;
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = 0;
    key.time = CurrentTime;
    key.x = key.y = key.x_root = key.y_root = 1;
    key.state = state;
    key.keycode = keycode;
    key.same_screen = True;
    // The release reuses the same event with only its type changed, so both carry the same key and
    // modifiers.
    XSendEvent(display, window, True, KeyPressMask, &event);
    key.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, &event);
}
} // namespace

struct X11GameWindow::Impl
{
    Display *display = nullptr;
    Window target = 0;

    ~Impl()
    {
        if (display)
            XCloseDisplay(display);
    }
    // Opened at first use: the program runs without an X server too.
    Display *open()
    {
        // A failed open leaves the pointer null, so the next call tries again.
        if (!display)
            display = XOpenDisplay(nullptr);
        return display;
    }
};

X11GameWindow::X11GameWindow(EventPump *pump) : d(std::make_unique<Impl>()), m_pump(pump) {}

X11GameWindow::~X11GameWindow() = default;

unsigned long X11GameWindow::findWindow(const QString &title)
{
    Display *display = d->open();
    if (!display)
        return 0;
    ErrorGuard guard(display);
    QList<Window> windows;
    QStringList titles;
    collectWindows(display, DefaultRootWindow(display), kTreeDepth, windows, titles);
    const qsizetype i = KeyNotation::pickWindow(titles, title);
    // The index picked among the titles is also the window's index; a negative one means no match.
    return i < 0 ? 0 : windows[i];
}

bool X11GameWindow::hasWindowManager()
{
    Display *display = d->open();
    if (!display)
        return false;
    ErrorGuard guard(display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    Window check = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           atom(display, "_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        // Xlib hands out format 32 data as an array of long, whatever the size of long, so reading
        // a whole Window fits.
        if (type == XA_WINDOW && format == 32 && count == 1)
            check = *reinterpret_cast<Window *>(data);
        XFree(data);
    }
    XWindowAttributes attributes;
    // The property can outlast the window manager that set it, so the window it names must still
    // exist.
    return check != 0 && XGetWindowAttributes(display, check, &attributes);
}

bool X11GameWindow::activate(const QString &title)
{
    // A failed search clears the earlier target too, so that later keys do not go to an old
    // window.
    d->target = findWindow(title);
    if (!d->target)
        return false;
    Display *display = d->display;
    const bool managed = hasWindowManager();
    {
        ErrorGuard guard(display);
        if (managed) {
            // Source 2: a request on the user's behalf, which window
            // managers grant without their focus-stealing checks.
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = d->target;
            event.xclient.message_type = atom(display, "_NET_ACTIVE_WINDOW");
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2;
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, DefaultRootWindow(display), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
        } else {
            // Mapping comes first: the X server refuses the focus to a window that is not
            // viewable.
            XMapRaised(display, d->target);
            XSetInputFocus(display, d->target, RevertToParent, CurrentTime);
        }
    }
    for (int i = 0; i < kFocusPolls; ++i) {
        {
            // The guard ends before the yield, so handlers that run there do not have their X
            // errors swallowed by it.
            ErrorGuard guard(display);
            if (hasFocus(display, d->target))
                break;
        }
        m_pump->sleep(kFocusPollMs);
        m_pump->yield();
    }
    // True means that the window was found; the focus may still be elsewhere after the last poll.
    return true;
}

void X11GameWindow::sendKeys(const QString &keys)
{
    Display *display = d->display;
    if (!display || !d->target)
        return;
    ErrorGuard guard(display);
    for (const KeyNotation::KeyStroke &stroke : KeyNotation::parse(keys)) {
        // Xlib looks keysyms up by name. Letters and digits are their own names, but the blank is
        // called "space", so it is given directly.
        const KeySym symbol = stroke.key == QChar(u' ')
                                  ? KeySym(XK_space)
                                  : XStringToKeysym(QString(stroke.key).toLatin1().constData());
        if (symbol == NoSymbol)
            continue;
        // Code 0 means that no key of the current keyboard mapping gives this symbol; the stroke
        // is left out and the others still go.
        const KeyCode code = XKeysymToKeycode(display, symbol);
        if (code == 0)
            continue;
        // Alt travels in the key's modifier state: a separate Alt press
        // would reach the game as a key of its own.
        sendKey(display, d->target, code, stroke.alt ? Mod1Mask : 0);
    }
    XFlush(display);
}
