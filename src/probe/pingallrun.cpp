#include "probe/pingallrun.h"

#include "live/livelist.h"
#include "platform/eventpump.h"
#include "probe/recordping.h"
#include "probe/scriptpool.h"
#include "serverlist/servertable.h"

PingAllRun::PingAllRun(ServerTable &table, PingProbe &probe, ScriptPool &pool, EventPump &pump,
                       QObject *parent)
    : QObject(parent), m_table(table), m_probe(probe), m_pool(pool), m_pump(pump)
{
    connect(&m_pool, &ScriptPool::answered, this, &PingAllRun::scriptAnswered);
    connect(&m_pool, &ScriptPool::finished, this, &PingAllRun::endBatch);
    connect(&m_query, &StatusQuery::answered, this, &PingAllRun::serverAnswered);
    connect(&m_query, &StatusQuery::silent, this, &PingAllRun::serverSilent);
    connect(&m_query, &StatusQuery::finished, this, &PingAllRun::endBatch);
}

PingAllRun::~PingAllRun() = default;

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

// The records of a run at once. Each answer lands in its record wherever a
// sort has moved it, and none in a list loaded meanwhile; a record whose
// probe was stopped gets its former text back.
struct PingAllRun::Batch
{
    Batch(ServerTable &table, const QList<int> &indexes) : table(table)
    {
        for (int i : indexes) {
            const RecordView r = table.at(i);
            jobs.append({r->serial, r->pingtext.toByteArray(), false});
        }
    }
    // Where job k's record stands now; -1 when the table no longer holds it.
    int index(int k) const
    {
        return k >= 0 && k < jobs.size() ? table.indexOf(jobs[k].serial) : -1;
    }
    // True the first time job k ends.
    bool settle(int k)
    {
        if (k < 0 || k >= jobs.size() || jobs[k].settled)
            return false;
        jobs[k].settled = true;
        ++settled;
        return true;
    }
    void restoreUnsettled()
    {
        for (int k = 0; k < jobs.size(); ++k)
            if (!jobs[k].settled)
                table.setPingText(index(k), jobs[k].before);
    }

    struct Job
    {
        quint32 serial;
        QByteArray before;
        bool settled;
    };
    ServerTable &table;
    QList<Job> jobs;
    int settled = 0;
    // Over UDP: the job of each server asked, by the query's index.
    QList<int> jobOfTarget;
    bool over = false; // every probe has ended
};

bool PingAllRun::waitForBatch()
{
    while (!m_batch->over && !m_abortRequested && !m_cancelled)
        m_pump.waitFor(this, &PingAllRun::batchEnded, -1);
    return m_batch->over;
}

void PingAllRun::endBatch()
{
    if (m_batch)
        m_batch->over = true;
    emit batchEnded(QPrivateSignal());
}

void PingAllRun::settleJob(int job)
{
    if (m_batch->settle(job))
        emit probing(m_batch->settled);
}

// Every server's probe starts at once, up to the pool's bound; answers land
// in their records as they come.
void PingAllRun::runAtOnce()
{
    m_batch = std::make_unique<Batch>(m_table, m_indexes);
    QList<QByteArray> addresses;
    for (int i : std::as_const(m_indexes))
        addresses.append(m_table.at(i)->address.toByteArray());
    m_pool.start(addresses);
    if (!waitForBatch()) {
        m_pool.stop();
        if (!m_cancelled)
            m_batch->restoreUnsettled();
    }
    m_batch.reset();
}

void PingAllRun::scriptAnswered(int job, const QByteArray &text)
{
    if (!m_batch || m_cancelled)
        return;
    m_table.setPingText(m_batch->index(job), text);
    if (text != "***")
        settleJob(job);
}

// A list from master servers: every server is asked for its status again,
// all at once over UDP; its ping, map and players are refreshed together.
void PingAllRun::runLive()
{
    m_batch = std::make_unique<Batch>(m_table, m_indexes);
    QList<StatusTarget> targets;
    for (int k = 0; k < m_indexes.size(); ++k) {
        const std::optional<StatusTarget> target = statusTargetOf(*m_table.at(m_indexes[k]), true);
        if (!target) {
            // Nothing is asked; the record counts as probed at once.
            if (const int index = m_batch->index(k); index >= 0 && m_batch->settle(k)) {
                m_table.setPingText(index, "Error");
                emit probing(m_batch->settled);
            }
            continue;
        }
        // A live list's NetQuake servers come from DarkPlaces masters.
        targets.append(*target);
        m_batch->jobOfTarget.append(k);
        m_table.setPingText(m_batch->index(k), "***");
    }
    m_batch->over = targets.isEmpty();
    m_answers.clear();
    m_silent.clear();
    m_query.setStore(&m_answers);
    if (!m_batch->over)
        m_query.start(targets);
    if (!waitForBatch()) {
        m_query.cancel();
        if (!m_cancelled)
            m_batch->restoreUnsettled();
    }
    m_query.setStore(nullptr);
    m_batch.reset();
    if (!m_cancelled)
        emit statusLearnt(m_answers, m_silent);
    m_answers.clear();
    m_silent.clear();
}

void PingAllRun::serverAnswered(int target, const LiveServer &server)
{
    if (!m_batch)
        return;
    const int job = m_batch->jobOfTarget.value(target, -1);
    m_table.setStatus(m_batch->index(job), LiveList::record(server));
    settleJob(job);
}

void PingAllRun::serverSilent(int target, const StatusTarget &server)
{
    if (!m_batch)
        return;
    m_silent.append(server.address);
    const int job = m_batch->jobOfTarget.value(target, -1);
    m_table.setPingText(m_batch->index(job), "Error");
    settleJob(job);
}

void PingAllRun::abort()
{
    m_abortRequested = true;
    emit batchEnded(QPrivateSignal());
}

void PingAllRun::cancel()
{
    m_cancelled = true;
    m_pool.stop();
    emit batchEnded(QPrivateSignal());
}
