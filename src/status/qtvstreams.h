#pragma once

#include "status/serverdetails.h"

#include <QList>
#include <QString>
#include <optional>

// The QuakeWorld TV side of a server's status.
//
// Asked with bit 32 in its status query, a game server adds one line for
// each proxy that takes its stream, after the client lines:
//   qtv <n> "<name>" "<stream>@<host:port>" <viewers>
// with an empty address when the proxy told none. "qtvusers" asks for the
// viewers' names: FF FF FF FF 'n', then a line for each proxy,
//   qtvusers <n> "name" "name" ...
// A proxy itself answers "status" as a game server does, with "*qtv" in
// its server info or a "*version" beginning "QTV", its viewers as clients.
namespace QtvStreams {

// A stream line; nothing when line is none. The name is cut to
// kMaxNameLength; an address longer than kMaxStreamAddressLength, or
// holding a blank or a byte outside printable ASCII, reads as none.
std::optional<QtvStream> parseLine(QByteArrayView line);
// The stream lines among a status reply's client lines, at most
// kMaxStreams.
QList<QtvStream> fromStatusLines(QByteArrayView clientLines);

// The stream lines of a whole QuakeWorld status reply; nothing when the
// datagram is not one.
std::optional<QList<QtvStream>> fromStatusReply(QByteArrayView datagram);

// Who watches through the proxy numbered number.
struct Viewers
{
    int number = 0;
    QList<QByteArray> names; // Quake bytes, at most kMaxViewerNames

    friend bool operator==(const Viewers &, const Viewers &) = default;
};

QByteArray viewersQuery();
// Nothing when the datagram is not a qtvusers reply; at most kMaxStreams.
std::optional<QList<Viewers>> parseViewersReply(QByteArrayView datagram);

// Whether the server is a QTV proxy.
bool isProxy(const ServerDetails &details);
// The same from its server info's "*version" and whether it has "*qtv".
bool isProxyInfo(QByteArrayView version, bool hasQtvKey);

// The viewers of every stream together.
int viewersOf(const QList<QtvStream> &streams);

// How a stream is named on screen: its name in readable form, else the
// address to watch it at, else "QTV".
QString shownName(const QtvStream &stream);
// "LocalQTV — 3 watching"
QString caption(const QtvStream &stream);
// What a line about a match says of its streams: "streamed on QTV (3
// watching)"; empty when it has none.
QString streamedNote(const QList<QtvStream> &streams);

} // namespace QtvStreams
