/*
 * Reads a server address by splitting it at the first colon, checking the host and then the port,
 * and returning nothing as soon as one part fails. The digit readers are templates over the view
 * type, so UTF-16 text and raw bytes go through the same checks and give the same numbers. No
 * state is kept between calls.
 */
#include "join/serveraddress.h"

#include <QList>
#include <type_traits>

namespace ServerAddress {

namespace {
template <typename Char> char16_t code(Char c)
{
    // Going through unsigned char keeps a byte such as 0xC3 at 0x00C3; where char is signed, a
    // direct conversion would give 0xFFC3.
    if constexpr (std::is_same_v<Char, char>)
        return char16_t(static_cast<unsigned char>(c));
    else
        return c.unicode();
}

template <typename Char> bool isDigit(Char c)
{
    return code(c) >= u'0' && code(c) <= u'9';
}

template <typename Char> bool isLetterOrDigit(Char c)
{
    const char16_t u = code(c);
    return isDigit(c) || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Decimal digits without a sign or a leading zero, at most max.
template <typename View> std::optional<quint32> readNumber(View text, int maxDigits, quint32 max)
{
    // The length is checked before the loop so that value cannot overflow: callers pass at most 5
    // digits, so it stays at or below 99999. "0" passes, while "00" and "010" do not.
    if (text.isEmpty() || text.size() > maxDigits ||
        (text.size() > 1 && code(text.front()) == u'0'))
        return std::nullopt;
    quint32 value = 0;
    for (const auto c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + quint32(code(c) - u'0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

template <typename View> std::optional<quint32> ipv4Of(View host)
{
    quint32 ip = 0;
    qsizetype from = 0;
    for (int part = 0; part < 4; ++part) {
        qsizetype end = from;
        while (end < host.size() && code(host[end]) != u'.')
            ++end;
        // Three dots exactly: the fourth number runs to the end.
        if ((part < 3) != (end < host.size()))
            return std::nullopt;
        const std::optional<quint32> byte = readNumber(host.sliced(from, end - from), 3, 255);
        if (!byte)
            return std::nullopt;
        ip = (ip << 8) | *byte;
        from = end + 1;
    }
    return ip;
}

bool isLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > kMaxLabelLength || label.front() == u'-' ||
        label.back() == u'-')
        return false;
    for (const QChar c : label) {
        if (!isLetterOrDigit(c) && c != u'-')
            return false;
    }
    return true;
}
} // namespace

std::optional<quint32> readIpv4(QStringView host)
{
    return ipv4Of(host);
}

std::optional<quint32> readIpv4(QByteArrayView host)
{
    return ipv4Of(host);
}

std::optional<quint16> readPort(QStringView text)
{
    const std::optional<quint32> port = readNumber(text, 5, 65535);
    // readNumber accepts "0", so port zero has to be turned away here.
    return port && *port > 0 ? std::optional<quint16>(quint16(*port)) : std::nullopt;
}

std::optional<quint16> readPort(QByteArrayView text)
{
    const std::optional<quint32> port = readNumber(text, 5, 65535);
    return port && *port > 0 ? std::optional<quint16>(quint16(*port)) : std::nullopt;
}

bool isHost(QStringView host)
{
    if (host.isEmpty() || host.size() > kMaxHostLength)
        return false;
    bool numeric = true;
    for (const QChar c : host)
        numeric = numeric && (isDigit(c) || c == u'.');
    if (numeric)
        return readIpv4(host).has_value();
    // split keeps empty parts, so "a..b" and a trailing dot as in "a." fail in isLabel.
    for (const QStringView label : host.split(u'.')) {
        if (!isLabel(label))
            return false;
    }
    return true;
}

std::optional<Parts> parse(QStringView text)
{
    // Splitting at the first colon leaves any further one in the port text, where it is no digit:
    // "a:1:2" fails. "a:" fails too, on an empty port.
    const qsizetype colon = text.indexOf(u':');
    const QStringView host = colon < 0 ? text : text.first(colon);
    if (!isHost(host))
        return std::nullopt;
    Parts parts{host.toString(), 0};
    if (colon >= 0) {
        const std::optional<quint16> port = readPort(text.sliced(colon + 1));
        if (!port)
            return std::nullopt;
        parts.port = *port;
    }
    return parts;
}

bool isValid(QStringView text)
{
    return parse(text).has_value();
}

} // namespace ServerAddress
