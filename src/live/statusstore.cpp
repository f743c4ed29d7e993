#include "live/statusstore.h"

#include "status/qtvstreams.h"
#include "status/replypacking.h"

#include <algorithm>

namespace {
// Replaced replies may take this much room before the rest are gathered anew.
constexpr qsizetype kSlackBytes = qsizetype(64) * 1024;
// Packing a reply takes some microseconds: a store of a few hundred
// servers (a live update) keeps them as they came, a store of thousands
// (a Find over a whole page) packs them, those it held before too.
constexpr qsizetype kPackedFrom = 1024;
} // namespace

void StatusStore::keepReply(const Endpoint &server, Kind kind, const QByteArray &datagram)
{
    Kept &kept = m_kept[server];
    forget(kept);
    kept.kind = kind;
    m_gathered.remove(server);
    // A reply is cut after a whole line, so it still reads without the
    // clients past the cut.
    QByteArrayView reply(datagram);
    if (reply.size() > kMaxKeptReply) {
        const qsizetype lineEnd = datagram.lastIndexOf('\n', kMaxKeptReply - 1);
        reply = reply.first(lineEnd < 0 ? kMaxKeptReply : lineEnd + 1);
    }
    if (!m_packing && m_kept.size() > kPackedFrom) {
        m_packing = true;
        repack(true);
    }
    keepBytes(kept, m_packing ? ReplyPacking::pack(reply) : ReplyPacking::asItCame(reply));
}

QByteArrayView StatusStore::storedOf(const Kept &kept) const
{
    return m_replies && kept.size > 0 ? m_replies->at(kept.at, kept.size) : QByteArrayView();
}

QByteArray StatusStore::replyOf(const Kept &kept) const
{
    return ReplyPacking::unpack(storedOf(kept), kMaxKeptReply);
}

void StatusStore::forget(Kept &kept)
{
    m_replyBytes -= kept.size;
    kept.size = 0;
}

void StatusStore::keepBytes(Kept &kept, QByteArrayView stored)
{
    if (stored.isEmpty())
        return;
    TextBlocks &replies = writableReplies();
    const quint32 at = replies.add(stored);
    if (at == TextBlocks::kNoPlace)
        return;
    kept.at = at;
    kept.size = quint32(stored.size());
    m_replyBytes += kept.size;
    if (replies.bytesUsed() > 2 * m_replyBytes + kSlackBytes)
        repack();
}

// The replies are this store's own to add to: shared ones are gathered into
// blocks of its own first.
TextBlocks &StatusStore::writableReplies()
{
    if (!m_replies)
        m_replies = std::make_shared<TextBlocks>();
    else if (m_replies.use_count() > 1)
        repack();
    return *m_replies;
}

// Gathers the replies kept into blocks of their own; when the store begins
// packing, packs those it kept as they came (once: a reply that did not
// get smaller is not tried again at every later gathering).
void StatusStore::repack(bool packAsTheyCame)
{
    auto gathered = std::make_shared<TextBlocks>();
    gathered->reserve(m_replyBytes + kSlackBytes);
    m_replyBytes = 0;
    for (Kept &kept : m_kept) {
        if (kept.size == 0)
            continue;
        const QByteArrayView stored = storedOf(kept);
        const QByteArray repacked = packAsTheyCame && !ReplyPacking::isPacked(stored)
                                        ? ReplyPacking::pack(replyOf(kept))
                                        : QByteArray();
        const QByteArrayView bytes = repacked.isEmpty() ? stored : QByteArrayView(repacked);
        const quint32 at = gathered->add(bytes);
        kept.at = at == TextBlocks::kNoPlace ? 0 : at;
        kept.size = at == TextBlocks::kNoPlace ? 0 : quint32(bytes.size());
        m_replyBytes += kept.size;
    }
    m_replies = std::move(gathered);
}

ServerDetails &StatusStore::netQuake(const Endpoint &server)
{
    Kept &kept = m_kept[server];
    if (kept.kind != Kind::NetQuake) {
        forget(kept);
        kept.kind = Kind::NetQuake;
        m_gathered.remove(server);
    }
    return m_gathered[server];
}

void StatusStore::remove(const Endpoint &server)
{
    const auto it = m_kept.find(server);
    if (it != m_kept.end()) {
        forget(*it);
        m_kept.erase(it);
    }
    m_gathered.remove(server);
}

void StatusStore::clear()
{
    m_kept.clear();
    m_gathered.clear();
    m_replies.reset();
    m_replyBytes = 0;
    m_packing = false;
}

void StatusStore::keepNetQuakePlayer(const Endpoint &server,
                                     const DetailsParsers::NetQuakePlayer &player)
{
    QList<ClientInfo> &clients = netQuake(server).clients;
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
    return DetailsParsers::addRule(netQuake(server), key, value);
}

std::optional<ServerDetails> StatusStore::details(const Endpoint &server) const
{
    const auto it = m_kept.constFind(server);
    if (it == m_kept.constEnd())
        return std::nullopt;
    switch (it->kind) {
    case Kind::QuakeWorld:
        return DetailsParsers::parseQuakeWorldStatus(replyOf(*it));
    case Kind::DarkPlaces:
        return DetailsParsers::parseDarkPlacesStatus(replyOf(*it));
    case Kind::NetQuake:
        break;
    }
    return m_gathered.value(server);
}

QList<QtvStream> StatusStore::streams(const Endpoint &server) const
{
    const auto it = m_kept.constFind(server);
    if (it == m_kept.constEnd() || it->kind != Kind::QuakeWorld)
        return {};
    return QtvStreams::fromStatusReply(replyOf(*it)).value_or(QList<QtvStream>());
}

QList<QtvStream> StatusStore::streamsOfListed(QByteArrayView address) const
{
    const std::optional<Endpoint> at = listedEndpoint(address);
    return at ? streams(*at) : QList<QtvStream>();
}

void StatusStore::merge(const StatusStore &other)
{
    if (&other == this)
        return;
    for (auto it = other.m_kept.cbegin(); it != other.m_kept.cend(); ++it) {
        Kept &kept = m_kept[it.key()];
        forget(kept);
        kept.kind = it->kind;
        if (it->kind == Kind::NetQuake) {
            m_gathered.insert(it.key(), other.m_gathered.value(it.key()));
        } else {
            m_gathered.remove(it.key());
            keepBytes(kept, other.storedOf(*it));
        }
    }
}

std::optional<ServerDetails> StatusStore::detailsOfListed(QByteArrayView address) const
{
    const std::optional<Endpoint> at = listedEndpoint(address);
    return at ? details(*at) : std::nullopt;
}
