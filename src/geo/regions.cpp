#include "geo/regions.h"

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

QString name(Region region)
{
    switch (region) {
    case Region::Europe:
        return u"Europe"_s;
    case Region::NorthAmerica:
        return u"North America"_s;
    case Region::SouthAmerica:
        return u"South America"_s;
    case Region::Oceania:
        return u"Oceania"_s;
    case Region::Asia:
        return u"Asia"_s;
    case Region::Africa:
        return u"Africa"_s;
    case Region::Unknown:
        break;
    }
    return {};
}

Region fromName(const QString &text)
{
    for (Region r : all())
        if (name(r) == text)
            return r;
    return Region::Unknown;
}

} // namespace Regions
