#pragma once

#include "status/serverdetails.h"

#include <functional>
#include <optional>

// Reading the full status replies of each protocol. Every parser takes a
// whole datagram and answers nothing when it is not a reply of its kind;
// whatever it keeps stays within DetailsLimits.
//
// QuakeWorld "status 23": FF FF FF FF 'n', "\key\value..." up to a line
// end, then one line per client: userid frags minutes ping "name" "skin"
// top bottom ["team"]. A spectator shows frags "-9999" or "S", a ping of
// 0 or less, or a name starting "\s\". Asked "status 55", the server adds
// the lines of its streams (see QtvStreams).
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

// The same QuakeWorld reply taken apart without keeping anything, for a
// reader that wants less than ServerDetails holds (the live list's counts)
// or more (clients beyond kMaxClients): the server info, and the client
// lines after it.
struct QuakeWorldReply
{
    QByteArrayView info;
    QByteArrayView clientLines;
};
std::optional<QuakeWorldReply> splitQuakeWorldStatus(QByteArrayView datagram);
// Each "\key\value" of a server info in order, as sent, until visit
// answers false.
void forEachInfo(QByteArrayView info,
                 const std::function<bool(QByteArrayView key, QByteArrayView value)> &visit);
// Each whole line (ended by a line end) of clientLines that reads as a
// client, in order, until visit answers false. A line cut off by the
// datagram's end is no client.
void forEachQuakeWorldClient(QByteArrayView clientLines,
                             const std::function<bool(const ClientInfo &)> &visit);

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

// The framing of every NetQuake control packet: a big-endian header of
// 0x8000 and the whole length, then the packet type and its body.
// The body of a reply of this type after its type byte; nothing when the
// datagram is not one.
std::optional<QByteArrayView> netQuakeControlBody(QByteArrayView datagram, char type);
// body (its type byte first) with the header before it.
QByteArray netQuakeControlPacket(const QByteArray &body);
// The NUL-ended string at i, and i past its NUL; false when it has no end.
bool readCString(QByteArrayView d, qsizetype &i, QByteArrayView &text);

// The next blank-separated word of line from i on, and i past it; a word
// in quotes runs to the closing quote, or to the line's end when there is
// none. quoted, when given, says whether it was in quotes.
QByteArrayView nextWord(QByteArrayView line, qsizetype &i, bool *quoted = nullptr);

// Keeps a rule within the limits: false when the key is dropped (empty,
// too long, a repeat, or no room left).
bool addRule(ServerDetails &details, QByteArrayView key, QByteArrayView value);

} // namespace DetailsParsers
