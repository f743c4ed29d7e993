#include "live/statusprotocol.h"

#include "serverlist/pageconvert.h"
#include "status/detailsparsers.h"
#include "status/qtvstreams.h"
#include "status/quaketext.h"

namespace StatusProtocol {

namespace {

constexpr QByteArrayView kQuakeWorldTag("\xff\xff\xff\xffn", 5);
constexpr char kServerInfoRequest = 0x02;
constexpr char kServerInfoReply = char(0x83);
constexpr char kNetQuakeVersion = 3;

// The leading decimal digits of text as a count, kept within 0..kMaxCount.
int count(QByteArrayView text)
{
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Limiting at every digit keeps long numbers from overflowing: 999 followed by a 9 gives
        // 9999, cut back to 999. Text such as "12abc" gives 12, and "-5" or no text gives 0.
        value = qMin(value * 10 + (c - '0'), kMaxCount);
    }
    return value;
}

// A value as the game reads it: a C string, so a NUL ends it.
QByteArrayView cString(QByteArrayView value)
{
    const qsizetype nul = value.indexOf('\0');
    return nul < 0 ? value : value.first(nul);
}

// What the list shows of a server info, each key's first value.
struct InfoSummary
{
    QByteArrayView hostname, map, maxClients, version;
    bool qtv = false;
};

InfoSummary summaryOf(QByteArrayView info)
{
    InfoSummary s;
    bool seen[4] = {};
    const auto take = [&seen](int which, QByteArrayView &into, QByteArrayView value) {
        if (!seen[which])
            into = cString(value);
        seen[which] = true;
    };
    DetailsParsers::forEachInfo(info, [&](QByteArrayView key, QByteArrayView value) {
        if (key == "hostname")
            take(0, s.hostname, value);
        else if (key == "map")
            take(1, s.map, value);
        else if (key == "maxclients")
            take(2, s.maxClients, value);
        else if (key == "*version")
            take(3, s.version, value);
        else if (key == "*qtv")
            s.qtv = true;
        return true;
    });
    return s;
}

// Every player is counted, not only those a ServerDetails keeps; on a
// QTV proxy every client is a viewer, and they are its players.
int playersOf(QByteArrayView clientLines, bool countSpectators)
{
    int players = 0;
    DetailsParsers::forEachQuakeWorldClient(clientLines, [&](const ClientInfo &c) {
        if (countSpectators || !c.spectator)
            ++players;
        return players < kMaxCount;
    });
    return players;
}

} // namespace

QByteArray quakeWorldQuery(bool withStreams)
{
    return withStreams ? QByteArrayLiteral("\xff\xff\xff\xffstatus 55\n")
                       : QByteArrayLiteral("\xff\xff\xff\xffstatus 23\n");
}

QByteArray netQuakeQuery()
{
    // The length of 6 keeps the NUL after QUAKE, which makes the body 8 bytes: 0x02, the 6 of the
    // name and the version.
    return DetailsParsers::netQuakeControlPacket(kServerInfoRequest + QByteArray("QUAKE\0", 6) +
                                                 kNetQuakeVersion);
}

std::optional<ServerStatus> parseQuakeWorldReply(QByteArrayView d)
{
    const std::optional<DetailsParsers::QuakeWorldReply> reply =
        DetailsParsers::splitQuakeWorldStatus(d);
    if (!reply)
        return std::nullopt;
    const InfoSummary info = summaryOf(reply->info);
    ServerStatus s;
    s.name = readableText(info.hostname);
    s.map = readableText(info.map);
    s.maxPlayers = count(info.maxClients);
    s.qtvProxy = QtvStreams::isProxyInfo(info.version, info.qtv);
    s.players = playersOf(reply->clientLines, s.qtvProxy);
    return s;
}

std::optional<ServerStatus> parseNetQuakeReply(QByteArrayView d)
{
    const std::optional<QByteArrayView> body =
        DetailsParsers::netQuakeControlBody(d, kServerInfoReply);
    if (!body)
        return std::nullopt;
    // Each readCString() moves i past one string, so the address is read only to reach the name.
    // Three bytes must be left: players, maximum and the protocol, which is required but not
    // looked at.
    qsizetype i = 0;
    QByteArrayView address, name, map;
    if (!DetailsParsers::readCString(*body, i, address) ||
        !DetailsParsers::readCString(*body, i, name) ||
        !DetailsParsers::readCString(*body, i, map) || i + 3 > body->size())
        return std::nullopt;
    // As uchar a byte of 200 reads as 200, not as -56 where char is signed.
    const auto *u = reinterpret_cast<const uchar *>(body->data());
    ServerStatus s;
    s.name = readableText(name);
    s.map = readableText(map);
    s.players = u[i];
    s.maxPlayers = u[i + 1];
    return s;
}

std::optional<ServerStatus> parseDarkPlacesReply(QByteArrayView datagram)
{
    const std::optional<ServerDetails> details = DetailsParsers::parseDarkPlacesStatus(datagram);
    if (!details)
        return std::nullopt;
    ServerStatus s;
    s.name = readableText(details->rule("hostname"));
    s.map = readableText(details->rule("mapname"));
    s.maxPlayers = qBound(0, details->ruleNumber("sv_maxclients"), kMaxCount);
    s.players = qMin(details->playerCount(), kMaxCount);
    return s;
}

QByteArray quakeWorldReply(const QByteArray &hostname, const QByteArray &map, int maxClients,
                           int players, int spectators, const QByteArray &moreRules)
{
    QByteArray out = kQuakeWorldTag.toByteArray() + "\\maxclients\\" +
                     QByteArray::number(maxClients) + "\\map\\" + map + "\\hostname\\" + hostname +
                     "\\*gamedir\\qw" + moreRules + '\n';
    for (int i = 1; i <= players + spectators; ++i) {
        const QByteArray id = QByteArray::number(i);
        if (i <= players)
            out += id + " 0 3 12 \"player" + id + "\" \"\" 4 4 \"\"\n";
        else
            out += id + " -9999 3 -12 \"\\s\\watcher" + id + "\" \"\" 0 0 \"\"\n";
    }
    return out + '\0';
}

QByteArray netQuakeReply(const QByteArray &address, const QByteArray &hostname,
                         const QByteArray &map, int players, int maxPlayers)
{
    // The counts travel as one byte each, so only 0 to 255 come back unchanged from
    // parseNetQuakeReply().
    return DetailsParsers::netQuakeControlPacket(kServerInfoReply + address + '\0' + hostname +
                                                 '\0' + map + '\0' + char(players) +
                                                 char(maxPlayers) + kNetQuakeVersion);
}

QByteArray readableText(QByteArrayView quake)
{
    return cleanText(QuakeText::readable(quake));
}

QByteArray cleanText(QByteArrayView text)
{
    QByteArray raw = text.toByteArray();
    raw.replace('\r', ' ').replace('\n', ' ');
    QByteArray clean = PageConvert::cleanField(raw);
    // A cut at 64 bytes can leave a blank at the new end, so the shortened text is cleaned a
    // second time.
    if (clean.size() > kMaxFieldLength)
        clean = PageConvert::cleanField(QByteArrayView(clean).first(kMaxFieldLength));
    return clean;
}

} // namespace StatusProtocol
