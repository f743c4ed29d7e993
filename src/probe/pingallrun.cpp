#include "probe/pingallrun.h"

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
    const int last = m_table.count() - 1;
    emit started(last);
    if (m_atOnce)
        runAtOnce(last);
    else
        runInTurn(last);
    m_active = false;
    if (m_cancelled)
        return false;
    emit finished();
    return true;
}

void PingAllRun::runInTurn(int last)
{
    for (m_pingIndex = 0; m_pingIndex <= last; ++m_pingIndex) {
        if (m_abortRequested || m_cancelled)
            break;
        emit probing(m_pingIndex);
        pingRecord(m_table, m_probe, m_pingIndex, [this] {
            if (!m_cancelled)
                emit changed();
        });
        if (m_cancelled)
            break;
        emit probed(m_pingIndex);
    }
}

// Every server's probe starts at once (up to the pool's bound); answers
// land in their records as they come, following their records through a
// sort. A probe stopped by ABORT gives its record back its former text.
void PingAllRun::runAtOnce(int last)
{
    struct Job
    {
        quint32 serial;
        QByteArray before;
        bool settled = false;
    };
    QList<Job> jobs;
    QList<QByteArray> addresses;
    for (int i = 0; i <= last; ++i) {
        const ServerRecord *r = m_table.at(i);
        jobs.append({r->serial, r->pingtext});
        addresses.append(r->address);
    }
    const auto setText = [this](const Job &job, const QByteArray &text) {
        if (ServerRecord *r = m_table.at(m_table.indexOf(job.serial)))
            r->pingtext = text;
    };
    int settled = 0;
    const QMetaObject::Connection answers = connect(
        &m_pool, &ScriptPool::answered, this, [&](int k, const QByteArray &text) {
            if (m_cancelled || k < 0 || k >= jobs.size())
                return;
            setText(jobs[k], text);
            if (text != "***" && !jobs[k].settled) {
                jobs[k].settled = true;
                emit probing(++settled);
            }
            emit changed();
        });
    m_pool.start(addresses);
    while (!m_pool.isDone() && !m_abortRequested && !m_cancelled) {
        m_pump.sleep(kAtOnceStepMs);
        m_pump.yield();
    }
    disconnect(answers);
    if (m_pool.isDone())
        return;
    m_pool.stop();
    if (m_cancelled)
        return;
    for (const Job &job : std::as_const(jobs))
        if (!job.settled)
            setText(job, job.before);
    emit changed();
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
