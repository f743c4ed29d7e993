#include "live/statusstore.h"

#include "status/qtvstreams.h"

#include <algorithm>

void StatusStore::keepReply(const Endpoint &server, Kind kind, const QByteArray &datagram)
{
    Kept &kept = m_kept[server];
    kept.kind = kind;
    kept.gathered = {};
    // A reply is cut after a whole line, so it still reads without the
    // clients past the cut.
    if (datagram.size() <= kMaxKeptReply) {
        kept.reply = datagram;
        return;
    }
    const qsizetype lineEnd = datagram.lastIndexOf('\n', kMaxKeptReply - 1);
    kept.reply = datagram.first(lineEnd < 0 ? kMaxKeptReply : lineEnd + 1);
}

StatusStore::Kept &StatusStore::netQuake(const Endpoint &server)
{
    Kept &kept = m_kept[server];
    if (kept.kind != Kind::NetQuake) {
        kept = {};
        kept.kind = Kind::NetQuake;
    }
    return kept;
}

void StatusStore::keepNetQuakePlayer(const Endpoint &server,
                                     const DetailsParsers::NetQuakePlayer &player)
{
    QList<ClientInfo> &clients = netQuake(server).gathered.clients;
    const auto same = std::find_if(clients.begin(), clients.end(), [&](const ClientInfo &c) {
        return c.userid == player.client.userid;
    });
    if (same != clients.end())
        *same = player.client;
    else if (clients.size() < DetailsLimits::kMaxClients)
        clients.append(player.client);
}

bool StatusStore::keepNetQuakeRule(const Endpoint &server, QByteArrayView key, QByteArrayView value)
{
    return DetailsParsers::addRule(netQuake(server).gathered, key, value);
}

std::optional<ServerDetails> StatusStore::details(const Endpoint &server) const
{
    const auto it = m_kept.constFind(server);
    if (it == m_kept.constEnd())
        return std::nullopt;
    switch (it->kind) {
    case Kind::QuakeWorld:
        return DetailsParsers::parseQuakeWorldStatus(it->reply);
    case Kind::DarkPlaces:
        return DetailsParsers::parseDarkPlacesStatus(it->reply);
    case Kind::NetQuake:
        break;
    }
    return it->gathered;
}

QList<QtvStream> StatusStore::streams(const Endpoint &server) const
{
    const auto it = m_kept.constFind(server);
    if (it == m_kept.constEnd() || it->kind != Kind::QuakeWorld)
        return {};
    return QtvStreams::fromStatusReply(it->reply).value_or(QList<QtvStream>());
}

QList<QtvStream> StatusStore::streamsOfListed(QByteArrayView address) const
{
    const std::optional<Endpoint> at = listedEndpoint(address);
    return at ? streams(*at) : QList<QtvStream>();
}

void StatusStore::merge(const StatusStore &other)
{
    for (auto it = other.m_kept.cbegin(); it != other.m_kept.cend(); ++it)
        m_kept.insert(it.key(), it.value());
}

std::optional<ServerDetails> StatusStore::detailsOfListed(QByteArrayView address) const
{
    const std::optional<Endpoint> at = listedEndpoint(address);
    return at ? details(*at) : std::nullopt;
}
