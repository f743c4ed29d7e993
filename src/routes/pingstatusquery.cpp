/*
 * Queries many proxies through one UDP socket with paced sends and retries. pump() sends, retries
 * and gives up on the timer, while readReplies() takes answers as they arrive; both close a proxy
 * through settle(), and m_open reaching 0 ends the run. Receivers may cancel or restart from any
 * signal, so both loops compare m_run with the value they began with before touching shared state
 * again.
 */
#include "routes/pingstatusquery.h"

#include "net/datagramsocket.h"

#include <limits>

namespace {
int roundUpMs(qint64 ns)
{
    // 1 ns becomes 1 ms and 1000001 ns becomes 2 ms, so a timer set from this does not aim short
    // of the due time. Negative spans count as 0.
    return int((qMax<qint64>(ns, 0) + 999999) / 1000000);
}
} // namespace

PingStatusQuery::PingStatusQuery(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PingStatusQuery::pump);
    m_clock.start();
}

PingStatusQuery::~PingStatusQuery()
{
    cancel();
}

void PingStatusQuery::setPacing(const QueryPacing &pacing)
{
    // At least 1 each: pump() divides by queriesPerSecond, and a proxy needs one try before it can
    // be called silent.
    m_pacing.tries = qMax(1, pacing.tries);
    m_pacing.tryTimeoutMs = qMax(1, pacing.tryTimeoutMs);
    m_pacing.queriesPerSecond = qMax(1, pacing.queriesPerSecond);
}

void PingStatusQuery::start(const QList<Endpoint> &proxies)
{
    cancel();
    m_running = true;
    m_socket = new DatagramSocket(this);
    connect(m_socket, &DatagramSocket::readyRead, this, &PingStatusQuery::readReplies);
    for (const Endpoint &proxy : proxies) {
        if (m_index.contains(proxy))
            continue;
        // Entries stay in place until cancel() clears both containers, so the stored positions
        // remain valid for the run.
        m_index.insert(proxy, int(m_asked.size()));
        m_asked.append({proxy});
        ++m_open;
    }
    m_nextSendNs = m_clock.nsecsElapsed();
    // Queries go out from the event loop, never inside the caller.
    m_timer.start(0);
}

void PingStatusQuery::cancel()
{
    ++m_run;
    m_running = false;
    m_timer.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->close();
        m_socket->deleteLater();
    }
    m_asked.clear();
    m_index.clear();
    m_open = 0;
}

// Sends what is due at the pace allowed, gives up on proxies whose last
// try ran out, and sleeps until the next of these falls due.
void PingStatusQuery::pump()
{
    const quint64 run = m_run;
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 interval = 1000000000 / m_pacing.queriesPerSecond;
    qint64 next = std::numeric_limits<qint64>::max();
    for (int i = 0; i < m_asked.size() && run == m_run; ++i) {
        Asked &a = m_asked[i];
        if (a.done)
            continue;
        // Applies to the last try too, so a proxy gets its full time-out before it is reported
        // silent.
        if (a.tries > 0 && now < a.sentNs + tryTimeoutNs()) {
            next = qMin(next, a.sentNs + tryTimeoutNs()); // waiting for its answer
        } else if (a.tries >= m_pacing.tries) {
            // Copied because a receiver of silent() may cancel, which clears m_asked and leaves
            // the reference a dangling.
            const Endpoint proxy = a.proxy;
            settle(i);
            emit silent(proxy);
        } else if (now >= m_nextSendNs) {
            m_socket->send(PingStatus::query(), a.proxy.ip, a.proxy.port);
            ++a.tries;
            a.sentNs = now;
            // Small delays keep the schedule and long ones build up no burst. At an interval of
            // 100 ms, a send due at 200 but made at 230 sets the next to 300; one made at 550 sets
            // it to 550, allowing a single query to catch up.
            m_nextSendNs = qMax(m_nextSendNs, now - interval) + interval;
            next = qMin(next, a.sentNs + tryTimeoutNs());
        } else {
            next = qMin(next, m_nextSendNs); // its turn to be sent comes later
        }
    }
    if (run != m_run)
        return;
    // Also how an empty list ends: the first pump() finds nothing open and emits finished().
    if (m_open == 0) {
        cancel();
        emit finished();
    } else if (next != std::numeric_limits<qint64>::max()) {
        m_timer.start(roundUpMs(next - now));
    }
}

void PingStatusQuery::readReplies()
{
    const quint64 run = m_run;
    while (run == m_run && m_socket) {
        const std::optional<ReceivedDatagram> datagram = m_socket->receive();
        if (!datagram)
            break;
        // The time the datagram waited to be read is taken off, so a busy event loop does not
        // lengthen the ping.
        const qint64 arrived = m_clock.nsecsElapsed() - datagram->waitedNs;
        const Endpoint from{datagram->senderIp, datagram->senderPort};
        const auto it = m_index.constFind(from);
        if (it == m_index.constEnd() || m_asked.at(*it).done)
            continue;
        const std::optional<QList<ProxyPing>> pings = PingStatus::parseReply(datagram->data);
        // An unreadable datagram does not settle the proxy; its current try keeps running.
        if (!pings)
            continue;
        const int index = *it;
        const int roundTrip = roundUpMs(arrived - m_asked.at(index).sentNs);
        // Settled before the signal, so further replies from this proxy are ignored.
        settle(index);
        emit reported(from, *pings, roundTrip);
    }
    if (run == m_run && m_running && m_open == 0) {
        // The state is cleared first, so a receiver of finished() can call start() again.
        cancel();
        emit finished();
    }
}

void PingStatusQuery::settle(int index)
{
    if (m_asked[index].done)
        return;
    m_asked[index].done = true;
    --m_open;
}
