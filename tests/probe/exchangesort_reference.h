#pragma once

// The list's original sort, kept as the reference the fast one must match:
// up to two passes of a stable exchange sort of neighbouring records,
// first by ping key, then by map key, keys worked out at every comparison.
#include "serverlist/sortkeys.h"

#include <utility>

template <typename Key> void exchangeSortPass(QVector<ServerRecord> &records, int count, Key key)
{
    int n = count - 1; // pairs (0, 1) up to (count - 2, count - 1)
    while (n > 0) {
        bool sorted = true;
        for (int i = 0; i < n; ++i) {
            if (key(records[i]) > key(records[i + 1])) {
                std::swap(records[i], records[i + 1]);
                sorted = false;
            }
        }
        --n;
        if (sorted)
            break;
    }
}

inline void exchangeSortRecords(QVector<ServerRecord> &records, int count, bool byMap, bool byPing)
{
    if (byPing)
        exchangeSortPass(records, count,
                         [](const ServerRecord &r) { return SortKeys::pingKey(r.pingtext); });
    if (byMap)
        exchangeSortPass(records, count,
                         [](const ServerRecord &r) { return SortKeys::mapKey(r.map); });
}
