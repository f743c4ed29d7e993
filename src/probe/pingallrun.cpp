#include "probe/pingallrun.h"

#include "live/livelist.h"
#include "live/statusquery.h"
#include "platform/eventpump.h"
#include "probe/recordping.h"
#include "probe/scriptpool.h"
#include "serverlist/servertable.h"

namespace {
// How often a run at once looks at its probes between yields.
constexpr int kAtOnceStepMs = 5;
} // namespace

PingAllRun::PingAllRun(ServerTable &table, PingProbe &probe, ScriptPool &pool, EventPump &pump,
                       QObject *parent)
    : QObject(parent), m_table(table), m_probe(probe), m_pool(pool), m_pump(pump)
{
}

bool PingAllRun::run()
{
    // The button can be pressed again from one of the run's own yields.
    if (m_active || m_cancelled)
        return false;
    m_active = true;
    m_abortRequested = false;
    m_indexes.clear();
    if (m_selection) {
        m_indexes = m_selection();
    } else {
        for (int i = 0; i < m_table.count(); ++i)
            m_indexes.append(i);
    }
    emit started(int(m_indexes.size()));
    if (m_live)
        runLive();
    else if (m_atOnce)
        runAtOnce();
    else
        runInTurn();
    m_active = false;
    if (m_cancelled)
        return false;
    emit finished();
    return true;
}

void PingAllRun::runInTurn()
{
    for (int k = 0; k < m_indexes.size(); ++k) {
        if (m_abortRequested || m_cancelled)
            break;
        m_pingIndex = m_indexes[k];
        emit probing(k);
        pingRecord(m_table, m_probe, m_pingIndex);
        if (m_cancelled)
            break;
        emit probed(m_pingIndex);
    }
}

namespace {
// The records of a run at once. Each answer lands in its record wherever a
// sort has moved it, and none in a list loaded meanwhile; a record whose
// probe was stopped gets its former text back.
class Batch
{
public:
    Batch(ServerTable &table, const QList<int> &indexes) : m_table(table)
    {
        for (int i : indexes) {
            const RecordView r = table.at(i);
            m_jobs.append({r->serial, r->pingtext.toByteArray(), false});
        }
    }
    int size() const { return int(m_jobs.size()); }
    // Where job k's record stands now; -1 when the table no longer holds it.
    int index(int k) const
    {
        return k >= 0 && k < m_jobs.size() ? m_table.indexOf(m_jobs[k].serial) : -1;
    }
    // True the first time job k ends.
    bool settle(int k)
    {
        if (k < 0 || k >= m_jobs.size() || m_jobs[k].settled)
            return false;
        m_jobs[k].settled = true;
        ++m_settled;
        return true;
    }
    int settled() const { return m_settled; }
    void restoreUnsettled()
    {
        for (int k = 0; k < m_jobs.size(); ++k)
            if (!m_jobs[k].settled)
                m_table.setPingText(index(k), m_jobs[k].before);
    }

private:
    struct Job
    {
        quint32 serial;
        QByteArray before;
        bool settled;
    };
    ServerTable &m_table;
    QList<Job> m_jobs;
    int m_settled = 0;
};
} // namespace

bool PingAllRun::waitFor(const std::function<bool()> &done)
{
    while (!done() && !m_abortRequested && !m_cancelled) {
        m_pump.sleep(kAtOnceStepMs);
        m_pump.yield();
    }
    return done();
}

// Every server's probe starts at once, up to the pool's bound; answers land
// in their records as they come.
void PingAllRun::runAtOnce()
{
    Batch batch(m_table, m_indexes);
    QList<QByteArray> addresses;
    for (int i : std::as_const(m_indexes))
        addresses.append(m_table.at(i)->address.toByteArray());
    const QMetaObject::Connection answers =
        connect(&m_pool, &ScriptPool::answered, this, [&](int k, const QByteArray &text) {
            if (m_cancelled)
                return;
            m_table.setPingText(batch.index(k), text);
            if (text != "***" && batch.settle(k))
                emit probing(batch.settled());
        });
    m_pool.start(addresses);
    const bool done = waitFor([this] { return m_pool.isDone(); });
    disconnect(answers);
    if (done)
        return;
    m_pool.stop();
    if (m_cancelled)
        return;
    batch.restoreUnsettled();
}

// A list from master servers: every server is asked for its status again,
// all at once over UDP; its ping, map and players are refreshed together.
void PingAllRun::runLive()
{
    Batch batch(m_table, m_indexes);
    QList<StatusTarget> targets;
    QList<int> jobOfTarget;
    for (int k = 0; k < m_indexes.size(); ++k) {
        const std::optional<StatusTarget> target = statusTargetOf(*m_table.at(m_indexes[k]), true);
        if (!target) {
            // Nothing is asked; the record counts as probed at once.
            if (const int index = batch.index(k); index >= 0 && batch.settle(k)) {
                m_table.setPingText(index, "Error");
                emit probing(batch.settled());
            }
            continue;
        }
        // A live list's NetQuake servers come from DarkPlaces masters.
        targets.append(*target);
        jobOfTarget.append(k);
        m_table.setPingText(batch.index(k), "***");
    }
    StatusQuery query;
    query.setStore(m_store);
    connect(&query, &StatusQuery::answered, this, [&](int i, const LiveServer &server) {
        const int k = jobOfTarget.value(i, -1);
        m_table.setStatus(batch.index(k), LiveList::record(server));
        if (batch.settle(k))
            emit probing(batch.settled());
    });
    connect(&query, &StatusQuery::silent, this, [&](int i, const StatusTarget &target) {
        if (m_store) // what it said before no longer holds
            m_store->remove(target.address);
        const int k = jobOfTarget.value(i, -1);
        m_table.setPingText(batch.index(k), "Error");
        if (batch.settle(k))
            emit probing(batch.settled());
    });
    bool finished = targets.isEmpty();
    connect(&query, &StatusQuery::finished, this, [&finished] { finished = true; });
    if (!finished)
        query.start(targets);
    if (waitFor([&finished] { return finished; }))
        return;
    query.cancel();
    if (m_cancelled)
        return;
    batch.restoreUnsettled();
}

void PingAllRun::abort()
{
    m_abortRequested = true;
}

void PingAllRun::cancel()
{
    m_cancelled = true;
    m_pool.stop();
}
