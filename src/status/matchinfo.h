#pragma once

#include "status/serverdetails.h"

#include <QString>

// What a QuakeWorld player reads off a server first: the mode it runs and
// whether a match is on, derived from the rules KTX and mvdsv publish.
namespace MatchInfo {

// "1on1", "2on2", "4on4", "ffa", "ctf", "race", "coop", "clan arena", or
// the game folder's name for another mod. In order: a game folder other
// than "qw" (a missing one, and "ktx", read "qw"; "ktx-ffa" is ffa), KTX's "mode"
// (its part before a "-"; anything ending "race" is race), "ktxmode",
// then teamplay, deathmatch and maxclients.
QString mode(const ServerDetails &details);

enum class Phase
{
    Unknown,     // no status published
    Waiting,     // standby before a match
    ScoreScreen, // standby with frags on the board: a match just ended
    Countdown,
    Started,
};

struct State
{
    Phase phase = Phase::Unknown;
    int minutesLeft = -1; // when started and the status says so
    QString text; // "Standby", "Score screen", "Countdown", "12 min left", or the status as sent

    friend bool operator==(const State &, const State &) = default;
};

// From KTX's "status": "Standby", "Countdown" or "Forcestart", "N min
// left"; race servers are always waiting.
State state(const ServerDetails &details);

} // namespace MatchInfo
