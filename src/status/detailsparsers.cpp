/*
 * Takes status datagrams of three game protocols apart into clients and rules, and builds some of
 * the queries that ask for them. The two text protocols share a path: the tag is checked, the info
 * string goes through forEachInfo() to addRule(), and client lines are read word by word with
 * nextWord(). NetQuake packets pass through netQuakeControlBody() first and yield one player or
 * one rule each. Parsing works on views into the caller's datagram, and bytes are copied when they
 * are stored in a result.
 */
#include "status/detailsparsers.h"

#include "status/qtvstreams.h"

#include <algorithm>

using namespace DetailsLimits;

namespace DetailsParsers {

namespace {

constexpr QByteArrayView kQuakeWorldTag("\xff\xff\xff\xffn", 5);
constexpr QByteArrayView kDarkPlacesTag("\xff\xff\xff\xffstatusResponse\n");
constexpr quint32 kControlFlag = 0x80000000u;
constexpr char kPlayerInfoRequest = 0x03;
constexpr char kRuleInfoRequest = 0x04;
constexpr char kPlayerInfoReply = char(0x84);
constexpr char kRuleInfoReply = char(0x85);
constexpr int kDarkPlacesSpectatorFrags = -666;

// Ends at the first NUL, then at max bytes, and copies, so the result no longer depends on the
// datagram.
QByteArray cut(QByteArrayView text, qsizetype max)
{
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text = text.first(nul);
    return text.first(std::min(text.size(), max)).toByteArray();
}

// A signed decimal number; nothing when text is not one.
std::optional<int> number(QByteArrayView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.front() == '-';
    if (negative)
        ++i;
    if (i >= text.size())
        return std::nullopt;
    int n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        // Held down after each digit, not at the end, so a long run of digits cannot overflow;
        // this relies on kMaxNumber * 10 + 9 fitting an int.
        n = std::min(n * 10 + (text[i] - '0'), kMaxNumber);
    }
    return negative ? -n : n;
}

// "\key\value\key\value..." into rules.
void readInfo(QByteArrayView info, ServerDetails &details)
{
    forEachInfo(info, [&details](QByteArrayView key, QByteArrayView value) {
        // The result is passed over on purpose: a dropped key must not end the reading of those
        // after it.
        addRule(details, key, value);
        return true;
    });
}

// The nextWord() calls must stay in the order of the fields, as each moves i on. Only the userid
// is required; other missing numbers read as 0. For example, 12 S 5 40 "\s\Bob" "base" 4 4 gives
// userid 12, frags 0, 5 minutes, ping 40 and the spectator Bob.
std::optional<ClientInfo> quakeWorldClient(QByteArrayView line)
{
    qsizetype i = 0;
    const std::optional<int> userid = number(nextWord(line, i));
    if (!userid)
        return std::nullopt;
    ClientInfo c;
    c.userid = *userid;
    const QByteArrayView frags = nextWord(line, i);
    c.minutes = number(nextWord(line, i)).value_or(0);
    c.ping = number(nextWord(line, i)).value_or(0);
    QByteArrayView name = nextWord(line, i);
    c.skin = cut(nextWord(line, i), kMaxNameLength);
    c.topColour = number(nextWord(line, i)).value_or(0);
    c.bottomColour = number(nextWord(line, i)).value_or(0);
    c.team = cut(nextWord(line, i), kMaxNameLength);
    // Decided before the "\s\" prefix is taken off the name below. A missing ping has become 0 and
    // so counts as a spectator too.
    c.spectator = frags == "S" || frags == "-9999" || c.ping <= 0 || name.startsWith("\\s\\");
    if (name.startsWith("\\s\\"))
        name = name.sliced(3);
    c.name = cut(name, kMaxNameLength);
    c.frags = frags == "S" ? 0 : number(frags).value_or(0);
    return c;
}

// Collects numbers until a quoted word, the name, ends the line's reading. 10 35 2 "Ann" gives
// frags 10, ping 35 and team "2"; without the 2 the team stays empty.
std::optional<ClientInfo> darkPlacesClient(QByteArrayView line)
{
    qsizetype i = 0;
    int numbers[3] = {};
    int count = 0;
    for (;;) {
        bool quoted = false;
        const QByteArrayView word = nextWord(line, i, &quoted);
        if (quoted) {
            if (count < 2)
                return std::nullopt;
            ClientInfo c;
            c.name = cut(word, kMaxNameLength);
            c.frags = numbers[0];
            c.ping = numbers[1];
            if (count == 3)
                c.team = QByteArray::number(numbers[2]);
            c.spectator = c.frags == kDarkPlacesSpectatorFrags;
            return c;
        }
        const std::optional<int> n = number(word);
        // Also ends the loop on a line without a name: at the line's end nextWord() gives an empty
        // word, which is no number. A fourth number is refused before it could be written past the
        // array.
        if (!n || count == 3)
            return std::nullopt;
        numbers[count++] = *n;
    }
}

// Each line of text is offered to readClient; at most kMaxClients kept.
template <typename ReadClient>
void readClients(QByteArrayView lines, ServerDetails &details, ReadClient readClient)
{
    qsizetype i = 0;
    while (i < lines.size() && details.clients.size() < kMaxClients) {
        qsizetype eol = lines.indexOf('\n', i);
        // The last line counts even without a line end, unlike in forEachQuakeWorldClient().
        if (eol < 0)
            eol = lines.size();
        if (std::optional<ClientInfo> c = readClient(lines.sliced(i, eol - i)))
            details.clients.append(std::move(*c));
        i = eol + 1;
    }
}

// The caller must have made sure that four bytes are there from i on. They are joined unsigned, so
// that a high top byte is not shifted into a sign bit.
qint32 littleEndian32(QByteArrayView d, qsizetype i)
{
    const auto *u = reinterpret_cast<const uchar *>(d.data()) + i;
    return qint32(quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) |
                  (quint32(u[3]) << 24));
}

int bounded(qint64 n)
{
    return int(std::clamp<qint64>(n, -kMaxNumber, kMaxNumber));
}

} // namespace

// An empty word can mean the line's end or an empty pair of quotes; only quoted tells them apart.
// From 0, "a b" c gives a b and leaves i at 5, just past the closing quote.
QByteArrayView nextWord(QByteArrayView line, qsizetype &i, bool *quoted)
{
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
        ++i;
    if (quoted)
        *quoted = i < line.size() && line[i] == '"';
    if (i < line.size() && line[i] == '"') {
        const qsizetype close = line.indexOf('"', i + 1);
        const qsizetype end = close < 0 ? line.size() : close;
        const QByteArrayView word = line.sliced(i + 1, end - i - 1);
        i = close < 0 ? end : end + 1;
        return word;
    }
    const qsizetype start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        ++i;
    return line.sliced(start, i - start);
}

// The length in the header must equal the datagram's size, so a shortened reply is refused. One of
// 12 bytes has to start 80 00 00 0C.
std::optional<QByteArrayView> netQuakeControlBody(QByteArrayView d, char type)
{
    if (d.size() < 5)
        return std::nullopt;
    const auto *u = reinterpret_cast<const uchar *>(d.data());
    const quint32 header = (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (u[2] << 8) | u[3];
    if ((header & 0xffff0000u) != kControlFlag || (header & 0xffffu) != quint32(d.size()) ||
        d[4] != type)
        return std::nullopt;
    return d.sliced(5);
}

// On failure i and text stay as they were.
bool readCString(QByteArrayView d, qsizetype &i, QByteArrayView &text)
{
    const qsizetype nul = d.indexOf('\0', i);
    if (nul < 0)
        return false;
    text = d.sliced(i, nul - i);
    i = nul + 1;
    return true;
}

QByteArray netQuakeControlPacket(const QByteArray &body)
{
    // The length counts the four header bytes too: a body of 2 bytes gives 0x80000006. A body must
    // stay under 65532 bytes, or the length would spill out of its 16 bits.
    const quint32 header = kControlFlag | quint32(4 + body.size());
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(header >> shift);
    return out + body;
}

bool addRule(ServerDetails &details, QByteArrayView key, QByteArrayView value)
{
    const qsizetype nul = key.indexOf('\0');
    if (nul >= 0)
        key = key.first(nul);
    // A key that is too long is dropped whole, since a shortened one would be another key, whereas
    // a long value is just cut below. Of repeated keys the first stays.
    if (key.isEmpty() || key.size() > kMaxKeyLength || details.rules.size() >= kMaxRules ||
        details.hasRule(key))
        return false;
    details.rules.append({key.toByteArray(), cut(value, kMaxValueLength)});
    return true;
}

void forEachInfo(QByteArrayView info,
                 const std::function<bool(QByteArrayView key, QByteArrayView value)> &visit)
{
    qsizetype i = 0;
    // Each turn starts on the backslash before a key, and valueEnd is the one before the next.
    // "\a\\b\1" thus gives a with an empty value, then b with 1; a last key without a value is not
    // visited.
    while (i < info.size() && info[i] == '\\') {
        const qsizetype keyEnd = info.indexOf('\\', i + 1);
        if (keyEnd < 0)
            break;
        qsizetype valueEnd = info.indexOf('\\', keyEnd + 1);
        if (valueEnd < 0)
            valueEnd = info.size();
        if (!visit(info.sliced(i + 1, keyEnd - i - 1),
                   info.sliced(keyEnd + 1, valueEnd - keyEnd - 1)))
            return;
        i = valueEnd;
    }
}

// Both parts are views into d, so the datagram must outlive the reply.
std::optional<QuakeWorldReply> splitQuakeWorldStatus(QByteArrayView d)
{
    if (!d.startsWith(kQuakeWorldTag))
        return std::nullopt;
    d = d.sliced(kQuakeWorldTag.size());
    const qsizetype eol = d.indexOf('\n');
    if (eol < 0)
        return std::nullopt;
    return QuakeWorldReply{d.first(eol), d.sliced(eol + 1)};
}

void forEachQuakeWorldClient(QByteArrayView clientLines,
                             const std::function<bool(const ClientInfo &)> &visit)
{
    qsizetype eol = 0;
    for (qsizetype i = 0; (eol = clientLines.indexOf('\n', i)) >= 0; i = eol + 1) {
        const std::optional<ClientInfo> c = quakeWorldClient(clientLines.sliced(i, eol - i));
        if (c && !visit(*c))
            return;
    }
}

std::optional<ServerDetails> parseQuakeWorldStatus(QByteArrayView d)
{
    const std::optional<QuakeWorldReply> reply = splitQuakeWorldStatus(d);
    if (!reply)
        return std::nullopt;
    ServerDetails details;
    readInfo(reply->info, details);
    forEachQuakeWorldClient(reply->clientLines, [&details](const ClientInfo &c) {
        details.clients.append(c);
        // Stops the walk as soon as the list is full.
        return details.clients.size() < kMaxClients;
    });
    // Gets all the lines, even when the walk above stopped early.
    details.streams = QtvStreams::fromStatusLines(reply->clientLines);
    return details;
}

std::optional<ServerDetails> parseDarkPlacesStatus(QByteArrayView d)
{
    if (!d.startsWith(kDarkPlacesTag))
        return std::nullopt;
    d = d.sliced(kDarkPlacesTag.size());
    // Without a line end the whole rest is the info, and there are no clients.
    qsizetype eol = d.indexOf('\n');
    if (eol < 0)
        eol = d.size();
    ServerDetails details;
    readInfo(d.first(eol), details);
    if (eol < d.size())
        readClients(d.sliced(eol + 1), details, darkPlacesClient);
    return details;
}

std::optional<NetQuakePlayer> parseNetQuakePlayer(QByteArrayView d)
{
    const std::optional<QByteArrayView> body = netQuakeControlBody(d, kPlayerInfoReply);
    if (!body || body->isEmpty())
        return std::nullopt;
    NetQuakePlayer p;
    p.slot = uchar(body->front());
    qsizetype i = 1;
    QByteArrayView name;
    // The 12 bytes are the three numbers read below, at offsets 0, 4 and 8 from i; checking them
    // here is what allows littleEndian32() to read without a check.
    if (!readCString(*body, i, name) || i + 12 > body->size())
        return std::nullopt;
    const qint32 colours = littleEndian32(*body, i);
    p.client.name = cut(name, kMaxNameLength);
    // One number holds both colours, four bits each: 0x4D gives top 4 and bottom 13.
    p.client.topColour = (colours >> 4) & 15;
    p.client.bottomColour = colours & 15;
    p.client.frags = bounded(littleEndian32(*body, i + 4));
    // Whole minutes, rounded towards zero: 125 seconds give 2.
    p.client.minutes = bounded(qint64(littleEndian32(*body, i + 8)) / 60);
    // The reply carries no userid, so one is made from the slot, starting at 1 for slot 0.
    p.client.userid = p.slot + 1;
    return p;
}

std::optional<Rule> parseNetQuakeRule(QByteArrayView d)
{
    const std::optional<QByteArrayView> body = netQuakeControlBody(d, kRuleInfoReply);
    if (!body)
        return std::nullopt;
    // An empty body is the proper end of the rules. An empty name within a body is refused below,
    // so that it cannot pass for that end.
    if (body->isEmpty())
        return Rule{};
    qsizetype i = 0;
    QByteArrayView name, value;
    if (!readCString(*body, i, name) || name.isEmpty() || !readCString(*body, i, value))
        return std::nullopt;
    // Not yet held to the limits on length; addRule() applies those.
    return Rule{name.toByteArray(), value.toByteArray()};
}

QByteArray darkPlacesQuery()
{
    return QByteArrayLiteral("\xff\xff\xff\xffgetstatus");
}

QByteArray netQuakePlayerQuery(int slot)
{
    // The slot travels as one byte, so only 0 to 255 arrive unchanged.
    return netQuakeControlPacket(QByteArray(1, kPlayerInfoRequest) + char(slot));
}

QByteArray netQuakeRuleQuery(QByteArrayView previous)
{
    // The NUL is sent even after an empty name: the first query is 80 00 00 06 04 00.
    return netQuakeControlPacket(QByteArray(1, kRuleInfoRequest) + previous.toByteArray() + '\0');
}

} // namespace DetailsParsers
