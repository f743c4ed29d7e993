/*
 * Linear scans of the table for an exact address match, one from each end, so the two results
 * differ only when several records share that address.
 */
#include "serverlist/addresssearch.h"

namespace AddressSearch {

int first(const ServerTable &table, const QByteArray &address)
{
    for (int i = 0; i < table.count(); ++i) {
        const RecordView r = table.at(i);
        if (r && r->address == address)
            return i;
    }
    return -1;
}

int last(const ServerTable &table, const QByteArray &address)
{
    for (int i = table.count() - 1; i >= 0; --i) {
        const RecordView r = table.at(i);
        if (r && r->address == address)
            return i;
    }
    return -1;
}

} // namespace AddressSearch
