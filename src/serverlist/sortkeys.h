#pragma once

#include "serverlist/serverrecord.h"

#include <QList>
#include <algorithm>
#include <vector>

// The keys the list is sorted by, and the sort itself.
namespace SortKeys {

// The ping key: the whole number in front of the first "m" of the ping
// text. Never probed (empty), under way ("***"), failed ("Error") and any
// text that holds no such 16-bit number count as 9999, the slowest.
qint16 pingKey(QByteArrayView pingText);

// The map key: the map text, with an empty one counting as "zzzzzz" and
// "start" as "e1". Keys compare byte by byte (digits before upper case
// before lower case), the shorter first when one begins the other.
QByteArrayView mapKey(QByteArrayView map);

// The order of records 0..count-1 (recordAt(i) gives a RecordView) by
// map key (when byMap), then by ping key (when byPing), keeping the
// previous order of equal keys: the index of the first record, then the
// second, and so on.
template <typename RecordAt>
QList<int> sortedOrder(int count, RecordAt recordAt, bool byMap, bool byPing)
{
    QList<int> order(qMax(0, count));
    for (int i = 0; i < count; ++i)
        order[i] = i;
    if (count < 2 || (!byMap && !byPing))
        return order;
    // Keys are worked out once per record; one stable sort on the pair
    // gives the order of a ping pass followed by a stable map pass.
    struct Keyed
    {
        QByteArrayView map;
        qint16 ping;
        int index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const RecordView r = recordAt(i);
        keyed.push_back({byMap ? mapKey(r.map) : QByteArrayView(),
                         byPing ? pingKey(r.pingtext) : qint16(0), i});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (const int c = a.map.compare(b.map); c != 0)
            return c < 0;
        return a.ping < b.ping;
    });
    for (int i = 0; i < count; ++i)
        order[i] = keyed[size_t(i)].index;
    return order;
}

// Orders the records 0..count-1 of a list of records of their own as
// sortedOrder() says. The records after them (the empty one at index
// count) stay where they are.
void sortRecords(QVector<ServerRecord> &records, int count, bool byMap, bool byPing);

} // namespace SortKeys
