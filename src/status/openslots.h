#pragma once

#include "status/scoreboard.h"
#include "status/serverdetails.h"

#include <QString>

// Whether a player finds a place on a server: full for players or for
// spectators, and how many players a team game still waits for before
// it can start, derived as the QuakeWorld hub derives "Waiting for N
// players".
namespace OpenSlots {

enum class Seat
{
    Player,
    Spectator
};

// Every place of that kind taken: players == maxclients, or spectators
// == maxspectators. A server that did not tell its maximum (or tells 0)
// is never full: there is no slot to wait for.
bool isFull(const Scoreboard::Facts &facts, Seat seat);
bool isFull(const ServerDetails &details, Seat seat);

// The players a team game ("1on1", "2on2", "4on4", any "NonN") still
// needs while KTX stands by before a match (not on the score screen
// after one): the places of its two teams, never more than maxclients,
// that nobody has taken yet. 0 when nothing is needed or nothing can be
// said (another mode, a match on, no status published).
int playersNeeded(const ServerDetails &details);

// What a player reads off the counts: "needs 1 more", "needs 3 more",
// "full — 2 waiting to join" (the spectators of a full server, who can
// take a place first), "full"; empty when none of these holds.
QString summary(const ServerDetails &details);

} // namespace OpenSlots
