/*
 * Builds a libloc database file from plain lists of networks and countries, for tests that look up
 * addresses. The general function feeds libloc's writer the networks, then the countries, and
 * writes the file last; the loopback function calls it with a fixed table. One ok flag carries a
 * failure through the later steps, so the work stops there while the releases still run.
 */
#include "locationdb.h"

#include <QFile>
#include <algorithm>
#include <cstdio>

extern "C" {
#include <libloc/libloc.h>
#include <libloc/writer.h>
}

bool writeLocationDatabase(const QString &path, const QList<LocationNetwork> &networks,
                           const QList<LocationCountry> &countries)
{
    loc_ctx *context = nullptr;
    if (loc_new(&context) != 0)
        return false;
    loc_writer *writer = nullptr;
    bool ok = loc_writer_new(context, &writer, nullptr, nullptr) == 0;
    for (const LocationNetwork &n : networks) {
        loc_network *network = nullptr;
        // The && order matters: the code is set only on a network that the writer has just made.
        // After an earlier failure network stays null and nothing is released.
        ok = ok && loc_writer_add_network(writer, &network, n.network.constData()) == 0 &&
             loc_network_set_country_code(network, n.country.constData()) == 0;
        if (network)
            loc_network_unref(network);
    }
    // The reader finds a country by binary search; the writer keeps the
    // order it is given.
    QList<LocationCountry> sorted = countries;
    std::sort(sorted.begin(), sorted.end(),
              [](const LocationCountry &a, const LocationCountry &b) { return a.code < b.code; });
    for (const LocationCountry &c : std::as_const(sorted)) {
        loc_country *country = nullptr;
        ok = ok && loc_writer_add_country(writer, &country, c.code.constData()) == 0 &&
             loc_country_set_continent_code(country, c.continent.constData()) == 0 &&
             loc_country_set_name(country, c.name.constData()) == 0;
        if (country)
            loc_country_unref(country);
    }
    // The file is opened only when everything before succeeded, so a failed build does not
    // truncate what is already at path.
    FILE *out = ok ? std::fopen(QFile::encodeName(path).constData(), "w") : nullptr;
    ok = out && loc_writer_write(writer, out, LOC_DATABASE_VERSION_LATEST) == 0;
    // fclose flushes what is still buffered, so its failure counts too. It stands before ok so
    // that the file is closed even after a failed write.
    if (out)
        ok = std::fclose(out) == 0 && ok;
    if (writer)
        loc_writer_unref(writer);
    loc_unref(context);
    return ok;
}

bool writeLoopbackPlaces(const QString &path)
{
    // Antarctica has a country entry but no network, so no address here leads to it.
    return writeLocationDatabase(path,
                                 {{"127.0.0.0/24", "SE"},
                                  {"127.0.1.0/24", "DE"},
                                  {"127.0.2.0/24", "US"},
                                  {"127.0.3.0/24", "BR"},
                                  {"127.0.4.0/24", "AU"},
                                  {"127.0.5.0/24", "JP"},
                                  {"127.0.6.0/24", "ZA"}},
                                 {{"SE", "EU", "Sweden"},
                                  {"DE", "EU", "Germany"},
                                  {"US", "NA", "United States"},
                                  {"BR", "SA", "Brazil"},
                                  {"AU", "OC", "Australia"},
                                  {"JP", "AS", "Japan"},
                                  {"ZA", "AF", "South Africa"},
                                  {"AQ", "AN", "Antarctica"}});
}
