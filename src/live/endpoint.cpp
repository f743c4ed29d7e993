#include "live/endpoint.h"

#include "join/serveraddress.h"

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

// The address reading every part of the program shares.
std::optional<Endpoint> parseEndpoint(QByteArrayView text)
{
    const qsizetype colon = text.lastIndexOf(':');
    if (colon < 0)
        return std::nullopt;
    const std::optional<quint16> port = ServerAddress::readPort(text.sliced(colon + 1));
    const std::optional<quint32> ip = ServerAddress::readIpv4(text.first(colon));
    if (!port || !ip)
        return std::nullopt;
    return Endpoint{*ip, *port};
}

std::optional<Endpoint> listedEndpoint(QByteArrayView address)
{
    if (address.contains(':'))
        return parseEndpoint(address);
    return parseEndpoint(QByteArray(address.toByteArray() + ":27500"));
}

bool isServerAddress(const Endpoint &e)
{
    const quint32 first = e.ip >> 24;
    return e.port != 0 && first != 0 && first < 224;
}

QByteArray protocolName(Protocol protocol)
{
    return protocol == Protocol::QuakeWorld ? QByteArrayLiteral("QuakeWorld")
                                            : QByteArrayLiteral("NetQuake");
}
