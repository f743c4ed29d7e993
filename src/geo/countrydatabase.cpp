/*
 * Answers country questions by calling libloc through the function table that LocLibrary::get()
 * hands out. open() builds a context and then a database on an open file; the look-ups work on
 * that database and return an empty result while there is none. Objects that libloc hands out are
 * turned into Qt values first and released afterwards, so callers never hold a libloc pointer.
 */
#include "geo/countrydatabase.h"

#include "geo/loclibrary.h"

#include <QFile>
#include <cstdio>
#include <cstring>

struct CountryDatabase::Private
{
    const LocLibrary *loc = nullptr; // set while a database is open
    loc_ctx *context = nullptr;
    loc_database *database = nullptr;
    FILE *file = nullptr;

    // Releases in the reverse order of open()'s use: the database before the file it was made
    // from, the context last. Clearing the pointers makes a second call harmless, which open(),
    // close() and the destructor rely on.
    void close()
    {
        if (database)
            loc->unrefDatabase(database);
        if (file)
            std::fclose(file);
        if (context)
            loc->unrefContext(context);
        database = nullptr;
        file = nullptr;
        context = nullptr;
    }
    ~Private() { close(); }
};

namespace {

CountryDatabase::CountryInfo infoOf(const LocLibrary &loc, loc_country *country)
{
    CountryDatabase::CountryInfo info;
    info.code = QByteArray(loc.countryCode(country));
    // At most two bytes are taken, fewer if the text ends sooner.
    if (const char *continent = loc.continentCode(country))
        info.continent = QByteArray(continent, qsizetype(strnlen(continent, 2)));
    if (const char *name = loc.countryName(country))
        info.name = QString::fromUtf8(name);
    return info;
}

} // namespace

CountryDatabase::CountryDatabase() : d(std::make_unique<Private>()) {}

CountryDatabase::~CountryDatabase() = default;

bool CountryDatabase::open(const QString &path)
{
    d->close();
    d->loc = LocLibrary::get();
    if (!d->loc || d->loc->newContext(&d->context) != 0)
        return false;
    // "e": the descriptor is not handed to the programs we start.
    d->file = std::fopen(QFile::encodeName(path).constData(), "re");
    if (!d->file || d->loc->newDatabase(d->context, &d->database, d->file) != 0) {
        // Cleared first so that close() releases only the file and the context, not a database
        // that was never made.
        d->database = nullptr;
        d->close();
        return false;
    }
    return true;
}

void CountryDatabase::close()
{
    d->close();
}

bool CountryDatabase::isOpen() const
{
    return d->database != nullptr;
}

QByteArray CountryDatabase::countryOf(quint32 ipv4) const
{
    if (!d->database)
        return {};
    // IPv4 addresses live in the database as ::ffff:a.b.c.d.
    in6_addr address{};
    address.s6_addr[10] = 0xff;
    address.s6_addr[11] = 0xff;
    for (int i = 0; i < 4; ++i)
        address.s6_addr[12 + i] = quint8(ipv4 >> (24 - 8 * i));
    loc_network *network = nullptr;
    if (d->loc->lookup(d->database, &address, &network) != 0 || !network)
        return {};
    const char *code = d->loc->networkCountryCode(network);
    // Copied before the network is released, since the text may belong to it.
    const QByteArray result = code ? QByteArray(code, qsizetype(strnlen(code, 2))) : QByteArray();
    d->loc->unrefNetwork(network);
    return result;
}

std::optional<CountryDatabase::CountryInfo> CountryDatabase::country(QByteArrayView code) const
{
    if (!d->database || code.size() != 2)
        return std::nullopt;
    // A view need not end in a zero byte, but the C function needs a terminated string.
    const QByteArray text = code.toByteArray();
    loc_country *country = nullptr;
    if (d->loc->getCountry(d->database, &country, text.constData()) != 0 || !country)
        return std::nullopt;
    CountryInfo info = infoOf(*d->loc, country);
    d->loc->unrefCountry(country);
    return info;
}

QList<CountryDatabase::CountryInfo> CountryDatabase::countries() const
{
    QList<CountryInfo> all;
    loc_database_enumerator *enumerator = nullptr;
    if (!d->database ||
        d->loc->newEnumerator(&enumerator, d->database, LOC_DB_ENUMERATE_COUNTRIES, 0) != 0)
        return all;
    loc_country *country = nullptr;
    while (d->loc->nextCountry(enumerator, &country) == 0 && country) {
        all.append(infoOf(*d->loc, country));
        d->loc->unrefCountry(country);
        // Reset so that a call that sets no country ends the loop instead of showing the released
        // one again.
        country = nullptr;
    }
    d->loc->unrefEnumerator(enumerator);
    return all;
}
