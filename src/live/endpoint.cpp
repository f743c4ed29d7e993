/*
 * Turns address text into Endpoint values and back, and judges which addresses may be queried.
 * Number checks are left to ServerAddress, and a failure in either half of "ip:port" gives an
 * empty optional. The range table serves the rule that ties a local server to a master in the same
 * range.
 */
#include "live/endpoint.h"

#include "join/serveraddress.h"

QByteArray Endpoint::text() const
{
    QByteArray out;
    out.reserve(21);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += QByteArray::number((ip >> shift) & 0xff);
        // Shift 0 is the last octet, so the colon before the port follows it.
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

namespace {

// The range of a loopback, link-local or private address, as its network
// and mask; 0/0 for any other address.
struct Range
{
    quint32 network = 0;
    quint32 mask = 0;
    friend bool operator==(const Range &, const Range &) = default;
};

Range localRangeOf(quint32 ip)
{
    static constexpr Range kLocal[] = {
        {0x7f000000u, 0xff000000u}, // 127.0.0.0/8
        {0xa9fe0000u, 0xffff0000u}, // 169.254.0.0/16
        {0x0a000000u, 0xff000000u}, // 10.0.0.0/8
        {0xac100000u, 0xfff00000u}, // 172.16.0.0/12
        {0xc0a80000u, 0xffff0000u}, // 192.168.0.0/16
    };
    for (const Range &r : kLocal) {
        if ((ip & r.mask) == r.network)
            return r;
    }
    return {};
}

} // namespace

bool mayAskListed(const Endpoint &server, const Endpoint &lister)
{
    const Range range = localRangeOf(server.ip);
    return range == Range{} || localRangeOf(lister.ip) == range;
}

QByteArray protocolName(Protocol protocol)
{
    return protocol == Protocol::QuakeWorld ? QByteArrayLiteral("QuakeWorld")
                                            : QByteArrayLiteral("NetQuake");
}
