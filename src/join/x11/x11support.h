#pragma once

// Helpers shared by the X11 files of this folder. Xlib's macros (None,
// Bool, KeyPress, ...) clash with Qt's names: include this header only
// from those .cpp files, after every Qt header.

#include "join/consolelook.h"
#include "join/gameclients.h"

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
// desktops included), then the other windows found in the tree (those a
// window manager marks with WM_STATE, and titled windows that are shown).
QList<TopWindow> topWindows(Display *display);
// Whether a window manager runs and keeps the window in its client list.
bool isManaged(Display *display, Window window);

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

// Counts the pictures a window's program draws into it (the DAMAGE
// extension): a game draws a frame after it has handled the keys that
// came before, so two frames drawn after a key mean the key was handled.
class FrameWatch
{
public:
    FrameWatch(Display *display, Window window);
    ~FrameWatch();
    FrameWatch(const FrameWatch &) = delete;
    FrameWatch &operator=(const FrameWatch &) = delete;

    // False without the extension (or the window): nothing can be counted.
    bool isValid() const { return m_damage != 0; }
    // Forgets what was drawn so far.
    void reset();
    // Takes the reports that have arrived; true when something was drawn
    // since the last call. Reports that arrive together count once: one
    // frame may be drawn in several pieces.
    bool drewSince();

private:
    Display *m_display;
    unsigned long m_damage = 0;
    int m_eventBase = 0;
};

// How much text the window shows where ConsoleLook reads it; 0 when the
// window cannot be read (gone, not shown, or a colour model other than
// red, green and blue masks).
double consoleTextShare(Display *display, Window window);

} // namespace X11Support
