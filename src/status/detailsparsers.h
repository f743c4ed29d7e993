#pragma once

#include "status/serverdetails.h"

#include <optional>

// Reading the full status replies of each protocol. Every parser takes a
// whole datagram and answers nothing when it is not a reply of its kind;
// whatever it keeps stays within DetailsLimits.
//
// QuakeWorld "status 23": FF FF FF FF 'n', "\key\value..." up to a line
// end, then one line per client: userid frags minutes ping "name" "skin"
// top bottom ["team"]. A spectator shows frags "-9999" or "S", a ping of
// 0 or less, or a name starting "\s\".
//
// DarkPlaces "getstatus": FF FF FF FF "statusResponse\n", the keys as
// above, then one line per client: frags ping [team] "name"; frags -666
// mark a spectator.
//
// NetQuake control replies (header 0x8000 | length, big-endian):
// CCREP_PLAYER_INFO 0x84: slot, name\0, colours, frags, seconds (int32
// little-endian each), address\0 (not read); CCREP_RULE_INFO 0x85:
// name\0 value\0, or nothing after the type at the end of the rules.
namespace DetailsParsers {

std::optional<ServerDetails> parseQuakeWorldStatus(QByteArrayView datagram);
std::optional<ServerDetails> parseDarkPlacesStatus(QByteArrayView datagram);

struct NetQuakePlayer
{
    int slot = 0;
    ClientInfo client;
};
std::optional<NetQuakePlayer> parseNetQuakePlayer(QByteArrayView datagram);

// A rule and its value; an empty name marks the end of the rules.
using Rule = std::pair<QByteArray, QByteArray>;
std::optional<Rule> parseNetQuakeRule(QByteArrayView datagram);

QByteArray darkPlacesQuery();
QByteArray netQuakePlayerQuery(int slot);
// The rule after previous; the first rule for an empty previous.
QByteArray netQuakeRuleQuery(QByteArrayView previous);

// Keeps a rule within the limits: false when the key is dropped (empty,
// too long, a repeat, or no room left).
bool addRule(ServerDetails &details, QByteArrayView key, QByteArrayView value);

} // namespace DetailsParsers
