/*
 * Converts server addresses between text and Endpoint, and tells which ones can belong to a game
 * server. parseEndpoint() does the strict reading; listedEndpoint() only supplies the usual port
 * before calling it.
 */
#include "live/endpoint.h"

#include <QList>

QByteArray Endpoint::text() const
{
    QByteArray out;
    out.reserve(21);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += QByteArray::number((ip >> shift) & 0xff);
        out += shift ? '.' : ':';
    }
    out += QByteArray::number(port);
    return out;
}

namespace {

// A decimal number of 1 to maxDigits digits, at most max.
std::optional<quint32> number(QByteArrayView text, int maxDigits, quint32 max)
{
    // The callers allow at most five digits, which keeps value from wrapping. Leading zeros are
    // accepted and read as decimal: "010" is 10.
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    quint32 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + quint32(c - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Endpoint> parseEndpoint(QByteArrayView text)
{
    const qsizetype colon = text.lastIndexOf(':');
    if (colon < 0)
        return std::nullopt;
    const std::optional<quint32> port = number(text.sliced(colon + 1), 5, 65535);
    if (!port || *port == 0)
        return std::nullopt;
    const QList<QByteArray> parts = text.first(colon).toByteArray().split('.');
    if (parts.size() != 4)
        return std::nullopt;
    Endpoint e;
    for (const QByteArray &part : parts) {
        const std::optional<quint32> byte = number(part, 3, 255);
        if (!byte)
            return std::nullopt;
        e.ip = (e.ip << 8) | *byte;
    }
    e.port = quint16(*port);
    return e;
}

std::optional<Endpoint> listedEndpoint(QByteArrayView address)
{
    if (address.contains(':'))
        return parseEndpoint(address);
    return parseEndpoint(QByteArray(address.toByteArray() + ":27500"));
}

bool isServerAddress(const Endpoint &e)
{
    // First parts from 224 up are multicast, reserved or broadcast.
    const quint32 first = e.ip >> 24;
    return e.port != 0 && first != 0 && first < 224;
}

QByteArray protocolName(Protocol protocol)
{
    return protocol == Protocol::QuakeWorld ? QByteArrayLiteral("QuakeWorld")
                                            : QByteArrayLiteral("NetQuake");
}
