/*
 * Turns ping and map texts into sort keys, and applies the order sortedOrder() computes from them
 * to a vector of owned records.
 */
#include "serverlist/sortkeys.h"

#include "display/pingcolour.h"

#include <algorithm>
#include <limits>

namespace SortKeys {

qint16 pingKey(QByteArrayView pingText)
{
    constexpr qint16 kSlowest = 9999;
    if (pingText.isEmpty() || pingText == "***" || pingText == "Error")
        return kSlowest;
    int v = 0;
    // The range is checked before narrowing: 70000 would otherwise wrap to 4464 and sort as faster
    // than 9999.
    if (!pingMilliseconds(pingText, &v) || v < std::numeric_limits<qint16>::min() ||
        v > std::numeric_limits<qint16>::max())
        return kSlowest;
    return qint16(v);
}

QByteArrayView mapKey(QByteArrayView map)
{
    if (map.isEmpty())
        return "zzzzzz";
    if (map == "start")
        return "e1";
    return map;
}

void sortRecords(QVector<ServerRecord> &records, int count, bool byMap, bool byPing)
{
    count = std::min<int>(count, int(records.size()));
    const QList<int> order = sortedOrder(
        count, [&records](int i) { return RecordView(records[i]); }, byMap, byPing);
    QVector<ServerRecord> sorted;
    sorted.reserve(records.size());
    // Each index occurs once in order, so no record is moved from twice.
    for (const int index : order)
        sorted.append(std::move(records[index]));
    for (qsizetype i = count; i < records.size(); ++i)
        sorted.append(std::move(records[i]));
    records = std::move(sorted);
}

} // namespace SortKeys
