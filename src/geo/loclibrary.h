#pragma once

// libloc's headers other than libloc.h do not declare C linkage.
extern "C" {
#include <libloc/country.h>
#include <libloc/database.h>
#include <libloc/libloc.h>
#include <libloc/network.h>
}

// libloc, loaded when the first country is looked up rather than with the
// program: it brings a large cryptography library with it, which most
// sessions never need. The functions the country database calls, taken
// from the library once; nothing when the library cannot be loaded.
struct LocLibrary
{
    decltype(&::loc_new) newContext;
    decltype(&::loc_unref) unrefContext;
    decltype(&::loc_database_new) newDatabase;
    decltype(&::loc_database_unref) unrefDatabase;
    decltype(&::loc_database_lookup) lookup;
    decltype(&::loc_database_get_country) getCountry;
    decltype(&::loc_database_enumerator_new) newEnumerator;
    decltype(&::loc_database_enumerator_next_country) nextCountry;
    decltype(&::loc_database_enumerator_unref) unrefEnumerator;
    decltype(&::loc_network_get_country_code) networkCountryCode;
    decltype(&::loc_network_unref) unrefNetwork;
    decltype(&::loc_country_get_code) countryCode;
    decltype(&::loc_country_get_continent_code) continentCode;
    decltype(&::loc_country_get_name) countryName;
    decltype(&::loc_country_unref) unrefCountry;

    // Loads the library on the first call; later calls give the same.
    static const LocLibrary *get();
};
