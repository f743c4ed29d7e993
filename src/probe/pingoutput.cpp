/*
 * Picks the round-trip text out of saved ping output and decides which addresses may be pinged.
 * firstPingText walks the output line by line and hands each to pingTextOfLine until one yields a
 * text; isPingableAddress works apart from them.
 */
#include "probe/pingoutput.h"

#include <algorithm>

namespace PingOutput {

std::optional<QByteArray> pingTextOfLine(QByteArrayView line)
{
    if (!line.contains("time=") && !line.contains("time<"))
        return std::nullopt;
    const qsizetype p = line.indexOf("time");
    // Steps over "time=" or "time<": "time=23.4 ms" gives "23.4 " with its blank, "time<1ms" gives
    // "1ms".
    const qsizetype from = p + 5;
    if (from >= line.size())
        return QByteArray(""); // found, but the line ends there: an empty text
    return line.sliced(from, std::min<qsizetype>(5, line.size() - from)).toByteArray();
}

std::optional<QByteArray> firstPingText(const QByteArray &output)
{
    qsizetype start = 0;
    while (start < output.size()) {
        qsizetype end = output.indexOf('\n', start);
        // A last line without LF still counts.
        if (end < 0)
            end = output.size();
        QByteArrayView line(output.constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (auto text = pingTextOfLine(line))
            return text;
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace PingOutput

namespace {
bool isHostByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool isPingableAddress(const QByteArray &address)
{
    if (address.isEmpty())
        return true;
    QByteArrayView host(address);
    // The last colon splits off the port, so "a:b:80" leaves "a:b", which fails on its colon.
    const qsizetype colon = host.lastIndexOf(':');
    if (colon >= 0) {
        const QByteArrayView port = host.sliced(colon + 1);
        // Only length and digits are checked: "99999" passes.
        if (port.isEmpty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit))
            return false;
        host = host.first(colon);
    }
    if (host.isEmpty() || host.size() > 253 || host.front() == '-' || host.front() == '.')
        return false;
    return std::all_of(host.begin(), host.end(), isHostByte);
}
