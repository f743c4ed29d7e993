#pragma once

#include "live/statusquery.h"
#include "live/statusstore.h"

#include <QObject>
#include <functional>
#include <memory>

class EventPump;
class PingProbe;
class ScriptPool;
class ServerTable;

// Ping All over the server table: every loaded server in turn, each with a
// probe of its own, until the end of the list or ABORT; or, at once, every
// server with many probes running together. One run at a time. The new
// texts go into the table, which announces them.
class PingAllRun : public QObject
{
    Q_OBJECT
public:
    PingAllRun(ServerTable &table, PingProbe &probe, ScriptPool &pool, EventPump &pump,
               QObject *parent = nullptr);
    ~PingAllRun() override;

    // Probe every server at once rather than one after the other.
    void setAtOnce(bool atOnce) { m_atOnce = atOnce; }
    bool atOnce() const { return m_atOnce || m_live; }
    // The list came from master servers: the servers are asked for their
    // status again, all at once, instead of being pinged; what they say
    // comes in statusLearnt().
    void setLive(bool live) { m_live = live; }
    // The records a run goes over, in list order, asked for when it
    // starts; unset, every loaded server.
    using Selection = std::function<QList<int>()>;
    void setSelection(Selection selection) { m_selection = std::move(selection); }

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
    // The run begins over count records.
    void started(int count);
    // One after the other: the probe of the run's record done + 1 begins
    // (done probes have ended); at once: done probes have ended.
    void probing(int done);
    // The probe of record index has ended (one after the other only: the
    // list follows it).
    void probed(int index);
    // A run over UDP has ended (by ABORT too; not after a cancel): the
    // full status of the servers that answered, and those that went
    // silent. Sent before finished().
    void statusLearnt(const StatusStore &answers, const QList<Endpoint> &silent);
    // The run is over (not sent after a cancel).
    void finished();
    // The probes of a run at once have all ended, or the run is to stop.
    void batchEnded(QPrivateSignal);

private:
    struct Batch;
    void runInTurn();
    void runAtOnce();
    void runLive();
    // Runs the event loop until the batch is over, ABORT or closing; true
    // when every probe ended.
    bool waitForBatch();
    void endBatch();
    void scriptAnswered(int job, const QByteArray &text);
    void serverAnswered(int target, const LiveServer &server);
    void serverSilent(int target, const StatusTarget &server);
    void settleJob(int job);

    ServerTable &m_table;
    PingProbe &m_probe;
    ScriptPool &m_pool;
    EventPump &m_pump;
    StatusQuery m_query;
    StatusStore m_answers;          // of the run over UDP under way
    QList<Endpoint> m_silent;       // the same
    std::unique_ptr<Batch> m_batch; // the run at once under way
    Selection m_selection;
    QList<int> m_indexes; // the records of the run under way
    bool m_atOnce = false;
    bool m_live = false;
    bool m_active = false;
    bool m_abortRequested = false;
    bool m_cancelled = false;
    int m_pingIndex = 0;
};
