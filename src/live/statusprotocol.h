#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// What a game server tells of itself, its texts cleaned for the list file.
struct ServerStatus
{
    QByteArray name;
    QByteArray map;
    int players = 0; // spectators not counted
    int maxPlayers = 0;
    bool qtvProxy = false; // a QuakeWorld TV proxy: its players are its viewers

    friend bool operator==(const ServerStatus &, const ServerStatus &) = default;
};

// Asking a game server for its status, and reading its answer.
//
// QuakeWorld: FF FF FF FF "status 23\n" ("status 55\n" to hear of the
// server's QTV streams too); the reply is FF FF FF FF "n", the
// server info "\key\value..." up to a line end, then one line per client:
// userid frags minutes ping "name" "skin" top bottom ["team"].
// Spectators show frags "-9999" or "S", a ping of 0 or less, or a name
// that starts with "\s\". Names and maps are kept in their readable form
// (see QuakeText).
//
// NetQuake: the control request CCREQ_SERVER_INFO ("QUAKE", protocol 3);
// the reply CCREP_SERVER_INFO holds address, host name and map as C
// strings, then players, maximum and protocol as one byte each. The
// address text is the server's own idea and is not read.
namespace StatusProtocol {

QByteArray quakeWorldQuery(bool withStreams = true);
QByteArray netQuakeQuery();

// Nothing when the datagram is not a whole reply of its kind.
std::optional<ServerStatus> parseQuakeWorldReply(QByteArrayView datagram);
std::optional<ServerStatus> parseNetQuakeReply(QByteArrayView datagram);
// A DarkPlaces "statusResponse" (see DetailsParsers): the host name, map,
// players and maximum of its keys "hostname", "mapname", "sv_maxclients".
std::optional<ServerStatus> parseDarkPlacesReply(QByteArrayView datagram);

// Replies as servers send them; used by the status double and the tests.
// players counts client lines; spectators are added after them.
// moreRules: further "\key\value" pairs of the server info.
QByteArray quakeWorldReply(const QByteArray &hostname, const QByteArray &map, int maxClients,
                           int players, int spectators = 0, const QByteArray &moreRules = {});
QByteArray netQuakeReply(const QByteArray &address, const QByteArray &hostname,
                         const QByteArray &map, int players, int maxPlayers);

// A text of the outside world as the list file keeps it: line ends and
// commas read as blanks, trimmed, at most kMaxFieldLength bytes.
QByteArray cleanText(QByteArrayView text);
inline constexpr qsizetype kMaxFieldLength = 64;
// A text in Quake's character set, readable and cleaned as above.
QByteArray readableText(QByteArrayView quake);
// Counts are kept between 0 and this.
inline constexpr int kMaxCount = 999;

} // namespace StatusProtocol
