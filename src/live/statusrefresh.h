#pragma once

#include "live/statusquery.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <optional>

class ServerTable;

// Asks every server of a list for its status at once and keeps what each
// says, for a list that came without it (the page's): the full status of
// those that answered, and which went silent (used their tries without
// answering). Runs on the event loop: start() and abort() return at once,
// and the window stays live meanwhile.
class StatusRefresh : public QObject
{
    Q_OBJECT
public:
    explicit StatusRefresh(QObject *parent = nullptr);

    // The pace of a short list; a long one is asked faster, every server
    // within about a second (see pacingToReachAll).
    void setPacing(const QueryPacing &pacing) { m_pacing = pacing; }

    // Asks the loaded servers of table (an address listed twice is asked
    // once; one that does not read counts as silent at once). What an
    // earlier run learnt is forgotten. Nothing to ask finishes at once.
    void start(const ServerTable &table, bool fromMasters);
    // ABORT: no further query goes out; what came stays. finished(true)
    // comes before this returns.
    void abort();
    // A new list: the run stops without finished(), and what it learnt is
    // forgotten.
    void reset();

    bool isRunning() const { return m_running; }
    // Servers of the run (by address: a server listed twice counts
    // once), those settled (answered or silent), those that answered.
    int total() const { return int(m_outcomes.size()); }
    int settled() const { return m_settled; }
    int answered() const { return m_answered; }

    // What the run learnt of the server at a record's address: its answer,
    // or an empty optional when it stayed silent; nullptr when it was not
    // asked or has not settled yet.
    using Outcome = std::optional<LiveServer>;
    const Outcome *outcome(const QByteArray &address) const;
    // The full status of the servers that answered, and the servers that
    // went silent, so far.
    const StatusStore &answers() const { return m_answers; }
    const QList<Endpoint> &silent() const { return m_silent; }

signals:
    // Another server has settled.
    void progressed(int settled, int total);
    void finished(bool aborted);

private:
    void settle(const QByteArray &address, const Outcome &outcome);
    void settleAll(const Endpoint &server, const Outcome &outcome);
    void stop();

    QueryPacing m_pacing;
    StatusQuery m_query;
    StatusStore m_answers;
    QList<Endpoint> m_silent;
    // By record address; an entry without a value has not settled.
    QHash<QByteArray, std::optional<Outcome>> m_outcomes;
    // The record addresses of each server asked ("a.b.c.d" and
    // "a.b.c.d:27500" are one server).
    QHash<Endpoint, QList<QByteArray>> m_addressesOf;
    int m_settled = 0;
    int m_answered = 0;
    bool m_running = false;
};
