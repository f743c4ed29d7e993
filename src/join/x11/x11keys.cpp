// Key events sent to another program's window on an X server.
#include <QList>
#include <QString>

// Xlib comes after every Qt header: its macros clash with Qt's names.
#include "join/x11/x11support.h"

#include <X11/keysym.h>

namespace X11Support {

namespace {
// Between two key events: more than the gap under which a release and
// the next press of the same key count as a held key.
constexpr unsigned long kTimeStep = 10;

// The key and Shift state that give the character, from the first two
// levels of the keyboard map. Printable ASCII keysyms equal their codes.
bool strokeFor(Display *display, QChar c, KeyStroke &stroke)
{
    const KeySym symbol = c.unicode();
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0)
        return false;
    int perCode = 0;
    KeySym *symbols = XGetKeyboardMapping(display, code, 1, &perCode);
    if (!symbols)
        return false;
    const bool plain = perCode > 0 && symbols[0] == symbol;
    const bool shifted = perCode > 1 && symbols[1] == symbol;
    XFree(symbols);
    stroke = {code, !plain && shifted};
    return plain || shifted;
}

void sendKeyEvent(Display *display, Window window, int type, unsigned int keycode,
                  unsigned int state, unsigned long &time)
{
    XEvent event{};
    XKeyEvent &key = event.xkey;
    key.type = type;
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = 0;
    key.time = time += kTimeStep;
    key.x = key.y = key.x_root = key.y_root = 1;
    key.state = state;
    key.keycode = keycode;
    key.same_screen = True;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}
} // namespace

void sendKey(Display *display, Window window, unsigned int keycode, unsigned int state,
             unsigned long &time)
{
    sendKeyEvent(display, window, KeyPress, keycode, state, time);
    sendKeyEvent(display, window, KeyRelease, keycode, state, time);
}

std::optional<QList<KeyStroke>> strokesFor(Display *display, const QString &text)
{
    QList<KeyStroke> strokes;
    for (const QChar c : text) {
        KeyStroke stroke;
        if (!strokeFor(display, c, stroke))
            return std::nullopt;
        strokes.append(stroke);
    }
    return strokes;
}

void sendStrokes(Display *display, Window window, const QList<KeyStroke> &strokes,
                 unsigned long &time)
{
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    for (const KeyStroke &stroke : strokes) {
        // Shift goes down and up around the key as on a keyboard, for
        // games that track it as a key rather than read the key's state.
        if (stroke.shift)
            sendKeyEvent(display, window, KeyPress, shift, 0, time);
        sendKey(display, window, stroke.code, stroke.shift ? ShiftMask : 0, time);
        if (stroke.shift)
            sendKeyEvent(display, window, KeyRelease, shift, ShiftMask, time);
    }
}

} // namespace X11Support
