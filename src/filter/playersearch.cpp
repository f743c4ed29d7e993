/*
 * Finds text in players, server names and maps through a flat index in three layers: each record
 * has a range of entries, and each entry marks a slice of one shared text buffer. build() or
 * reset() sets the number of records, which update() then relies on. New entries are only ever
 * appended, so an update leaves the record's old ones unused until compact() rewrites the entries
 * and the buffer. Searching goes through the ranges and so never meets an unused entry.
 */
#include "filter/playersearch.h"

#include "status/quaketext.h"

QByteArray foldForSearch(QByteArrayView quake)
{
    return QuakeText::readable(quake).toLower();
}

void PlayerSearchIndex::build(int count, const RecordAt &recordAt, const DetailsOf &detailsOf)
{
    reset(count);
    for (int i = 0; i < count; ++i) {
        const RecordView record = recordAt(i);
        // Calling an empty std::function throws, so without detailsOf each record gets its name
        // and map only.
        add(i, record, detailsOf ? detailsOf(record) : std::nullopt);
    }
}

void PlayerSearchIndex::reset(int count)
{
    clear();
    // New ranges have a count of 0: search() passes over them, and the first update() has nothing
    // to subtract.
    m_ofRecord.resize(size_t(qMax(0, count)));
}

void PlayerSearchIndex::update(int record, const RecordView &view,
                               const std::optional<ServerDetails> &details)
{
    if (record < 0 || size_t(record) >= m_ofRecord.size())
        return;
    // The old count has to come off before add() overwrites the range. With 1000 live entries
    // afterwards, compacting waits until more than 3024 are stored, which spreads its cost over
    // many updates.
    m_live -= m_ofRecord[size_t(record)].count;
    add(record, view, details);
    // The entries replaced are left behind until they outweigh the rest.
    if (qsizetype(m_entries.size()) > 2 * m_live + 1024)
        compact();
}

void PlayerSearchIndex::clear()
{
    // Assigning new containers gives the memory back; clear() on a vector would keep its capacity.
    m_entries = decltype(m_entries)();
    m_ofRecord = decltype(m_ofRecord)();
    m_text = {};
    m_live = 0;
}

void PlayerSearchIndex::add(int record, const RecordView &view,
                            const std::optional<ServerDetails> &details)
{
    Range &range = m_ofRecord[size_t(record)];
    range.first = quint32(m_entries.size());
    // Name and map share one entry, such as "my server dm6", so a search can run across the blank
    // between them.
    addEntry(record, -1, foldForSearch(view.name) + ' ' + foldForSearch(view.map));
    if (details)
        for (qsizetype c = 0; c < details->clients.size(); ++c)
            addEntry(record, int(c), foldForSearch(details->clients[c].name));
    range.count = quint32(m_entries.size()) - range.first;
    m_live += range.count;
}

void PlayerSearchIndex::addEntry(int record, int client, const QByteArray &folded)
{
    // The offset is the buffer's length before the append, so the entry has to be stored first.
    m_entries.push_back({record, client, quint32(m_text.size()), quint32(folded.size())});
    m_text += folded;
}

void PlayerSearchIndex::compact()
{
    std::vector<Stored> entries;
    entries.reserve(size_t(m_live));
    QByteArray text;
    for (Range &range : m_ofRecord) {
        const quint32 first = quint32(entries.size());
        for (quint32 k = range.first; k < range.first + range.count; ++k) {
            Stored e = m_entries[k];
            const qsizetype at = text.size();
            text.append(m_text.constData() + e.at, e.size);
            e.at = quint32(at);
            entries.push_back(e);
        }
        // Set only after the inner loop, which still needs the old start to find the entries in
        // m_entries.
        range.first = first;
    }
    m_entries = std::move(entries);
    m_text = std::move(text);
}

QList<PlayerSearchIndex::Entry> PlayerSearchIndex::search(const QString &text) const
{
    // Typed text is folded as a name is: what a player sees is what matches.
    const QByteArray needle = foldForSearch(text.toLatin1()).trimmed();
    QList<Entry> found;
    // An empty needle is contained in every text and would return the whole index.
    if (needle.isEmpty())
        return found;
    for (const Range &range : m_ofRecord) {
        for (quint32 k = range.first; k < range.first + range.count; ++k) {
            const Stored &e = m_entries[k];
            const QByteArrayView folded(m_text.constData() + e.at, e.size);
            if (folded.contains(needle))
                found.append({e.record, e.client, folded});
        }
    }
    return found;
}
