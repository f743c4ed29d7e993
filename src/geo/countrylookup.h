#pragma once

#include "geo/countrydatabase.h"
#include "geo/regions.h"
#include "status/serverdetails.h"

#include <QHash>
#include <QStringList>

// Where a server is: its country and the region of the world that holds it.
struct Country
{
    QByteArray code; // two upper-case letters; empty when not known
    QString name;    // the database's name for it, else the code itself
    Region region = Region::Unknown;

    bool isKnown() const { return !code.isEmpty(); }
    friend bool operator==(const Country &, const Country &) = default;
};

// Whether text is a country code: two ASCII letters, either case.
bool isCountryCode(QByteArrayView text);

// The country of a server: the one its own serverinfo names in
// "countrycode", else the one the location database gives its address.
// The database is opened on the first question that needs it, never
// before, from the first of its paths that opens; what each address and
// code came to is kept, so a list asked again costs a look-up in a table.
class CountryLookup
{
public:
    // The database "location update" keeps up to date, then the one the
    // package installs.
    static QStringList defaultDatabasePaths();

    explicit CountryLookup(QStringList databasePaths = defaultDatabasePaths());
    // Looks in these from the next question on; what was learnt goes.
    void setDatabasePaths(QStringList databasePaths);

    // details: the server's kept status, or nullptr. listedAddress: its
    // address as the list holds it.
    Country ofServer(const ServerDetails *details, QByteArrayView listedAddress) const;
    // Where an IPv4 address (host byte order) is, by the database alone.
    Country ofAddress(quint32 ipv4) const;
    // The name and region of a country code; a code the database does
    // not know keeps its code as its name. Unknown for a text that is no
    // country code.
    Country ofCode(QByteArrayView code) const;
    // Every country the database knows, by name.
    QList<Country> allCountries() const;

    // Whether the database has been opened (or tried).
    bool isLoaded() const { return m_tried; }
    bool hasDatabase() const { return m_database.isOpen(); }

private:
    const CountryDatabase &database() const;

    QStringList m_paths;
    mutable CountryDatabase m_database;
    mutable bool m_tried = false;
    mutable QHash<quint32, QByteArray> m_codeOfAddress;
    mutable QHash<QByteArray, Country> m_countryOfCode;
};
