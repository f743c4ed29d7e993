/*
 * Finds a server's country in two steps: an address becomes a code, and a code becomes a Country
 * with name and region. ofServer() picks the code's source, and its answers come out of ofCode().
 * Each step has its own table, filled by the const methods through mutable members, and database()
 * opens the file when a table has no answer.
 */
#include "geo/countrylookup.h"

#include "live/endpoint.h"
#include "status/quaketext.h"

#include <QFileInfo>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

bool isCountryCode(QByteArrayView text)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return text.size() == 2 && letter(text[0]) && letter(text[1]);
}

QStringList CountryLookup::defaultDatabasePaths()
{
    return {u"/var/lib/location/database.db"_s, u"/usr/share/libloc-location/location.db"_s};
}

CountryLookup::CountryLookup(QStringList databasePaths) : m_paths(std::move(databasePaths)) {}

// Both tables hold answers from the old database, so they are emptied along with closing it;
// clearing m_tried lets database() try the new paths.
void CountryLookup::setDatabasePaths(QStringList databasePaths)
{
    m_paths = std::move(databasePaths);
    m_database.close();
    m_tried = false;
    m_codeOfAddress.clear();
    m_countryOfCode.clear();
}

const CountryDatabase &CountryLookup::database() const
{
    if (!m_tried) {
        // Set before the attempt, so when no path opens the search is not repeated until
        // setDatabasePaths() is called.
        m_tried = true;
        for (const QString &path : std::as_const(m_paths)) {
            if (QFileInfo::exists(path) && m_database.open(path))
                break;
        }
    }
    return m_database;
}

Country CountryLookup::ofCode(QByteArrayView code) const
{
    if (!isCountryCode(code))
        return {};
    // Upper case makes "se" and "SE" share one entry.
    const QByteArray upper = code.toByteArray().toUpper();
    const auto kept = m_countryOfCode.constFind(upper);
    if (kept != m_countryOfCode.constEnd())
        return *kept;
    Country country{upper, QString::fromLatin1(upper), Region::Unknown};
    if (const auto info = database().country(upper)) {
        if (!info->name.isEmpty())
            country.name = info->name;
        country.region = Regions::ofContinent(info->continent);
    }
    m_countryOfCode.insert(upper, country);
    return country;
}

Country CountryLookup::ofAddress(quint32 ipv4) const
{
    auto kept = m_codeOfAddress.constFind(ipv4);
    // An empty code is kept too, so an address without a country is looked up once; ofCode() turns
    // it into an unknown Country.
    if (kept == m_codeOfAddress.constEnd())
        kept = m_codeOfAddress.insert(ipv4, database().countryOf(ipv4));
    return ofCode(*kept);
}

Country CountryLookup::ofServer(const ServerDetails *details, QByteArrayView listedAddress) const
{
    if (details) {
        const QByteArray declared = QuakeText::readable(details->rule("countrycode")).trimmed();
        // A declared text such as "SWE" is no code, so the address decides instead.
        if (isCountryCode(declared))
            return ofCode(declared);
    }
    const std::optional<Endpoint> at = listedEndpoint(listedAddress);
    return at ? ofAddress(at->ip) : Country{};
}

QList<Country> CountryLookup::allCountries() const
{
    QList<Country> all;
    for (const CountryDatabase::CountryInfo &info : database().countries())
        if (const Country c = ofCode(info.code); c.isKnown())
            all.append(c);
    std::sort(all.begin(), all.end(), [](const Country &a, const Country &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return all;
}
