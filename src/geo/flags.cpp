/*
 * Maps a country code to an existing picture file, so that "SE" gives "se.png" in the folder.
 */
#include "geo/flags.h"

#include "geo/countrylookup.h"

#include <QFileInfo>

namespace Flags {

QString picturePath(QByteArrayView countryCode, const QString &folder)
{
    // This check comes before the path is built, leaving just two letters to insert.
    if (!isCountryCode(countryCode))
        return {};
    const QString path =
        folder + u'/' + QString::fromLatin1(countryCode.toByteArray().toLower()) + u".png";
    return QFileInfo::exists(path) ? path : QString();
}

QString picturePath(QByteArrayView countryCode)
{
    return picturePath(countryCode, QString::fromLatin1(kDefaultFolder));
}

} // namespace Flags
