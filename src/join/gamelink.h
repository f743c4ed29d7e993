#pragma once

#include "join/joinrequest.h"

#include <QSet>
#include <QString>

class EventPump;
class GameWindow;

// How a join reached the running game.
enum class JoinWay
{
    None,       // no running game was reached
    Paste,      // pasted into the window titled "quake" through its window menu
    Pipe,       // written into ezQuake's command pipe
    Typing,     // typed into a known client's console
    Untypeable, // a known client runs, but a line holds a character no key types
};

// The one way into a running game. reach() tries, in this order: pasting
// into the window titled "quake" that a game started by the program made
// (the console window the game runs in; only when no password is to be
// sent, as the clipboard is open to every program, and only once that
// window has the focus), ezQuake's command pipe (no window needed: works under
// Wayland, in full screen, with no display), typing into a known game
// client's console; and says which worked. The desktop is reached
// through a GameWindow backend (null: none, the pipe alone).
//
// A new way: a value of JoinWay, a step in reach() at its place in the
// order, and, when it needs the desktop, a method of GameWindow whose
// default does nothing, done in each backend.
class GameLink
{
public:
    GameLink(EventPump *pump, GameWindow *desktop, const QString &pipeFolder = defaultPipeFolder());

    // Makes the running game join as the request says. The request was
    // checked before (ServerAddress, JoinLines::passwordProblem).
    JoinWay reach(const JoinRequest &request);

    // A game was started for the user (the process of its q95.bat): its
    // windows, and only those, may be pasted into.
    void noteGameStarted(qint64 pid);

    // Where a running ezQuake keeps its command pipe.
    static QString defaultPipeFolder();

private:
    bool paste(const JoinRequest &request);
    bool writeToPipe(const JoinRequest &request);
    JoinWay type(const JoinRequest &request);

    EventPump *m_pump;
    GameWindow *m_desktop;
    QString m_pipeFolder;
    QSet<qint64> m_gameStarts;
};
