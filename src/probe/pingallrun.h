#pragma once

#include <QObject>

class PingProbe;
class ServerTable;

// Ping All over the server table: every loaded server in turn, each with a
// probe of its own, until the end of the list or ABORT. One run at a time.
class PingAllRun : public QObject
{
    Q_OBJECT
public:
    PingAllRun(ServerTable &table, PingProbe &probe, QObject *parent = nullptr);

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
    // The probe of record index begins.
    void probing(int index);
    // A record's ping text changed.
    void changed();
    // The probe of record index has ended.
    void probed(int index);
    // The run is over (not sent after a cancel).
    void finished();

private:
    ServerTable &m_table;
    PingProbe &m_probe;
    bool m_active = false;
    bool m_abortRequested = false;
    bool m_cancelled = false;
    int m_pingIndex = 0;
};
