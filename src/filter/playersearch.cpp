/*
 * Builds a flat list of folded texts, one per server and one per client, and answers a query with
 * a substring scan over it. Both sides pass through foldForSearch, so a change there alters them
 * alike; results reflect the last build only.
 */
#include "filter/playersearch.h"

#include "status/quaketext.h"

QByteArray foldForSearch(QByteArrayView quake)
{
    return QuakeText::readable(quake).toLower();
}

void PlayerSearchIndex::build(const QList<ServerRecord> &records, int count,
                              const DetailsOf &detailsOf)
{
    m_entries.clear();
    for (int i = 0; i < count && i < records.size(); ++i) {
        const ServerRecord &record = records[i];
        // The blank between name and map keeps the two from running together into a false match.
        m_entries.append({i, -1, foldForSearch(record.name) + ' ' + foldForSearch(record.map)});
        const std::optional<ServerDetails> details = detailsOf ? detailsOf(record) : std::nullopt;
        if (!details)
            continue;
        for (qsizetype c = 0; c < details->clients.size(); ++c)
            m_entries.append({i, int(c), foldForSearch(details->clients[c].name)});
    }
}

QList<PlayerSearchIndex::Entry> PlayerSearchIndex::search(const QString &text) const
{
    // Typed text is folded as a name is: what a player sees is what matches.
    const QByteArray needle = foldForSearch(text.toLatin1()).trimmed();
    QList<Entry> found;
    // Every text contains an empty needle, so without this test blank input would return the whole
    // index.
    if (needle.isEmpty())
        return found;
    for (const Entry &e : m_entries)
        if (e.folded.contains(needle))
            found.append(e);
    return found;
}
