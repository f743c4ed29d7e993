#pragma once

#include "live/endpoint.h"
#include "status/detailsparsers.h"
#include "status/serverdetails.h"

#include <QHash>
#include <optional>

// The full status of every server that answered, by address: who plays,
// the rules, what the window shows on top of a row. A QuakeWorld or
// DarkPlaces reply is kept as the bytes that came (one buffer shared with
// the datagram, cut to kMaxKeptReply) and read only when asked for, so
// keeping it costs an update next to nothing; a NetQuake server's player
// and rule replies are gathered into details as they come.
class StatusStore
{
public:
    enum class Kind : quint8
    {
        QuakeWorld,
        DarkPlaces,
        NetQuake
    };

    void keepReply(const Endpoint &server, Kind kind, const QByteArray &datagram);
    void keepNetQuakePlayer(const Endpoint &server, const DetailsParsers::NetQuakePlayer &player);
    // False when the rule was not kept (a repeat, too long, no room): the
    // rule chain stops there.
    bool keepNetQuakeRule(const Endpoint &server, QByteArrayView key, QByteArrayView value);

    // Nothing when the server's status is not kept or does not read.
    std::optional<ServerDetails> details(const Endpoint &server) const;
    // The same for an address as a list holds it (see listedEndpoint).
    std::optional<ServerDetails> detailsOfListed(QByteArrayView address) const;
    // The QTV streams of a server's match, as its last status listed them
    // (read without the rest of its status); empty when none or unknown.
    QList<QtvStream> streams(const Endpoint &server) const;
    QList<QtvStream> streamsOfListed(QByteArrayView address) const;
    bool contains(const Endpoint &server) const { return m_kept.contains(server); }
    qsizetype size() const { return m_kept.size(); }
    void remove(const Endpoint &server) { m_kept.remove(server); }
    void clear() { m_kept.clear(); }
    // What other holds replaces what this holds of the same servers.
    void merge(const StatusStore &other);

    // A QuakeWorld status of 32 players is about 2 KiB.
    inline static constexpr qsizetype kMaxKeptReply = 8192;

private:
    struct Kept
    {
        Kind kind = Kind::QuakeWorld;
        QByteArray reply;
        ServerDetails gathered; // NetQuake
    };
    Kept &netQuake(const Endpoint &server);

    QHash<Endpoint, Kept> m_kept;
};
