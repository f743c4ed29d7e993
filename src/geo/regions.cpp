/*
 * Converts between regions, continent codes and names. all() sets the order and is also what
 * fromName() searches, while source() supplies the English text behind both name() and
 * shownName(). A new region needs an entry in all(), ofContinent() and source() to work
 * throughout.
 */
#include "geo/regions.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Regions {

QList<Region> all()
{
    return {Region::Europe,  Region::NorthAmerica, Region::SouthAmerica,
            Region::Oceania, Region::Asia,         Region::Africa};
}

Region ofContinent(QByteArrayView continentCode)
{
    const QByteArray code = continentCode.toByteArray().toUpper();
    if (code == "EU")
        return Region::Europe;
    if (code == "NA")
        return Region::NorthAmerica;
    if (code == "SA")
        return Region::SouthAmerica;
    if (code == "OC")
        return Region::Oceania;
    if (code == "AS")
        return Region::Asia;
    if (code == "AF")
        return Region::Africa;
    return Region::Unknown;
}

namespace {
// The English names, marked for translation.
const char *source(Region region)
{
    switch (region) {
    case Region::Europe:
        return QT_TRANSLATE_NOOP("Regions", "Europe");
    case Region::NorthAmerica:
        return QT_TRANSLATE_NOOP("Regions", "North America");
    case Region::SouthAmerica:
        return QT_TRANSLATE_NOOP("Regions", "South America");
    case Region::Oceania:
        return QT_TRANSLATE_NOOP("Regions", "Oceania");
    case Region::Asia:
        return QT_TRANSLATE_NOOP("Regions", "Asia");
    case Region::Africa:
        return QT_TRANSLATE_NOOP("Regions", "Africa");
    // Listed instead of a default, so a compiler can warn when an enumerator has no case.
    case Region::Unknown:
        break;
    }
    return "";
}
} // namespace

QString name(Region region)
{
    // Left untranslated so that fromName() can match it whatever the user's language is.
    return QString::fromLatin1(source(region));
}

QString shownName(Region region)
{
    return QCoreApplication::translate("Regions", source(region));
}

Region fromName(const QString &text)
{
    // The match is exact, including case. Unknown is not in all(), so an empty text matches
    // nothing and falls through to Unknown.
    for (Region r : all())
        if (name(r) == text)
            return r;
    return Region::Unknown;
}

} // namespace Regions
