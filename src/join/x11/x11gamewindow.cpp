#include "join/x11/x11gamewindow.h"

#include "join/gameclients.h"
#include "join/gameprocess.h"
#include "join/keynotation.h"
#include "platform/eventpump.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>

// Xlib comes after every Qt header: its macros clash with Qt's names.
#include "join/x11/x11support.h"

#include <X11/keysym.h>

using namespace X11Support;

namespace {
// The focus wait: up to 50 polls 20 ms apart.
constexpr int kFocusPolls = 50;
constexpr int kFocusPollMs = 20;
// Without a way to watch the game's frames, how long the console key is
// given to open the console: several frames of a game that draws 30 a
// second.
constexpr int kConsoleOpenMs = 200;
// Watching the frames: up to 600 polls 5 ms apart, for frames drawn after
// the console key reached the game's connection.
constexpr int kFramePolls = 600;
constexpr int kFramePollMs = 5;
// The frame that was under way when the key came, and one the X server may
// still have had queued from before it, may both show up as drawn after
// the key: the third is the first certain to have read it.
constexpr int kFramesAfterKey = 3;

void askForFocus(Display *display, Window window, bool managed)
{
    if (managed) {
        // Source 2: a request on the user's behalf, which window managers
        // grant without their focus-stealing checks; it also brings a
        // minimised window back and switches to its desktop.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom(display, "_NET_ACTIVE_WINDOW");
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        return;
    }
    XMapRaised(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // What a window manager would send as well: some games (SDL) take
    // no keys after a focus change until they get it.
    if (takesFocus(display, window)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom(display, "WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(atom(display, "WM_TAKE_FOCUS"));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
    }
}
} // namespace

struct X11GameWindow::Impl
{
    Display *display = nullptr;
    Window target = 0;
    // The time stamp of the last key event sent.
    unsigned long keyTime = 0;

    ~Impl()
    {
        if (display)
            XCloseDisplay(display);
    }
    // Opened at first use: the program runs without an X server too.
    Display *open()
    {
        if (!display)
            display = XOpenDisplay(nullptr);
        return display;
    }
};

X11GameWindow::X11GameWindow(EventPump *pump) : d(std::make_unique<Impl>()), m_pump(pump) {}

X11GameWindow::~X11GameWindow() = default;

// The top-level window pick chooses among them, topmost first; 0 for none.
unsigned long X11GameWindow::pickWindow(
    const std::function<qsizetype(const QList<GameClients::WindowInfo> &)> &pick)
{
    Display *display = d->open();
    if (!display)
        return 0;
    ErrorGuard guard(display);
    const QList<TopWindow> windows = topWindows(display);
    QList<GameClients::WindowInfo> infos;
    for (const TopWindow &window : windows)
        infos.append(window.info);
    const qsizetype i = pick(infos);
    return i < 0 ? 0 : windows[i].id;
}

unsigned long X11GameWindow::findWindow(const QString &title, const QSet<qint64> *gameStarts)
{
    return pickWindow([&](const QList<GameClients::WindowInfo> &infos) {
        return GameClients::pickPasteWindow(infos, title, [gameStarts](qint64 pid) {
            return !gameStarts || GameProcess::belongsTo(pid, *gameStarts);
        });
    });
}

unsigned long X11GameWindow::findClient()
{
    return pickWindow(&GameClients::pickClient);
}

bool X11GameWindow::hasWindowManager()
{
    Display *display = d->open();
    if (!display)
        return false;
    ErrorGuard guard(display);
    return X11Support::hasWindowManager(display);
}

void X11GameWindow::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void X11GameWindow::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool X11GameWindow::activate(const QString &title, const QSet<qint64> &gameStarts)
{
    d->target = findWindow(title, &gameStarts);
    return focusTarget();
}

bool X11GameWindow::activateClient()
{
    d->target = findClient();
    return focusTarget();
}

// Keys go only to a window that has the focus: one that did not get it
// (another program holds it, the window went) is let go.
bool X11GameWindow::focusTarget()
{
    if (!d->target)
        return false;
    Display *display = d->display;
    {
        ErrorGuard guard(display);
        askForFocus(display, d->target, isManaged(display, d->target));
    }
    for (int i = 0; i < kFocusPolls; ++i) {
        {
            ErrorGuard guard(display);
            if (hasFocus(display, d->target))
                return true;
        }
        m_pump->sleep(kFocusPollMs);
        m_pump->yield();
    }
    ErrorGuard guard(display);
    if (hasFocus(display, d->target))
        return true;
    d->target = 0;
    return false;
}

void X11GameWindow::sendKeys(const QString &keys)
{
    Display *display = d->display;
    if (!display || !d->target)
        return;
    ErrorGuard guard(display);
    for (const KeyNotation::KeyStroke &stroke : KeyNotation::parse(keys)) {
        // A printable ASCII character's keysym is its code.
        const char16_t c = stroke.key.unicode();
        const KeySym symbol = c >= 0x20 && c < 0x7f ? KeySym(c) : KeySym(NoSymbol);
        if (symbol == NoSymbol)
            continue;
        const KeyCode code = XKeysymToKeycode(display, symbol);
        if (code == 0)
            continue;
        // Alt travels in the key's modifier state: a separate Alt press
        // would reach the game as a key of its own.
        sendKey(display, d->target, code, stroke.alt ? Mod1Mask : 0, d->keyTime);
    }
    XFlush(display);
}

bool X11GameWindow::typeConsoleLine(const QString &line)
{
    return typeConsoleLines({line});
}

bool X11GameWindow::typeConsoleLines(const QStringList &lines)
{
    Display *display = d->display;
    if (!display || !d->target || lines.isEmpty())
        return false;
    QList<QList<KeyStroke>> typed;
    KeyCode console = 0;
    KeyCode enter = 0;
    {
        ErrorGuard guard(display);
        for (const QString &line : lines) {
            std::optional<QList<KeyStroke>> strokes;
            if (GameClients::isTypeable(line))
                strokes = strokesFor(display, line);
            if (!strokes)
                return false;
            typed.append(*strokes);
        }
        console = XKeysymToKeycode(display, XK_grave);
        enter = XKeysymToKeycode(display, XK_Return);
        if (console == 0 || enter == 0)
            return false;
    }
    FrameWatch frames(display, d->target);
    const double textBefore = consoleTextShare(display, d->target);
    pressConsoleKey(console, frames);
    // A console that was down already (a join leaves it down, and a game
    // keeps it down until it is in the game) has just been closed: opened
    // again, it takes the lines.
    if (ConsoleLook::keyClosedConsole(textBefore, consoleTextShare(display, d->target)))
        pressConsoleKey(console, frames);
    {
        ErrorGuard guard(display);
        for (const QList<KeyStroke> &strokes : std::as_const(typed)) {
            sendStrokes(display, d->target, strokes, d->keyTime);
            sendKey(display, d->target, enter, 0, d->keyTime);
        }
        sendKey(display, d->target, console, 0, d->keyTime);
        XSync(display, False);
    }
    return true;
}

// The console key, and the frames that show the game has handled it.
void X11GameWindow::pressConsoleKey(unsigned int consoleKey, FrameWatch &frames)
{
    Display *display = d->display;
    {
        ErrorGuard guard(display);
        sendKey(display, d->target, consoleKey, 0, d->keyTime);
        XSync(display, False);
    }
    // Counted only from here: once XSync returns, the server has passed the
    // key on, so a frame drawn earlier cannot count as one that read it.
    frames.reset();
    waitForConsole(frames);
}

// The game runs the console key's command in a frame of its own: keys
// sent before that frame would still go to its menu or the game (ezQuake
// runs a bound key's command after the frame's keys, so keys that arrive
// together with the console key all miss the console). A game whose
// frames can be watched has handled the key once it has drawn three
// frames after it (see kFramesAfterKey); a slow frame makes the wait
// longer, within a bound. Otherwise the wait is a fixed time of several
// frames.
void X11GameWindow::waitForConsole(FrameWatch &frames)
{
    if (!frames.isValid()) {
        for (int waited = 0; waited < kConsoleOpenMs; waited += kFocusPollMs) {
            m_pump->sleep(kFocusPollMs);
            m_pump->yield();
        }
        return;
    }
    int drawn = 0;
    for (int poll = 0; poll < kFramePolls && drawn < kFramesAfterKey; ++poll) {
        m_pump->sleep(kFramePollMs);
        m_pump->yield();
        if (frames.drewSince())
            ++drawn;
    }
}
