#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The command pipe of a running ezQuake: a FIFO in /tmp, named after the
// user's login, whose lines the game runs as console commands every frame,
// with or without a window system. Only a FIFO that the user owns is ever
// written: a regular file, a link or another user's pipe at that path is
// left alone, so nobody can make the program write where it should not.
namespace CommandPipe {

enum class Result
{
    Written,  // the whole text is in the pipe
    NoPipe,   // no usable pipe: missing, not a FIFO, a link, or not the user's
    NoReader, // a pipe, but no game reads it (the game is not running)
    Full,     // the game reads too slowly: nothing was written
    Failed,   // another error; nothing was written
};

// The paths to try, in order, in directory: "ezquake_fifo_<login>" for a
// login name, then "ezquake_fifo_(null)", the name the game makes when it
// has no login name (no login session).
QStringList candidatePaths(const QString &directory, const QString &loginName);

// The user's login name as the game reads it (getlogin()); empty when
// there is none.
QString loginName();

// The whole of text for the pipe: each line ended by a newline, in one
// piece. Empty when a line is empty or holds a control character.
QByteArray pipeText(const QStringList &lines);

// Writes bytes into the pipe at path at once and whole, or not at all,
// without ever blocking. See Result for what is refused.
Result writeToPipe(const QString &path, const QByteArray &bytes);

// Sends lines to the first candidate path in directory that takes them
// (see candidatePaths). Result::Written when one did; otherwise the result
// of the path that came closest (NoReader before NoPipe).
Result sendLines(const QStringList &lines, const QString &directory = QStringLiteral("/tmp"));

} // namespace CommandPipe
