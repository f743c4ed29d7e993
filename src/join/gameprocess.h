#pragma once

#include <QByteArrayView>
#include <QSet>
#include <optional>

// Which processes belong to a game the program started. A game started
// through q95.bat runs in a session of its own (the launcher starts it
// so), and whatever it starts stays in that session, even once its parent
// has ended; a terminal or file manager the user opened elsewhere runs in
// another session and descends from none of the game's starts.
namespace GameProcess {

struct Stat
{
    qint64 parent = 0;
    qint64 session = 0;
};

// The parent and session out of the text of /proc/PID/stat; nothing when
// the text is not of that form. The process's name stands in brackets
// and may hold anything, brackets and blanks included: the fields are
// read after the last ")".
std::optional<Stat> parseStat(QByteArrayView text);

// What marks the processes of a game just started as pid: the process
// itself, and the session it runs in unless that is this program's own.
QSet<qint64> marksOfStart(qint64 pid);

// Whether the process pid is marked (marksOfStart), descends from a
// marked process, or runs in a marked session. False for pid 0 (unknown)
// and for a process that cannot be read.
bool belongsTo(qint64 pid, const QSet<qint64> &marks);

} // namespace GameProcess
