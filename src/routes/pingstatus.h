#pragma once

#include "live/endpoint.h"
#include "status/serverdetails.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

// What a QuakeWorld proxy (qwfwd) says of its own pings to the servers it
// knows.
struct ProxyPing
{
    Endpoint server;
    int ms = 0;

    friend bool operator==(const ProxyPing &, const ProxyPing &) = default;
};

// Asking a proxy for its pings, and reading its answer.
//
// Query: FF FF FF FF "pingstatus" (no line end). Reply: FF FF FF FF "n",
// then 8 bytes a server: its IPv4 address in network order, its port and
// the proxy's ping to it in milliseconds, both 16-bit little-endian; a
// ping of 0xFFFF means the proxy cannot reach it.
namespace PingStatus {

QByteArray query();

// The servers the proxy can reach, at most kMaxEntries; nothing when the
// datagram is not such a reply. Servers it cannot reach, entries that are
// no server address and a cut-off entry at the end are left out.
std::optional<QList<ProxyPing>> parseReply(QByteArrayView datagram);
inline constexpr qsizetype kMaxEntries = 4096;
inline constexpr int kUnreachable = 0xFFFF;

// A reply as a proxy sends it (a ping of kUnreachable or more is sent as
// unreachable); for the stand-in proxy and the tests.
QByteArray reply(const QList<ProxyPing> &pings);

// Whether a server is a QuakeWorld proxy: its "*version" begins "qwfwd".
bool isQwfwdProxy(const ServerDetails &details);

} // namespace PingStatus
