#include "live/statusprotocol.h"

#include "serverlist/pageconvert.h"
#include "status/detailsparsers.h"
#include "status/quaketext.h"

namespace StatusProtocol {

namespace {

constexpr QByteArrayView kQuakeWorldTag("\xff\xff\xff\xffn", 5);
constexpr quint32 kControlFlag = 0x80000000u;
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
        value = qMin(value * 10 + (c - '0'), kMaxCount);
    }
    return value;
}

// The value of key in a server info "\key\value\key\value...".
QByteArrayView infoValue(QByteArrayView info, QByteArrayView key)
{
    qsizetype i = 0;
    while (i < info.size() && info[i] == '\\') {
        const qsizetype keyEnd = info.indexOf('\\', i + 1);
        if (keyEnd < 0)
            break;
        qsizetype valueEnd = info.indexOf('\\', keyEnd + 1);
        if (valueEnd < 0)
            valueEnd = info.size();
        if (info.sliced(i + 1, keyEnd - i - 1) == key) {
            // The game reads values as C strings: a NUL ends one.
            const QByteArrayView value = info.sliced(keyEnd + 1, valueEnd - keyEnd - 1);
            const qsizetype nul = value.indexOf('\0');
            return nul < 0 ? value : value.first(nul);
        }
        i = valueEnd;
    }
    return {};
}

// The next blank-separated word of line from i on; a word in quotes runs
// to the closing quote.
QByteArrayView nextWord(QByteArrayView line, qsizetype &i)
{
    while (i < line.size() && line[i] == ' ')
        ++i;
    if (i < line.size() && line[i] == '"') {
        const qsizetype close = line.indexOf('"', i + 1);
        const qsizetype end = close < 0 ? line.size() : close;
        const QByteArrayView word = line.sliced(i + 1, end - i - 1);
        i = close < 0 ? end : end + 1;
        return word;
    }
    const qsizetype start = i;
    while (i < line.size() && line[i] != ' ')
        ++i;
    return line.sliced(start, i - start);
}

enum class Client
{
    None,
    Player,
    Spectator
};

Client clientOfLine(QByteArrayView line)
{
    qsizetype i = 0;
    const QByteArrayView userid = nextWord(line, i);
    if (userid.isEmpty() || userid.front() < '0' || userid.front() > '9')
        return Client::None;
    const QByteArrayView frags = nextWord(line, i);
    nextWord(line, i); // minutes
    const QByteArrayView ping = nextWord(line, i);
    const QByteArrayView name = nextWord(line, i);
    const bool spectator = frags == "S" || frags == "-9999" || ping.startsWith('-') ||
                           ping == "0" || name.startsWith("\\s\\");
    return spectator ? Client::Spectator : Client::Player;
}

int playersOf(QByteArrayView lines)
{
    int players = 0;
    qsizetype eol = 0;
    for (qsizetype i = 0; (eol = lines.indexOf('\n', i)) >= 0; i = eol + 1) {
        if (clientOfLine(lines.sliced(i, eol - i)) == Client::Player)
            players = qMin(players + 1, kMaxCount);
    }
    return players;
}

// The C string at i; false when it has no end.
bool cString(QByteArrayView d, qsizetype &i, QByteArrayView &text)
{
    const qsizetype nul = d.indexOf('\0', i);
    if (nul < 0)
        return false;
    text = d.sliced(i, nul - i);
    i = nul + 1;
    return true;
}

void appendBigEndian(QByteArray &out, quint32 v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(v >> shift);
}

} // namespace

QByteArray quakeWorldQuery()
{
    return QByteArrayLiteral("\xff\xff\xff\xffstatus 23\n");
}

QByteArray netQuakeQuery()
{
    QByteArray body = kServerInfoRequest + QByteArray("QUAKE\0", 6) + kNetQuakeVersion;
    QByteArray out;
    appendBigEndian(out, kControlFlag | quint32(4 + body.size()));
    return out + body;
}

std::optional<ServerStatus> parseQuakeWorldReply(QByteArrayView d)
{
    if (!d.startsWith(kQuakeWorldTag))
        return std::nullopt;
    d = d.sliced(kQuakeWorldTag.size());
    const qsizetype eol = d.indexOf('\n');
    if (eol < 0)
        return std::nullopt;
    const QByteArrayView info = d.first(eol);
    ServerStatus s;
    s.name = readableText(infoValue(info, "hostname"));
    s.map = readableText(infoValue(info, "map"));
    s.maxPlayers = count(infoValue(info, "maxclients"));
    s.players = playersOf(d.sliced(eol + 1));
    return s;
}

std::optional<ServerStatus> parseNetQuakeReply(QByteArrayView d)
{
    if (d.size() < 5)
        return std::nullopt;
    const auto *u = reinterpret_cast<const uchar *>(d.data());
    const quint32 header = (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (u[2] << 8) | u[3];
    if ((header & 0xffff0000u) != kControlFlag || (header & 0xffffu) != quint32(d.size()) ||
        d[4] != kServerInfoReply)
        return std::nullopt;
    qsizetype i = 5;
    QByteArrayView address, name, map;
    if (!cString(d, i, address) || !cString(d, i, name) || !cString(d, i, map) || i + 3 > d.size())
        return std::nullopt;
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
                           int players, int spectators)
{
    QByteArray out = kQuakeWorldTag.toByteArray() + "\\maxclients\\" +
                     QByteArray::number(maxClients) + "\\map\\" + map + "\\hostname\\" + hostname +
                     "\\*gamedir\\qw\n";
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
    const QByteArray body = kServerInfoReply + address + '\0' + hostname + '\0' + map + '\0' +
                            char(players) + char(maxPlayers) + kNetQuakeVersion;
    QByteArray out;
    appendBigEndian(out, kControlFlag | quint32(4 + body.size()));
    return out + body;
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
    if (clean.size() > kMaxFieldLength)
        clean = PageConvert::cleanField(QByteArrayView(clean).first(kMaxFieldLength));
    return clean;
}

} // namespace StatusProtocol
