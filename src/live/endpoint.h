#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHashFunctions>
#include <optional>

// An IPv4 server address with its UDP port, as masters list them.
struct Endpoint
{
    quint32 ip = 0; // host byte order
    quint16 port = 0;

    // "a.b.c.d:port"
    QByteArray text() const;

    friend bool operator==(const Endpoint &, const Endpoint &) = default;
};

inline size_t qHash(const Endpoint &e, size_t seed = 0) noexcept
{
    return qHash((quint64(e.ip) << 16) | e.port, seed);
}

// Reads "a.b.c.d:port" as ServerAddress reads a dotted IPv4 address and
// a port; nothing else.
std::optional<Endpoint> parseEndpoint(QByteArrayView text);

// A listed server's address: "a.b.c.d:port", or "a.b.c.d" alone for a
// server on QuakeWorld's usual port, 27500, as the page lists many.
std::optional<Endpoint> listedEndpoint(QByteArrayView address);

// Whether a listed address can be a game server: not 0.0.0.0/8, not
// multicast or broadcast, and a port other than 0.
bool isServerAddress(const Endpoint &e);

// Whether a server that a master at lister listed may be asked for its
// status. A server in loopback (127.0.0.0/8), link-local (169.254.0.0/16)
// or a private range (10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16) is asked
// only when the master is in that same range itself: a master elsewhere
// must not aim our queries at this machine or its network.
bool mayAskListed(const Endpoint &server, const Endpoint &lister);

// The game a server speaks, and its name in the list file's location field.
enum class Protocol
{
    QuakeWorld,
    NetQuake
};

QByteArray protocolName(Protocol protocol);
