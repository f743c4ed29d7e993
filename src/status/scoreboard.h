#pragma once

#include "status/serverdetails.h"

#include <QString>

// What the details of a server come to on screen: the scoreboard and the
// lines above it. Texts here are readable (see QuakeText); names keep
// their Quake bytes for drawing in colour.
namespace Scoreboard {

struct TeamTotal
{
    QByteArray team; // Quake bytes
    int frags = 0;
    int players = 0;

    friend bool operator==(const TeamTotal &, const TeamTotal &) = default;
};

struct Board
{
    QList<ClientInfo> players;    // most frags first; equal frags by readable name
    QList<ClientInfo> spectators; // by readable name
    QList<TeamTotal> teams;       // when teamplay is on: most frags first
};

Board board(const ServerDetails &details);

// The server's own numbers: how many may play and watch, whether a
// password guards either, its country.
struct Facts
{
    int players = 0;
    int maxPlayers = 0; // "maxclients", or DarkPlaces' "sv_maxclients"
    int spectators = 0;
    int maxSpectators = -1;         // -1: not told
    bool playerPassword = false;    // "needpass" bit 1
    bool spectatorPassword = false; // "needpass" bit 2
    QString country;                // "countrycode", upper case; empty when not told

    friend bool operator==(const Facts &, const Facts &) = default;
};

Facts facts(const ServerDetails &details);

// The tooltip of a row's players box: one line a player, "name  frags",
// most frags first, then "Spectators: N"; "No players" when none play;
// then what the counts say of a place to play (see OpenSlots::summary),
// then a line for each stream of the match, "QTV: name — N watching".
QString playersToolTip(const ServerDetails &details);

} // namespace Scoreboard
