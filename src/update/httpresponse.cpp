#include "update/httpresponse.h"

#include <limits>
#include <optional>

namespace HttpResponse {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Control bytes have no place in a head; a tab may separate words.
bool hasControlByte(QByteArrayView line)
{
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7f)
            return true;
    }
    return false;
}

// The characters of a header name (a "token").
bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c))
        return true;
    for (const char s :
         {'!', '#', '$', '%', '&', '\'', '*', '+', '-', '.', '^', '_', '`', '|', '~'})
        if (c == s)
            return true;
    return false;
}

bool isToken(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name)
        if (!isTokenChar(c))
            return false;
    return true;
}

// "HTTP/1.x NNN", then nothing or a blank and the reason: the status code,
// or nothing for anything else.
std::optional<int> statusCodeOfLine(QByteArrayView line)
{
    constexpr QByteArrayView kVersion = "HTTP/1.";
    // "HTTP/1.x NNN" is 12 bytes.
    if (line.size() < 12 || !line.startsWith(kVersion) || !isDigit(line[7]) || line[8] != ' ')
        return std::nullopt;
    if (line[9] < '1' || line[9] > '5' || !isDigit(line[10]) || !isDigit(line[11]))
        return std::nullopt;
    if (line.size() > 12 && line[12] != ' ')
        return std::nullopt;
    return (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
}

// Digits only, no sign or blank, and no more than a qint64 holds.
std::optional<qint64> plainDecimal(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        const int digit = c - '0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

bool isNamed(QByteArrayView name, QByteArrayView expected)
{
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

// Takes in one "name: value" line; false when it is no such line, or
// contradicts a line before it.
bool readHeaderLine(QByteArrayView line, Head &head, bool &locationSeen)
{
    const qsizetype colon = line.indexOf(':');
    // A blank before the colon, or a line folded onto the one before it
    // (starting with a blank), makes the name no token.
    if (colon < 0 || !isToken(line.first(colon)))
        return false;
    const QByteArrayView name = line.first(colon);
    const QByteArrayView value = line.sliced(colon + 1).trimmed();
    if (isNamed(name, "Content-Length")) {
        const std::optional<qint64> length = plainDecimal(value);
        if (!length || (head.contentLength >= 0 && head.contentLength != *length))
            return false;
        head.contentLength = *length;
    } else if (isNamed(name, "Location")) {
        if (locationSeen)
            return false;
        locationSeen = true;
        head.location = value.toByteArray();
    } else if (isNamed(name, "Transfer-Encoding")) {
        head.transferEncoded = true;
    }
    return true;
}

} // namespace

Reading readHead(QByteArrayView received)
{
    Head head;
    bool statusLineRead = false;
    bool locationSeen = false;
    const QByteArrayView allowed = received.first(qMin(received.size(), kMaxHeadSize));
    qsizetype start = 0;
    while (true) {
        const qsizetype end = allowed.indexOf('\n', start);
        if (end < 0) {
            // No line end within the limit: however it goes on, the head
            // would be too long.
            if (received.size() >= kMaxHeadSize)
                return {Outcome::Malformed, {}};
            return {Outcome::Incomplete, {}};
        }
        QByteArrayView line = allowed.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (hasControlByte(line))
            return {Outcome::Malformed, {}};
        start = end + 1;
        if (!statusLineRead) {
            const std::optional<int> code = statusCodeOfLine(line);
            if (!code)
                return {Outcome::Malformed, {}};
            head.statusCode = *code;
            statusLineRead = true;
        } else if (line.isEmpty()) {
            head.size = start;
            return {Outcome::Complete, head};
        } else if (!readHeaderLine(line, head, locationSeen)) {
            return {Outcome::Malformed, {}};
        }
    }
}

} // namespace HttpResponse
