/*
 * Asks several masters over one socket and passes on each newly listed server once per run. A
 * master goes from Resolving, skipped for a literal IPv4 address, to Asking and then Done. pump()
 * drives this: it compares the clock with dueNs(), asks or closes masters, and sets the one timer
 * to the earliest due time. Replies and lookups record their result and call pump() again.
 * cancel() raises m_run, by which callbacks and loops of an older run see that they are stale.
 */
#include "live/masterquery.h"

#include "live/masterprotocol.h"
#include "net/datagramsocket.h"
#include "net/hostlookup.h"

#include <limits>

MasterQuery::MasterQuery(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MasterQuery::pump);
    m_clock.start();
}

MasterQuery::~MasterQuery()
{
    cancel();
}

int MasterQuery::answeredCount() const
{
    // cancel() leaves the answered marks in place, so the count still holds when finished() is
    // emitted; start() clears them.
    return int(std::count_if(m_masters.cbegin(), m_masters.cend(),
                             [](const Master &m) { return m.answered; }));
}

void MasterQuery::start(const QList<MasterEntry> &masters)
{
    // Comes before the clearing, because cancel() finds the pending lookups through the old
    // m_masters.
    cancel();
    m_masters.clear();
    m_seen.clear();
    m_leftOut = 0;
    m_refused = 0;
    m_running = true;
    m_socket = new DatagramSocket(this);
    m_socket->setReceiveBufferSize(1 << 20);
    connect(m_socket, &DatagramSocket::readyRead, this, &MasterQuery::readReplies);
    for (const MasterEntry &entry : masters) {
        Master master;
        master.entry = entry;
        m_masters.append(master);
        if (const std::optional<quint32> literal = HostLookup::ipv4Literal(entry.host)) {
            m_masters.back().address = Endpoint{*literal, entry.port};
            m_masters.back().state = Master::Asking;
        } else {
            lookUp(int(m_masters.size()) - 1);
        }
    }
    // Queries go out from the event loop, never inside the caller.
    m_timer.start(0);
}

void MasterQuery::lookUp(int index)
{
    // The callback keeps a run number and an index, not a reference: start() may still append to
    // m_masters, which can move its elements.
    const quint64 run = m_run;
    auto *lookup = new HostLookup(this);
    connect(
        lookup, &HostLookup::finished, this,
        [this, run, index](const QList<quint32> &addresses) { resolved(run, index, addresses); });
    m_masters[index].lookup = lookup;
    lookup->lookUp(m_masters.at(index).entry.host);
}

void MasterQuery::cancel()
{
    ++m_run;
    for (Master &m : m_masters) {
        if (m.lookup) {
            m.lookup->abandon();
            m.lookup->deleteLater();
            m.lookup = nullptr;
        }
        m.state = Master::Done;
    }
    m_running = false;
    m_timer.stop();
    if (m_socket) {
        // cancel() may be called from a listed() slot, inside this socket's own readyRead; hence
        // the disconnect now and the deletion later.
        m_socket->disconnect(this);
        m_socket->close();
        m_socket->deleteLater();
    }
}

void MasterQuery::resolved(quint64 run, int index, const QList<quint32> &addresses)
{
    // The run is tested first, since an old index may lie outside the new m_masters.
    if (run != m_run || m_masters.at(index).state != Master::Resolving)
        return;
    Master &m = m_masters[index];
    m.lookup->deleteLater();
    m.lookup = nullptr;
    m.state = addresses.isEmpty() ? Master::Done : Master::Asking;
    if (!addresses.isEmpty())
        m.address = Endpoint{addresses.first(), m.entry.port};
    pump();
}

void MasterQuery::ask(int index)
{
    Master &m = m_masters[index];
    const QByteArray query = m.entry.protocol == Protocol::QuakeWorld
                                 ? MasterProtocol::quakeWorldQuery()
                                 : MasterProtocol::dpMasterQuery();
    m_socket->send(query, m.address.ip, m.address.port);
    ++m.tries;
    m.sentNs = m_clock.nsecsElapsed();
}

// When a master asked last needs attention: its next try, the end of its
// last try, or the end of its reply's settling time.
qint64 MasterQuery::dueNs(const Master &m) const
{
    // Each valid reply moves the end: with a settling time of 300 ms, replies at 1000 and 1200 ms
    // close the master at 1500 ms.
    if (m.answered)
        return m.lastReplyNs + qint64(m_settleMs) * 1000000;
    // Time 0 has always passed, so the next pump() sends the first query.
    if (m.tries == 0)
        return 0;
    return m.sentNs + qint64(m_pacing.tryTimeoutMs) * 1000000;
}

void MasterQuery::pump()
{
    if (!m_running)
        return;
    const qint64 now = m_clock.nsecsElapsed();
    qint64 next = std::numeric_limits<qint64>::max();
    bool open = false;
    for (int i = 0; i < m_masters.size(); ++i) {
        Master &m = m_masters[i];
        if (m.state == Master::Resolving)
            open = true;
        if (m.state != Master::Asking)
            continue;
        // The last try gets its full timeout too: with 2 tries of 500 ms, queries go out at 0 and
        // 500 ms and the master is closed at 1000 ms.
        if (now >= dueNs(m)) {
            if (m.answered || m.tries >= m_pacing.tries) {
                m.state = Master::Done;
                continue;
            }
            ask(i);
        }
        open = true;
        next = qMin(next, dueNs(m));
    }
    // As the run is cancelled before finished(), a slot may start a new one.
    if (!open) {
        cancel();
        emit finished();
        return;
    }
    // Without a due time only lookups are open, and resolved() pumps by itself. Otherwise the wait
    // is rounded up: 1.2 ms becomes 2 ms, as waking early would find nothing due.
    if (next != std::numeric_limits<qint64>::max())
        m_timer.start(int((qMax<qint64>(next - now, 0) + 999999) / 1000000));
}

void MasterQuery::readReplies()
{
    const quint64 run = m_run;
    // A listed() slot may cancel or restart the query during take(), so the run is tested again
    // before each datagram and each master.
    while (run == m_run && m_socket) {
        const std::optional<ReceivedDatagram> datagram = m_socket->receive();
        if (!datagram)
            break;
        const Endpoint from{datagram->senderIp, datagram->senderPort};
        // One address may serve both kinds of master: each reads its own.
        for (int i = 0; i < m_masters.size() && run == m_run; ++i) {
            if (m_masters.at(i).state == Master::Asking && m_masters.at(i).address == from)
                take(m_masters[i], datagram->data, m_clock.nsecsElapsed());
        }
    }
    if (run == m_run)
        pump();
}

void MasterQuery::take(Master &master, const QByteArray &datagram, qint64 now)
{
    const MasterProtocol::Reply reply = master.entry.protocol == Protocol::QuakeWorld
                                            ? MasterProtocol::parseQuakeWorldReply(datagram)
                                            : MasterProtocol::parseDpMasterReply(datagram);
    if (!reply.valid)
        return;
    // A valid reply with no servers also counts as an answer and stops further tries.
    master.answered = true;
    master.lastReplyNs = now;
    const Protocol protocol = master.entry.protocol;
    QList<StatusTarget> fresh;
    for (const Endpoint &e : reply.servers) {
        // Tested before m_seen, so a refused server isn't marked as seen and a master in its own
        // range can still list it.
        if (!mayAskListed(e, master.address)) {
            ++m_refused;
            continue;
        }
        if (m_seen.contains(e))
            continue;
        // The limit is for all masters together, in order of arrival.
        if (m_seen.size() >= m_maxServers) {
            ++m_leftOut;
            continue;
        }
        m_seen.insert(e);
        fresh.append(StatusTarget{e, protocol, protocol == Protocol::NetQuake});
    }
    // Emitted last: a slot may restart the query, which clears m_masters and leaves the master
    // reference dangling.
    if (!fresh.isEmpty())
        emit listed(fresh);
}
