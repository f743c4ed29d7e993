#include "geo/loclibrary.h"

#include <dlfcn.h>
#include <optional>

namespace {

// The library's run-time name, as the dynamic linker would have looked it
// up for a program linked with it.
constexpr const char *kLibrary = "libloc.so.1";

template <typename Function> bool take(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<LocLibrary> load()
{
    void *library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    LocLibrary loc{};
    const bool all = take(library, "loc_new", loc.newContext) &&
                     take(library, "loc_unref", loc.unrefContext) &&
                     take(library, "loc_database_new", loc.newDatabase) &&
                     take(library, "loc_database_unref", loc.unrefDatabase) &&
                     take(library, "loc_database_lookup", loc.lookup) &&
                     take(library, "loc_database_get_country", loc.getCountry) &&
                     take(library, "loc_database_enumerator_new", loc.newEnumerator) &&
                     take(library, "loc_database_enumerator_next_country", loc.nextCountry) &&
                     take(library, "loc_database_enumerator_unref", loc.unrefEnumerator) &&
                     take(library, "loc_network_get_country_code", loc.networkCountryCode) &&
                     take(library, "loc_network_unref", loc.unrefNetwork) &&
                     take(library, "loc_country_get_code", loc.countryCode) &&
                     take(library, "loc_country_get_continent_code", loc.continentCode) &&
                     take(library, "loc_country_get_name", loc.countryName) &&
                     take(library, "loc_country_unref", loc.unrefCountry);
    // A library without them all is none; it stays loaded, as it would
    // have for the program's life.
    if (!all)
        return std::nullopt;
    return loc;
}

} // namespace

const LocLibrary *LocLibrary::get()
{
    static const std::optional<LocLibrary> loaded = load();
    return loaded ? &*loaded : nullptr;
}
