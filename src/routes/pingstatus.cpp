/*
 * Encodes and decodes the pingstatus exchange with a proxy, and recognises such a proxy by its
 * version rule. parseReply() and reply() mirror each other's 8-byte entry layout, so a change to
 * one needs the same change in the other.
 */
#include "routes/pingstatus.h"

#include "status/quaketext.h"

namespace PingStatus {

namespace {
const QByteArray kPrefix("\xff\xff\xff\xff", 4);
constexpr qsizetype kEntrySize = 8;

// The bytes must be unsigned, or values from 0x80 up would extend their sign. 6C 6B gives 0x6B6C,
// port 27500.
quint16 littleEndian16(const uchar *bytes)
{
    return quint16(bytes[0] | (bytes[1] << 8));
}
} // namespace

QByteArray query()
{
    return kPrefix + "pingstatus";
}

std::optional<QList<ProxyPing>> parseReply(QByteArrayView datagram)
{
    if (!datagram.startsWith(kPrefix) || datagram.size() < 5 || datagram[4] != 'n')
        return std::nullopt;
    const QByteArrayView entries = datagram.sliced(5);
    QList<ProxyPing> pings;
    // Integer division drops a partial entry: 20 bytes give 2 entries. The limit counts entries
    // examined, including those left out below.
    const qsizetype count = qMin(entries.size() / kEntrySize, kMaxEntries);
    for (qsizetype i = 0; i < count; ++i) {
        const auto *e = reinterpret_cast<const uchar *>(entries.data()) + i * kEntrySize;
        ProxyPing p;
        p.server.ip = (quint32(e[0]) << 24) | (quint32(e[1]) << 16) | (quint32(e[2]) << 8) | e[3];
        p.server.port = littleEndian16(e + 4);
        p.ms = littleEndian16(e + 6);
        if (p.ms < kUnreachable && isServerAddress(p.server))
            pings.append(p);
    }
    return pings;
}

QByteArray reply(const QList<ProxyPing> &pings)
{
    QByteArray out = kPrefix + 'n';
    for (const ProxyPing &p : pings) {
        // Clamped before narrowing, or 70000 would wrap to 4464 and pass for a real ping; it is
        // sent as 65535.
        const quint16 ms = quint16(qBound(0, p.ms, kUnreachable));
        // The address goes out high byte first, the port and ping low byte first.
        const char entry[kEntrySize] = {
            char(p.server.ip >> 24),
            char(p.server.ip >> 16),
            char(p.server.ip >> 8),
            char(p.server.ip),
            char(p.server.port),
            char(p.server.port >> 8),
            char(ms),
            char(ms >> 8),
        };
        out.append(entry, kEntrySize);
    }
    return out;
}

bool isQwfwdProxy(const ServerDetails &details)
{
    return QuakeText::readable(details.rule("*version")).trimmed().toLower().startsWith("qwfwd");
}

} // namespace PingStatus
