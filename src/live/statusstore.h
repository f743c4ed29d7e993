#pragma once

#include "live/endpoint.h"
#include "serverlist/textblocks.h"
#include "status/detailsparsers.h"
#include "status/serverdetails.h"

#include <QHash>
#include <memory>
#include <optional>

// The full status of every server that answered, by address: who plays,
// the rules, what the window shows on top of a row. A QuakeWorld or
// DarkPlaces reply is kept as the bytes that came (cut to kMaxKeptReply),
// packed small (ReplyPacking), and read only when asked for; the replies
// are put together in a few blocks, shared with copies of the store until
// one of them changes, and gathered anew when replaced ones would take
// more room than those kept. A NetQuake server's player and rule replies
// are gathered into details as they come.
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
    void remove(const Endpoint &server);
    void clear();
    // What other holds replaces what this holds of the same servers.
    void merge(const StatusStore &other);

    // Bytes of the blocks that hold the stored replies, kept or replaced.
    qsizetype replyBytesHeld() const { return m_replies ? m_replies->bytesUsed() : 0; }

    // A QuakeWorld status of 32 players is about 2 KiB.
    inline static constexpr qsizetype kMaxKeptReply = 8192;

private:
    struct Kept
    {
        Kind kind = Kind::QuakeWorld;
        // The reply as stored in m_replies, packed or as it came
        // (QuakeWorld, DarkPlaces).
        quint32 at = 0;
        quint32 size = 0;
    };
    ServerDetails &netQuake(const Endpoint &server);
    QByteArrayView storedOf(const Kept &kept) const;
    QByteArray replyOf(const Kept &kept) const;
    void keepBytes(Kept &kept, QByteArrayView stored);
    void forget(Kept &kept);
    TextBlocks &writableReplies();
    void repack(bool packAsTheyCame = false);

    QHash<Endpoint, Kept> m_kept;
    std::shared_ptr<TextBlocks> m_replies;
    qsizetype m_replyBytes = 0; // of the replies kept now
    bool m_packing = false;     // holds enough replies to pack them
    // What the NetQuake servers among them told, apart: thousands of
    // QuakeWorld servers need no room for it.
    QHash<Endpoint, ServerDetails> m_gathered;
};
