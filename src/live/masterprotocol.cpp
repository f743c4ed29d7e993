/*
 * Builds the queries for both kinds of master, reads their replies into endpoints and writes such
 * replies. Each parser checks the header, then cuts the rest into six-byte entries with entryAt()
 * and lets addServer() drop unusable addresses; the writers use appendEntry(), its mirror image.
 * valid is set as soon as the header matches, so a reply without servers differs from a foreign
 * datagram.
 */
#include "live/masterprotocol.h"

namespace MasterProtocol {

namespace {

constexpr QByteArrayView kPrefix("\xff\xff\xff\xff", 4);
constexpr QByteArrayView kQuakeWorldTag("d\n");
constexpr QByteArrayView kDpTag("getserversResponse");
// The length is given because one taken from the text would stop at the first zero byte.
constexpr QByteArrayView kDpEnd("EOT\0\0\0", 6);
constexpr qsizetype kEntrySize = 6;

Endpoint entryAt(const char *p)
{
    const auto *u = reinterpret_cast<const uchar *>(p);
    Endpoint e;
    e.ip = (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | u[3];
    e.port = quint16((u[4] << 8) | u[5]);
    return e;
}

void appendEntry(QByteArray &out, const Endpoint &e)
{
    const char bytes[kEntrySize] = {char(e.ip >> 24), char(e.ip >> 16),  char(e.ip >> 8),
                                    char(e.ip),       char(e.port >> 8), char(e.port)};
    out.append(bytes, kEntrySize);
}

void addServer(Reply &reply, const Endpoint &e)
{
    if (isServerAddress(e))
        reply.servers.append(e);
}

} // namespace

QByteArray quakeWorldQuery()
{
    // The size of 3 keeps the final zero byte in the query.
    return QByteArray("c\n\0", 3);
}

QByteArray dpMasterQuery()
{
    return kPrefix.toByteArray() + "getservers DarkPlaces-Quake 3 empty full";
}

Reply parseQuakeWorldReply(QByteArrayView datagram)
{
    Reply reply;
    if (datagram.startsWith(kPrefix))
        datagram = datagram.sliced(kPrefix.size());
    if (!datagram.startsWith(kQuakeWorldTag))
        return reply;
    reply.valid = true;
    datagram = datagram.sliced(kQuakeWorldTag.size());
    reply.servers.reserve(datagram.size() / kEntrySize);
    for (qsizetype i = 0; i + kEntrySize <= datagram.size(); i += kEntrySize)
        addServer(reply, entryAt(datagram.data() + i));
    return reply;
}

Reply parseDpMasterReply(QByteArrayView datagram)
{
    Reply reply;
    if (!datagram.startsWith(kPrefix) || !datagram.sliced(kPrefix.size()).startsWith(kDpTag))
        return reply;
    reply.valid = true;
    qsizetype i = kPrefix.size() + kDpTag.size();
    reply.servers.reserve((datagram.size() - i) / (kEntrySize + 1));
    // Each entry is "\" and six bytes; the bytes may themselves hold "\".
    while (i + 1 + kEntrySize <= datagram.size() && datagram[i] == '\\') {
        const QByteArrayView entry = datagram.sliced(i + 1, kEntrySize);
        if (entry == kDpEnd) {
            reply.endOfList = true;
            break;
        }
        addServer(reply, entryAt(entry.data()));
        i += 1 + kEntrySize;
    }
    return reply;
}

QList<QByteArray> quakeWorldReplies(const QList<Endpoint> &servers, int perDatagram)
{
    QList<QByteArray> replies;
    // The first == 0 test gives an empty list one reply with just the header. perDatagram must be
    // at least 1, or first never advances. 25 servers at 10 each make replies of 10, 10 and 5.
    for (qsizetype first = 0; first == 0 || first < servers.size(); first += perDatagram) {
        QByteArray out = kPrefix.toByteArray() + kQuakeWorldTag.toByteArray();
        for (const Endpoint &e : servers.mid(first, perDatagram))
            appendEntry(out, e);
        replies.append(out);
    }
    return replies;
}

QList<QByteArray> dpMasterReplies(const QList<Endpoint> &servers, int perDatagram)
{
    QList<QByteArray> replies;
    for (qsizetype first = 0; first == 0 || first < servers.size(); first += perDatagram) {
        QByteArray out = kPrefix.toByteArray() + kDpTag.toByteArray();
        for (const Endpoint &e : servers.mid(first, perDatagram)) {
            out += '\\';
            appendEntry(out, e);
        }
        // True only for the last datagram: with 20 servers at 10 each, first = 10 gives 20 >= 20
        // and the loop then ends. An empty list gets the mark too.
        if (first + perDatagram >= servers.size())
            out += '\\' + kDpEnd.toByteArray();
        replies.append(out);
    }
    return replies;
}

} // namespace MasterProtocol
