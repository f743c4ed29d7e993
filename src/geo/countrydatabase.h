#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// A location database of libloc's format, opened from a file: the country
// of an IPv4 address, and each country's continent and name. The file is
// mapped, not read: opening costs little, and only the parts a look-up
// touches come into memory.
class CountryDatabase
{
public:
    CountryDatabase();
    ~CountryDatabase();
    CountryDatabase(const CountryDatabase &) = delete;
    CountryDatabase &operator=(const CountryDatabase &) = delete;

    // False when the file is missing or is not such a database.
    bool open(const QString &path);
    void close();
    bool isOpen() const;

    // The country code ("SE") of the network that holds address (host
    // byte order); empty when the database knows no country for it.
    QByteArray countryOf(quint32 ipv4) const;

    struct CountryInfo
    {
        QByteArray code;      // "SE"
        QByteArray continent; // "EU"; empty when the database names none
        QString name;         // "Sweden"; empty when the database names none
    };
    // What the database says of a country code; nothing when it has no
    // such country.
    std::optional<CountryInfo> country(QByteArrayView code) const;
    // Every country the database holds.
    QList<CountryInfo> countries() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
