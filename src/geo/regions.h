#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// The parts of the world the list filter offers, one a continent (the
// location database's continent codes; Antarctica is none of them).
enum class Region
{
    Unknown,
    Europe,
    NorthAmerica,
    SouthAmerica,
    Oceania,
    Asia,
    Africa
};

namespace Regions {

// Every region the filter offers, in the order it offers them.
QList<Region> all();
// The region of a continent code ("EU", "NA", "SA", "OC", "AS", "AF");
// Unknown for any other.
Region ofContinent(QByteArrayView continentCode);
// "Europe", "North America" …; empty for Unknown. This English name is
// also the region's key in the stored filter.
QString name(Region region);
// The name in the user's language, for the screen.
QString shownName(Region region);
// The region a stored name stands for; Unknown when it names none.
Region fromName(const QString &name);

} // namespace Regions
