#pragma once

#include "filter/playersearch.h"
#include "live/statusrefresh.h"

#include <vector>

class ServerTable;

// What the Find window searches and shows: every server of the list with
// what the window's own run learnt of it (its answer, or that it stayed
// silent), and the search index over their names, maps and players. The
// index is made when the window opens, follows the answers one server at
// a time, and goes with its memory when the window closes.
class FindIndex
{
public:
    FindIndex(const ServerTable &table, const StatusRefresh &refresh)
        : m_table(table), m_refresh(refresh)
    {
    }

    // The list's kept status, for servers the run did not learn of.
    void setDetailsSource(PlayerSearchIndex::DetailsOf detailsOf)
    {
        m_detailsOf = std::move(detailsOf);
    }

    // Every server anew (a new list, new status, the window opens).
    void build();
    // The servers that settled since the last call, alone.
    void takeAnswers();
    // Nothing is held any more.
    void clear();

    QList<PlayerSearchIndex::Entry> search(const QString &text) const
    {
        return m_index.search(text);
    }
    // Record index as the results show it: a server's own answer replaces
    // what the list said of its map, players and ping; one that stayed
    // silent reads "no answer".
    ServerRecord shown(int index) const;
    // What the run learnt of a server comes first; the list's status
    // holds the rest.
    std::optional<ServerDetails> detailsOf(const RecordView &record) const;

private:
    void index(int i);
    const StatusRefresh::Outcome *outcomeOf(const RecordView &record) const;

    const ServerTable &m_table;
    const StatusRefresh &m_refresh;
    PlayerSearchIndex::DetailsOf m_detailsOf;
    PlayerSearchIndex m_index;
    // The records indexed with their run's outcome already.
    std::vector<bool> m_settled;
};
