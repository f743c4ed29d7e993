#pragma once

// Helpers shared by the X11 files of this folder. Xlib's macros (None,
// Bool, KeyPress, ...) clash with Qt's names: include this header only
// from those .cpp files, after every Qt header.

#include "platform/gameclients.h"

#include <QList>
#include <QString>
#include <optional>

// After the Qt headers.
#include <X11/Xlib.h>

namespace X11Support {

// The windows read here belong to other programs and may go away at any
// moment; an X error about one of them must not end this program.
class ErrorGuard
{
public:
    explicit ErrorGuard(Display *display);
    ~ErrorGuard();
    ErrorGuard(const ErrorGuard &) = delete;
    ErrorGuard &operator=(const ErrorGuard &) = delete;

private:
    Display *m_display;
    XErrorHandler m_previous;
};

Atom atom(Display *display, const char *name);

// Whether a window manager announces itself on the screen.
bool hasWindowManager(Display *display);

// A top-level window of a program, with what the finder reads of it.
struct TopWindow
{
    Window id = 0;
    GameClients::WindowInfo info;
};

// The programs' top-level windows, topmost first: the window manager's
// client list when one keeps it (minimised windows and those on other
// desktops included), else the windows found in the tree (those a window
// manager marks with WM_STATE, and titled windows that are shown).
QList<TopWindow> topWindows(Display *display);

// Whether window, or a window inside it, has the input focus.
bool hasFocus(Display *display, Window window);

// Whether the window asks for WM_TAKE_FOCUS messages.
bool takesFocus(Display *display, Window window);

// Sends the key press and release to the window itself (not taken by a
// window manager's bindings). time counts up from one event to the next:
// equal times make a release and the next press of the same key look
// like a held key.
void sendKey(Display *display, Window window, unsigned int keycode, unsigned int state,
             unsigned long &time);

// A key, and whether Shift is held for it.
struct KeyStroke
{
    KeyCode code = 0;
    bool shift = false;
};

// The strokes that type text (printable ASCII), from the first two levels
// of the keyboard map; nothing when a character has no key there.
std::optional<QList<KeyStroke>> strokesFor(Display *display, const QString &text);

// Sends the strokes with sendKey(), Shift going down and up around the
// shifted ones.
void sendStrokes(Display *display, Window window, const QList<KeyStroke> &strokes,
                 unsigned long &time);

} // namespace X11Support
