#pragma once

#include "serverlist/serverrecord.h"

// The keys the list is sorted by, and the sort itself.
namespace SortKeys {

// The ping key: the whole number in front of the first "m" of the ping
// text. Never probed (empty), under way ("***"), failed ("Error") and any
// text that holds no such 16-bit number count as 9999, the slowest.
qint16 pingKey(const QByteArray &pingText);

// The map key: the map text, with an empty one counting as "zzzzzz" and
// "start" as "e1". Keys compare byte by byte (digits before upper case
// before lower case), the shorter first when one begins the other.
QByteArray mapKey(const QByteArray &map);

// Orders the loaded records 0..count-1 by map key (when byMap), then by
// ping key (when byPing), keeping the previous order of equal keys. The
// records after them (the empty one at index count) stay where they are.
void sortRecords(QVector<ServerRecord> &records, int count, bool byMap, bool byPing);

} // namespace SortKeys
