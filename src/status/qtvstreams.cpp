/*
 * Reads the QTV lines of server replies into streams and viewer lists, and words them for the
 * screen. A status reply is split by DetailsParsers, its client lines are walked one by one, and
 * the lines that parse are collected up to a fixed number. Replies to viewersQuery() take the same
 * walk through parseViewersReply(). Numbers, names and addresses from the network are bounded
 * while they are read, so the functions that word them work on values already cut to size.
 */
#include "status/qtvstreams.h"

#include "status/detailsparsers.h"
#include "status/quaketext.h"

#include <QCoreApplication>
#include <algorithm>

using namespace DetailsLimits;
using namespace Qt::Literals::StringLiterals;

namespace QtvStreams {

namespace {

// The length is given so that the literal's closing NUL is not part of the tag.
constexpr QByteArrayView kReplyTag("\xff\xff\xff\xffn", 5);

// A count that may be written with a sign; within 0..kMaxNumber, nothing
// when text is no number.
std::optional<int> count(QByteArrayView text)
{
    // Without this an absent word would read as the number 0.
    if (text.isEmpty())
        return std::nullopt;
    int n = 0;
    for (char c : text) {
        // Digits only: "-1" and "+3" both give nothing.
        if (c < '0' || c > '9')
            return std::nullopt;
        // Capped at each digit, so a long run cannot overflow: "1234567" ends as 999999.
        n = std::min(n * 10 + (c - '0'), kMaxNumber);
    }
    return n;
}

QByteArray cutName(QByteArrayView name)
{
    // The name ends at its first NUL, and only what is before it is measured against the length
    // limit.
    const qsizetype nul = name.indexOf('\0');
    if (nul >= 0)
        name = name.first(nul);
    return name.first(std::min(name.size(), kMaxNameLength)).toByteArray();
}

// An empty address passes, being within the limit and without a bad byte. Bytes from 0x80 up fail
// whether char is signed or not: they are either negative or above 0x7f.
bool isPlainAddress(QByteArrayView address)
{
    return address.size() <= kMaxStreamAddressLength &&
           std::all_of(address.begin(), address.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Each whole line of lines (ended by a line end) until visit answers false.
template <typename Visit> void forEachLine(QByteArrayView lines, Visit visit)
{
    qsizetype eol = 0;
    // Text after the last line end is not visited, so a line cut off by the end of the datagram is
    // not taken for a whole one.
    for (qsizetype i = 0; (eol = lines.indexOf('\n', i)) >= 0; i = eol + 1) {
        if (!visit(lines.sliced(i, eol - i)))
            return;
    }
}

std::optional<Viewers> viewersLine(QByteArrayView line)
{
    qsizetype i = 0;
    if (DetailsParsers::nextWord(line, i) != "qtvusers")
        return std::nullopt;
    const std::optional<int> number = count(DetailsParsers::nextWord(line, i));
    if (!number)
        return std::nullopt;
    Viewers v;
    v.number = *number;
    while (i < line.size() && v.names.size() < kMaxViewerNames) {
        bool quoted = false;
        const QByteArrayView name = DetailsParsers::nextWord(line, i, &quoted);
        // A quoted empty word is a viewer without a name and is kept; an unquoted one means the
        // line has no more words.
        if (!quoted && name.isEmpty())
            break;
        v.names.append(cutName(name));
    }
    return v;
}

} // namespace

// The words are taken in line order, each nextWord() going on from where i was left, and judged
// only afterwards. The number and both quoted words must be there; a viewer count that is missing
// or no number reads as 0.
std::optional<QtvStream> parseLine(QByteArrayView line)
{
    qsizetype i = 0;
    if (DetailsParsers::nextWord(line, i) != "qtv")
        return std::nullopt;
    const std::optional<int> number = count(DetailsParsers::nextWord(line, i));
    bool nameQuoted = false;
    bool addressQuoted = false;
    const QByteArrayView name = DetailsParsers::nextWord(line, i, &nameQuoted);
    const QByteArrayView address = DetailsParsers::nextWord(line, i, &addressQuoted);
    const std::optional<int> viewers = count(DetailsParsers::nextWord(line, i));
    if (!number || !nameQuoted || !addressQuoted)
        return std::nullopt;
    QtvStream s;
    s.number = *number;
    s.name = cutName(name);
    // An address that fails the test leaves the field empty, but the stream is kept with its name
    // and viewers.
    if (isPlainAddress(address))
        s.address = address.toByteArray();
    s.viewers = viewers.value_or(0);
    return s;
}

QList<QtvStream> fromStatusLines(QByteArrayView clientLines)
{
    QList<QtvStream> streams;
    forEachLine(clientLines, [&streams](QByteArrayView line) {
        if (line.startsWith("qtv ")) {
            if (std::optional<QtvStream> s = parseLine(line))
                streams.append(std::move(*s));
        }
        // Asked after the append, so the stream that reaches the limit is kept and the lines after
        // it are not read.
        return streams.size() < kMaxStreams;
    });
    return streams;
}

std::optional<QList<QtvStream>> fromStatusReply(QByteArrayView datagram)
{
    const std::optional<DetailsParsers::QuakeWorldReply> reply =
        DetailsParsers::splitQuakeWorldStatus(datagram);
    if (!reply)
        return std::nullopt;
    return fromStatusLines(reply->clientLines);
}

QByteArray viewersQuery()
{
    return QByteArrayLiteral("\xff\xff\xff\xffqtvusers\n");
}

// The first word is checked as well as the tag, so another reply with the same tag gives nothing.
// Past that check, lines that do not parse are skipped, and the list may come back empty.
std::optional<QList<Viewers>> parseViewersReply(QByteArrayView datagram)
{
    if (!datagram.startsWith(kReplyTag) ||
        !datagram.sliced(kReplyTag.size()).startsWith("qtvusers"))
        return std::nullopt;
    QList<Viewers> all;
    forEachLine(datagram.sliced(kReplyTag.size()), [&all](QByteArrayView line) {
        if (std::optional<Viewers> v = viewersLine(line))
            all.append(std::move(*v));
        return all.size() < kMaxStreams;
    });
    return all;
}

bool isProxyInfo(QByteArrayView version, bool hasQtvKey)
{
    return hasQtvKey || version.startsWith("QTV");
}

bool isProxy(const ServerDetails &details)
{
    return isProxyInfo(details.rule("*version"), details.hasRule("*qtv"));
}

int viewersOf(const QList<QtvStream> &streams)
{
    int all = 0;
    // Capped at each step, which keeps the sum far from overflow however many streams are passed.
    for (const QtvStream &s : streams)
        all = std::min(all + s.viewers, kMaxNumber);
    return all;
}

QString shownName(const QtvStream &stream)
{
    const QString name = QString::fromLatin1(QuakeText::readable(stream.name)).trimmed();
    // A name of nothing but blanks or unreadable glyphs is empty by now, so the address stands in
    // for it.
    if (!name.isEmpty())
        return name;
    return stream.address.isEmpty() ? u"QTV"_s : QString::fromLatin1(stream.address);
}

QString caption(const QtvStream &stream)
{
    // One arg() for both: a "%1" in the name stays as it is.
    return QCoreApplication::translate("QtvStreams", "%1 \u2014 %2 watching")
        .arg(shownName(stream), QString::number(stream.viewers));
}

QString streamedNote(const QList<QtvStream> &streams)
{
    if (streams.isEmpty())
        return {};
    return QCoreApplication::translate("QtvStreams", "streamed on QTV (%1 watching)")
        .arg(viewersOf(streams));
}

} // namespace QtvStreams
