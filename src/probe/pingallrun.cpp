#include "probe/pingallrun.h"

#include "probe/recordping.h"
#include "serverlist/servertable.h"

PingAllRun::PingAllRun(ServerTable &table, PingProbe &probe, QObject *parent)
    : QObject(parent), m_table(table), m_probe(probe)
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
    m_active = false;
    if (m_cancelled)
        return false;
    emit finished();
    return true;
}

void PingAllRun::abort()
{
    m_abortRequested = true;
}

void PingAllRun::cancel()
{
    m_cancelled = true;
}
