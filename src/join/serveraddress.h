#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// The one reading of a server's address, "HOST" or "HOST:PORT", wherever
// one comes from (a list, a typed entry, a qw:// link) and wherever it
// goes (the game's console, a status query): a host name (letters, digits
// and "-" in dot-separated labels) or a dotted IPv4 address, and a port of
// 1 to 65535. Nothing else passes: the game's console runs what follows a
// ";" as a command of its own, and a blank, a quote or a control character
// would change what the line says. Numbers are plain decimals without a
// sign or a leading zero, since the game reads "010" as octal.
namespace ServerAddress {

// The longest host name, and the longest label in one.
constexpr qsizetype kMaxHostLength = 253;
constexpr qsizetype kMaxLabelLength = 63;

// A dotted IPv4 address (four numbers of 0 to 255), in host byte order.
std::optional<quint32> readIpv4(QStringView host);
std::optional<quint32> readIpv4(QByteArrayView host);

// A port of 1 to 65535.
std::optional<quint16> readPort(QStringView text);
std::optional<quint16> readPort(QByteArrayView text);

// Whether host is a host name or a dotted IPv4 address. Digits and dots
// alone are an address or nothing: "1.2.3.400" is no name.
bool isHost(QStringView host);

// An address taken apart: port 0 when the text names none.
struct Parts
{
    QString host;
    quint16 port = 0;
};

// "HOST" or "HOST:PORT" as above; nothing for any other text.
std::optional<Parts> parse(QStringView text);

// Whether text is such an address, and so may follow "connect " in the
// game's console.
bool isValid(QStringView text);

} // namespace ServerAddress
