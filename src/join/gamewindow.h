#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The desktop side of reaching the running game, one backend per window
// system, main() picking it (x11/ for X11): the clipboard the game pastes
// from, its window found by title or by a known client's window class,
// and keystrokes sent to that window. GameLink decides which of these to
// use; the defaults do nothing and find nothing, for a system without
// windows the program may reach (Wayland, no display).
class GameWindow
{
public:
    virtual ~GameWindow() = default;

    // The system clipboard. The program must keep its event loop running
    // afterwards so that another program can read the text from it.
    virtual void clearClipboard();
    virtual void setClipboardText(const QString &text);

    // Finds the top-level window titled title (in any letter case) that a
    // process of the game made (GameProcess::belongsTo the marks of the
    // games started, gameStarts), brings it to the
    // front and waits, for a bounded time, until it has the input focus.
    // False, and no window to send keys to, when there is no such window
    // or it did not get the focus (the default).
    virtual bool activate(const QString &title, const QSet<qint64> &gameStarts);

    // Sends keys, in key notation ("%" holds Alt for the next key, a blank
    // is the space bar), to the window activated last; returns at once.
    // The default sends nothing.
    virtual void sendKeys(const QString &keys);

    // Finds the topmost window of a known game client (by its window
    // class: GameClients::isKnownClient), makes it the window keys go to
    // and brings it to the front as far as the window manager allows,
    // waiting a bounded time for the focus. False when no known client
    // runs or it did not get the focus (the default, for platforms
    // without game windows).
    virtual bool activateClient();

    // Types line into the console of the window activated last: the
    // console key, a wait until the game has opened its console (for the
    // frames it draws after the key, within a bound), the line, Return,
    // the console key again, as key events sent to the window itself. False, and nothing sent, when
    // no window is activated or the line holds a character that cannot be typed
    // (GameClients::isTypeable). The default types nothing.
    virtual bool typeConsoleLine(const QString &line);

    // Types the lines, each ended by Return, in one opening of the
    // console; false, and nothing sent, when any line cannot be typed.
    // The default types them one by one with typeConsoleLine().
    virtual bool typeConsoleLines(const QStringList &lines);
};
