#pragma once

#include <QObject>

#include <functional>

class EventPump;
class StatusStore;
class PingProbe;
class ScriptPool;
class ServerTable;

// Ping All over the server table: every loaded server in turn, each with a
// probe of its own, until the end of the list or ABORT; or, at once, every
// server with many probes running together. One run at a time.
class PingAllRun : public QObject
{
    Q_OBJECT
public:
    PingAllRun(ServerTable &table, PingProbe &probe, ScriptPool &pool, EventPump &pump,
               QObject *parent = nullptr);

    // Probe every server at once rather than one after the other.
    void setAtOnce(bool atOnce) { m_atOnce = atOnce; }
    bool atOnce() const { return m_atOnce || m_live; }
    // The list came from master servers: the servers are asked for their
    // status again, all at once, instead of being pinged.
    void setLive(bool live) { m_live = live; }
    // Where the full status of the servers asked again goes (see
    // StatusQuery); nullptr refreshes the counts only.
    void setStatusStore(StatusStore *store) { m_store = store; }

    // Probes every loaded server in order; returns when the run is over.
    // False when a run was already under way (nothing was done) or the run
    // was cancelled; true when it ended at the list's end or by ABORT.
    bool run();
    // ABORT: the run stops once the probe under way has ended.
    void abort();
    // Closing: the run stops at once and shows nothing more.
    void cancel();

    bool isActive() const { return m_active; }
    bool abortRequested() const { return m_abortRequested; }
    int pingIndex() const { return m_pingIndex; }

signals:
    // The run begins over the records 0..last.
    void started(int last);
    // The probe of record index begins; at once: index probes have ended.
    void probing(int index);
    // A record's ping text changed.
    void changed();
    // The probe of record index has ended (one after the other only: the
    // list follows it).
    void probed(int index);
    // The run is over (not sent after a cancel).
    void finished();

private:
    void runInTurn(int last);
    void runAtOnce(int last);
    void runLive(int last);
    // Waits, yielding, until done or an abort; true when done.
    bool waitFor(const std::function<bool()> &done);

    ServerTable &m_table;
    PingProbe &m_probe;
    ScriptPool &m_pool;
    EventPump &m_pump;
    StatusStore *m_store = nullptr;
    bool m_atOnce = false;
    bool m_live = false;
    bool m_active = false;
    bool m_abortRequested = false;
    bool m_cancelled = false;
    int m_pingIndex = 0;
};
