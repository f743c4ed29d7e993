/*
 * Builds the list request for a QTV proxy and turns the bytes of its answer into a Reply. parse()
 * checks the first line for the answer tag, then passes each whole line to readLine(), which picks
 * sourceOf(), demoOf() or the error text by the line's key. It keeps no state between calls, so
 * callers pass everything received so far. Entries that do not read are skipped without failing
 * the reply.
 */
#include "qtv/qtvlists.h"

#include <algorithm>

namespace QtvLists {

namespace {

constexpr QByteArrayView kAnswerTag("QTVSV ");

// Blanks go first, then whatever follows a NUL, and the length limit in bytes applies to what is
// left.
QByteArray cut(QByteArrayView text, qsizetype max)
{
    text = text.trimmed();
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text = text.first(nul);
    return text.first(std::min(text.size(), max)).toByteArray();
}

// Decimal digits, blanks around them allowed; nothing for anything else.
std::optional<qint64> number(QByteArrayView text)
{
    text = text.trimmed();
    // Fifteen digits stay far below the limit of qint64, so the sum below cannot overflow.
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    qint64 n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// "<id>: <server>: <hostname>"; the server ends at the first ": ", so a
// server named "host:port" keeps its port.
std::optional<Source> sourceOf(QByteArrayView value)
{
    const qsizetype idEnd = value.indexOf(':');
    const std::optional<qint64> id = idEnd < 0 ? std::nullopt : number(value.first(idEnd));
    // The bound also keeps the id within int.
    if (!id || *id > 999999)
        return std::nullopt;
    QByteArrayView rest = value.sliced(idEnd + 1).trimmed();
    const qsizetype serverEnd = rest.indexOf(": ");
    Source s;
    s.id = int(*id);
    s.server = cut(serverEnd < 0 ? rest : rest.first(serverEnd), kMaxTextLength);
    if (serverEnd >= 0)
        s.hostname = cut(rest.sliced(serverEnd + 2), kMaxTextLength);
    return s;
}

std::optional<Demo> demoOf(QByteArrayView value)
{
    const qsizetype sizeEnd = value.indexOf(':');
    const std::optional<qint64> size = sizeEnd < 0 ? std::nullopt : number(value.first(sizeEnd));
    // Only the first colon splits the line, so a file name may contain colons itself.
    const QByteArrayView file =
        sizeEnd < 0 ? QByteArrayView() : value.sliced(sizeEnd + 1).trimmed();
    // A file name that is too long is refused, not cut: a shortened one would no longer name the
    // demo.
    if (!size || file.isEmpty() || file.size() > kMaxFileNameLength)
        return std::nullopt;
    return Demo{*size, file.toByteArray()};
}

// One line of the reply after its first.
void readLine(QByteArrayView line, Reply &reply)
{
    const qsizetype colon = line.indexOf(':');
    if (colon < 0)
        return;
    const QByteArrayView key = line.first(colon);
    const QByteArrayView value = line.sliced(colon + 1);
    // Keys match exactly, including case. Once a list is full its further lines match no branch
    // and are dropped.
    if (key == "ASOURCE" && reply.sources.size() < kMaxEntries) {
        if (std::optional<Source> s = sourceOf(value))
            reply.sources.append(std::move(*s));
    } else if (key == "ADEMO" && reply.demos.size() < kMaxEntries) {
        if (std::optional<Demo> d = demoOf(value))
            reply.demos.append(std::move(*d));
    } else if ((key == "PERROR" || key == "TERROR" || key == "ERROR") && reply.error.isEmpty()) {
        // The first error that is not empty after cutting is kept; later ones are ignored.
        reply.error = cut(value, kMaxTextLength * 2);
    }
}

} // namespace

QByteArray request(Kind kind)
{
    return QByteArray("QTV\nVERSION: 1\n") + (kind == Kind::Sources ? "SOURCELIST" : "DEMOLIST") +
           "\n\n";
}

Reply parse(QByteArrayView bytes, bool closed)
{
    Reply reply;
    bytes = bytes.first(std::min(bytes.size(), kMaxReplyBytes));
    const qsizetype firstEnd = bytes.indexOf('\n');
    const QByteArrayView first = firstEnd < 0 ? bytes : bytes.first(firstEnd);
    // Too little has come to tell yet.
    if (firstEnd < 0 && !closed && kAnswerTag.startsWith(first))
        return reply;
    // A wrong start is rejected without waiting for the line to end: "HTTP" fails at once, while
    // "QTV" could still become the tag.
    if (!first.startsWith(kAnswerTag)) {
        reply.state = Reply::State::NotQtv;
        return reply;
    }
    qsizetype i = firstEnd < 0 ? bytes.size() : firstEnd + 1;
    // Only lines ended by a newline are read. "QTVSV 1\nADEMO: 10: a.mvd" on a closed connection
    // is therefore Complete, but lists no demo.
    for (qsizetype eol = 0; (eol = bytes.indexOf('\n', i)) >= 0; i = eol + 1) {
        QByteArrayView line = bytes.sliced(i, eol - i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty()) {
            reply.state = Reply::State::Complete;
            return reply;
        }
        readLine(line, reply);
    }
    if (closed)
        reply.state = Reply::State::Complete;
    return reply;
}

} // namespace QtvLists
