#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A small location database of libloc's own format, written by libloc's
// writer, for tests that ask where an address is.
struct LocationNetwork
{
    QByteArray network; // "127.0.0.0/24"
    QByteArray country; // "SE"
};

struct LocationCountry
{
    QByteArray code;      // "SE"
    QByteArray continent; // "EU"
    QByteArray name;      // "Sweden"
};

// Writes the database to path; false when libloc would not.
bool writeLocationDatabase(const QString &path, const QList<LocationNetwork> &networks,
                           const QList<LocationCountry> &countries);

// The loopback places most tests use: 127.0.0.0/24 Sweden, 127.0.1.0/24
// Germany, 127.0.2.0/24 the United States, 127.0.3.0/24 Brazil,
// 127.0.4.0/24 Australia, 127.0.5.0/24 Japan, 127.0.6.0/24 South Africa.
bool writeLoopbackPlaces(const QString &path);
