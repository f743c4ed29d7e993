/*
 * Keeps a search index in step with a server table and the answers of a status run. build indexes
 * every record; takeAnswers then redoes only those whose outcome has come since, which m_settled
 * remembers by record index. The table must keep its order between builds, as both m_settled and
 * the index go by position.
 */
#include "ui/findindex.h"

#include "live/livelist.h"
#include "serverlist/servertable.h"

#include <QCoreApplication>

void FindIndex::build()
{
    const int count = m_table.isLoaded() ? m_table.count() : 0;
    m_settled.assign(size_t(count), false);
    m_index.reset(count);
    for (int i = 0; i < count; ++i)
        index(i);
}

void FindIndex::index(int i)
{
    const RecordView listed = m_table.at(i);
    // A silent server counts as settled too: its outcome exists but holds no status.
    m_settled[size_t(i)] = outcomeOf(listed) != nullptr;
    if (m_settled[size_t(i)])
        m_index.update(i, shown(i), detailsOf(listed));
    else
        m_index.update(i, listed, detailsOf(listed));
}

void FindIndex::takeAnswers()
{
    // After clear, m_settled is empty and nothing is done; a table that has changed its size is
    // followed only as far as both reach.
    const int count = qMin(m_table.isLoaded() ? int(m_table.count()) : 0, int(m_settled.size()));
    for (int i = 0; i < count; ++i) {
        if (m_settled[size_t(i)])
            continue;
        if (outcomeOf(m_table.at(i)))
            index(i);
    }
}

void FindIndex::clear()
{
    m_index.clear();
    // Assigning a fresh vector gives up the storage, which vector's clear would keep.
    m_settled = decltype(m_settled)();
}

// Null means no outcome yet; a pointer to an empty outcome means silence. The key borrows the
// record's bytes, which must stay alive during the call.
const StatusRefresh::Outcome *FindIndex::outcomeOf(const RecordView &record) const
{
    // Looked up without a copy of the address.
    return m_refresh.outcome(QByteArray::fromRawData(record.address.data(), record.address.size()));
}

ServerRecord FindIndex::shown(int index) const
{
    const RecordView listed = m_table.at(index);
    ServerRecord record = listed.toRecord();
    if (const StatusRefresh::Outcome *answer = outcomeOf(listed)) {
        if (!*answer)
            record.pingtext = recordText(QCoreApplication::translate("FindWindow", "no answer"));
        else
            takeStatus(record, LiveList::record(**answer));
    }
    return record;
}

std::optional<ServerDetails> FindIndex::detailsOf(const RecordView &record) const
{
    // A silent server gets no details at all, so players from an older status do not show as
    // present.
    if (const StatusRefresh::Outcome *answer = outcomeOf(record); answer && !*answer)
        return std::nullopt;
    if (std::optional<ServerDetails> learnt = m_refresh.answers().detailsOfListed(record.address))
        return learnt;
    return m_detailsOf ? m_detailsOf(record) : std::nullopt;
}
