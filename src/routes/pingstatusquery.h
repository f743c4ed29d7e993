#pragma once

#include "live/querypacing.h"
#include "routes/pingstatus.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class DatagramSocket;

// Asks QuakeWorld proxies for their pings, from one non-blocking UDP
// socket on the event loop, as the game clients do: at most
// pacing().queriesPerSecond queries a second, each proxy up to
// pacing().tries times, each try waiting pacing().tryTimeoutMs. A reply
// from an address not asked, or one that is no pingstatus reply, is
// ignored.
class PingStatusQuery : public QObject
{
    Q_OBJECT
public:
    static constexpr QueryPacing kDefaultPacing{3, 1000, 10};

    explicit PingStatusQuery(QObject *parent = nullptr);
    ~PingStatusQuery() override;

    void setPacing(const QueryPacing &pacing);
    // Asks these proxies (one listed twice is asked once); finished() once
    // every one has answered or used its tries.
    void start(const QList<Endpoint> &proxies);
    // Stops at once: no further query, answer or signal.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    // roundTripMs: from the last try sent to the moment this answer
    // reached the socket, rounded up.
    void reported(const Endpoint &proxy, const QList<ProxyPing> &pings, int roundTripMs);
    void silent(const Endpoint &proxy);
    void finished();

private:
    struct Asked
    {
        Endpoint proxy;
        int tries = 0;
        qint64 sentNs = 0;
        bool done = false;
    };

    void pump();
    void readReplies();
    void settle(int index);
    qint64 tryTimeoutNs() const { return qint64(m_pacing.tryTimeoutMs) * 1000000; }

    QueryPacing m_pacing = kDefaultPacing;
    QPointer<DatagramSocket> m_socket;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QList<Asked> m_asked;
    QHash<Endpoint, int> m_index;
    qint64 m_nextSendNs = 0;
    int m_open = 0;
    quint64 m_run = 0; // changes on every start and cancel
    bool m_running = false;
};
