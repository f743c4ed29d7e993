#pragma once

#include "live/mastersetting.h"
#include "live/querypacing.h"
#include "live/statusquery.h"
#include "serverlist/serverrecord.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class DatagramSocket;
class HostLookup;

// Asks masters for their server lists, all at once from one non-blocking
// UDP socket. Master names are looked up on the event loop (HostLookup);
// a look-up of a run that has been cancelled is abandoned. A master is asked
// up to pacing().tries times, pacing().tryTimeoutMs apart, until it
// answers; its list may come in several replies, read until none has come
// for settleMs. Only replies from the master's own address and port count.
// Servers are reported once, however many masters list them, and at most
// maxServers of them; further ones are counted in leftOut(). A server in a
// local range that its master is not in (see mayAskListed) is never
// reported; refused() counts such entries.
class MasterQuery : public QObject
{
    Q_OBJECT
public:
    explicit MasterQuery(QObject *parent = nullptr);
    ~MasterQuery() override;

    void setPacing(const QueryPacing &pacing) { m_pacing = pacing; }
    void setSettleMs(int ms) { m_settleMs = ms; }
    void setMaxServers(int max) { m_maxServers = max; }

    void start(const QList<MasterEntry> &masters);
    // Stops at once: no further query, look-up result or signal.
    void cancel();

    bool isRunning() const { return m_running; }
    int answeredCount() const;
    qsizetype leftOut() const { return m_leftOut; }
    qsizetype refused() const { return m_refused; }

    inline static constexpr int kDefaultSettleMs = 250;

signals:
    // Servers not listed before, in the order of the reply.
    void listed(const QList<StatusTarget> &servers);
    // Every master has answered, failed or used its tries.
    void finished();

private:
    struct Master
    {
        MasterEntry entry;
        Endpoint address;
        enum State
        {
            Resolving,
            Asking,
            Done
        } state = Resolving;
        int tries = 0;
        qint64 sentNs = 0;
        qint64 lastReplyNs = 0;
        bool answered = false;
        HostLookup *lookup = nullptr; // while its name is looked up
    };

    void lookUp(int index);
    void resolved(quint64 run, int index, const QList<quint32> &addresses);
    void ask(int index);
    void pump();
    void readReplies();
    void take(Master &master, const QByteArray &datagram, qint64 now);
    qint64 dueNs(const Master &master) const;

    QueryPacing m_pacing;
    int m_settleMs = kDefaultSettleMs;
    int m_maxServers = kMaxServers;
    QPointer<DatagramSocket> m_socket;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QList<Master> m_masters;
    QSet<Endpoint> m_seen;
    qsizetype m_leftOut = 0;
    qsizetype m_refused = 0;
    quint64 m_run = 0;
    bool m_running = false;
};
