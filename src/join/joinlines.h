#pragma once

#include "join/joinkind.h"
#include "join/joinrequest.h"

#include <QString>
#include <QStringList>

// What the game is told to join a server: the console lines for a running
// game and the arguments for a game being started, and which passwords
// may go into a console line at all.
namespace JoinLines {

// The needpass bits of a QuakeWorld server's serverinfo.
enum NeedPass : int
{
    PlayerPassword = 1,
    SpectatorPassword = 2
};

// Whether joining as kind asks for a password on a server whose needpass
// is needPass. A QTV proxy takes no game password.
bool needsPassword(int needPass, JoinKind kind);

// Why password cannot be sent, for the user; empty when it can. The
// console ends a line at a control character and splits it at ";", a
// quote or backslash would end the quoted text early, and characters
// outside ASCII reach the game as other bytes.
QString passwordProblem(const QString &password);

// The console line that sets the password for kind: password "X" to play,
// spectator "X" to watch. Empty for a QTV proxy, or when the password
// has a problem.
QString passwordLine(JoinKind kind, const QString &password);

// What the join command names: the address, or to watch a stream of a
// QTV proxy "STREAM@ADDRESS".
QString joinTarget(const JoinRequest &request);

// The console command that joins as the request asks: "connect ADDRESS",
// "observe ADDRESS" or "qtvplay [STREAM@]ADDRESS".
QString joinCommand(const JoinRequest &request);

// The console line that sets the game's route through QuakeWorld
// proxies: cl_proxyaddr "p1:30000@p2:30000", or cl_proxyaddr "" for none.
QString proxyLine(const QStringList &proxies);

// The lines for the request in the order the console runs them. A
// QuakeWorld client keeps "password" and "spectator" in the userinfo it
// sends every server it joins: both are set first, to the request's
// password (password "X" to play, spectator "X" to watch) and the other
// emptied, or both emptied on a join without one, so that a password goes
// to its own server alone and a client that watched before plays on
// "connect". To watch with a password a plain connect follows ("observe"
// would overwrite the spectator setting). The route through proxies is
// set just before the join, an empty one on a direct join, so that an
// earlier route never lingers; a request with no word on proxies sets
// none. A QTV proxy takes no game password and no route: its line stands
// alone.
QStringList consoleLines(const JoinRequest &request);

// The game's command-line arguments that make it join as the request asks
// when it starts ("+connect ADDRESS", after "+cl_proxyaddr ROUTE" when it
// goes through proxies). A password never goes there: other users can
// read a program's command line.
QStringList startArguments(const JoinRequest &request);

} // namespace JoinLines
