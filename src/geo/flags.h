#pragma once

#include <QByteArrayView>
#include <QString>

// The flag pictures of Debian's famfamfam-flag-png, one 16×11 PNG a
// country, named by its lower-case code.
namespace Flags {

inline constexpr const char *kDefaultFolder = "/usr/share/flags/countries/16x11";

// The picture of a country's flag in folder; empty for a text that is no
// country code (so a server's text never reaches a path) or when the
// folder has no such picture.
QString picturePath(QByteArrayView countryCode, const QString &folder);
QString picturePath(QByteArrayView countryCode);

} // namespace Flags
