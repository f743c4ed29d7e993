/*
 * Orders server records by keys derived from their map and ping texts. sortRecords() makes one
 * small entry per record through mapKey() and pingKey(), sorts the entries, then moves the records
 * into a new vector in that order. A key that is switched off is equal in all entries and so
 * decides nothing.
 */
#include "serverlist/sortkeys.h"

#include "display/pingcolour.h"

#include <algorithm>
#include <limits>

namespace SortKeys {

qint16 pingKey(const QByteArray &pingText)
{
    constexpr qint16 kSlowest = 9999;
    if (pingText.isEmpty() || pingText == "***" || pingText == "Error")
        return kSlowest;
    int v = 0;
    // Without the range check the cast below would wrap: 40000 would become -25536 and sort as the
    // fastest.
    if (!pingMilliseconds(pingText, &v) || v < std::numeric_limits<qint16>::min() ||
        v > std::numeric_limits<qint16>::max())
        return kSlowest;
    return qint16(v);
}

QByteArray mapKey(const QByteArray &map)
{
    if (map.isEmpty())
        return QByteArrayLiteral("zzzzzz");
    // "e1" begins "e1m1" and is shorter, so "start" sorts ahead of it.
    if (map == "start")
        return QByteArrayLiteral("e1");
    return map;
}

void sortRecords(QVector<ServerRecord> &records, int count, bool byMap, bool byPing)
{
    count = std::min<int>(count, int(records.size()));
    if (count < 2 || (!byMap && !byPing))
        return;

    // Keys are worked out once per record; one stable sort on the pair
    // gives the order of a ping pass followed by a stable map pass.
    struct Keyed
    {
        QByteArray map;
        qint16 ping;
        int index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        keyed.push_back({byMap ? mapKey(records[i].map) : QByteArray(),
                         byPing ? pingKey(records[i].pingtext) : qint16(0), i});
    // For example, (e1, 80), (dm4, 50), (e1, 30) becomes (dm4, 50), (e1, 30), (e1, 80).
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (const int c = a.map.compare(b.map); c != 0)
            return c < 0;
        return a.ping < b.ping;
    });

    QVector<ServerRecord> sorted;
    sorted.reserve(records.size());
    for (const Keyed &k : keyed)
        sorted.append(std::move(records[k.index]));
    // The new vector replaces the old one whole, so records from count on must be carried over
    // too.
    for (qsizetype i = count; i < records.size(); ++i)
        sorted.append(std::move(records[i]));
    records = std::move(sorted);
}

} // namespace SortKeys
