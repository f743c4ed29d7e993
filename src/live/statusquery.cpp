#include "live/statusquery.h"

#include "live/statusprotocol.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <limits>

namespace {

// After a pause, this many queries may go out at once to catch up.
constexpr qint64 kBurst = 4;
constexpr int kReceiveBuffer = 1 << 20;

int roundUpMs(qint64 ns)
{
    return int((qMax<qint64>(ns, 0) + 999999) / 1000000);
}

} // namespace

StatusQuery::StatusQuery(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &StatusQuery::pump);
    m_clock.start();
}

StatusQuery::~StatusQuery()
{
    cancel();
}

void StatusQuery::setPacing(const QueryPacing &pacing)
{
    m_pacing = pacing;
    m_pacing.tries = qMax(1, pacing.tries);
    m_pacing.tryTimeoutMs = qMax(1, pacing.tryTimeoutMs);
    m_pacing.queriesPerSecond = qMax(1, pacing.queriesPerSecond);
}

void StatusQuery::start(const QList<StatusTarget> &targets)
{
    cancel();
    add(targets);
    endOfList();
}

void StatusQuery::begin()
{
    cancel();
    m_running = true;
    m_socket = new QUdpSocket(this);
    m_socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBuffer);
    connect(m_socket, &QUdpSocket::readyRead, this, &StatusQuery::readReplies);
}

void StatusQuery::add(const QList<StatusTarget> &targets)
{
    if (!m_running)
        begin();
    for (const StatusTarget &t : targets) {
        if (m_index.contains(t.address))
            continue;
        m_index.insert(t.address, int(m_targets.size()));
        m_fresh.push_back(int(m_targets.size()));
        Target target;
        target.target = t;
        m_targets.append(target);
        ++m_open;
    }
    // Queries go out from the event loop, never inside the caller.
    m_timer.start(0);
}

void StatusQuery::endOfList()
{
    if (!m_running)
        begin();
    m_endOfList = true;
    m_timer.start(0);
}

void StatusQuery::cancel()
{
    ++m_run;
    m_running = false;
    m_endOfList = false;
    m_timer.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->close();
        m_socket->deleteLater();
    }
    m_targets.clear();
    m_index.clear();
    m_fresh.clear();
    m_inFlight.clear();
    m_open = 0;
}

void StatusQuery::pump()
{
    const quint64 run = m_run;
    const qint64 now = m_clock.nsecsElapsed();
    if (!resendOrGiveUp(now) || run != m_run)
        return;
    while (!m_fresh.empty() && maySend(now)) {
        const int index = m_fresh.front();
        m_fresh.pop_front();
        send(index, now);
    }
    finishIfDone();
    if (run == m_run && m_running)
        schedule(now);
}

// Servers whose try has run out are asked again, or given up once their
// tries are used. False when a slot stopped the run.
bool StatusQuery::resendOrGiveUp(qint64 now)
{
    const quint64 run = m_run;
    while (const Sent *head = firstInFlight()) {
        const Sent sent = *head;
        const Target &t = m_targets.at(sent.index);
        if (now < sent.sentNs + tryTimeoutNs())
            break;
        if (t.tries < m_pacing.tries) {
            if (!maySend(now))
                break;
            m_inFlight.pop_front();
            send(sent.index, now);
            continue;
        }
        m_inFlight.pop_front();
        const StatusTarget target = t.target;
        close(sent.index);
        emit silent(sent.index, target);
        if (run != m_run)
            return false;
    }
    return true;
}

// The oldest query still waiting for its answer; queries since answered or
// sent again are dropped on the way.
const StatusQuery::Sent *StatusQuery::firstInFlight()
{
    while (!m_inFlight.empty()) {
        const Sent &sent = m_inFlight.front();
        const Target &t = m_targets.at(sent.index);
        if (t.open && t.sentNs == sent.sentNs)
            return &sent;
        m_inFlight.pop_front();
    }
    return nullptr;
}

void StatusQuery::send(int index, qint64 now)
{
    Target &t = m_targets[index];
    const QByteArray query = t.target.protocol == Protocol::QuakeWorld
                                 ? StatusProtocol::quakeWorldQuery()
                                 : StatusProtocol::netQuakeQuery();
    m_socket->writeDatagram(query, QHostAddress(t.target.address.ip), t.target.address.port);
    ++t.tries;
    t.sentNs = now;
    m_inFlight.push_back({index, now});
    const qint64 interval = 1000000000 / m_pacing.queriesPerSecond;
    m_nextSendNs = qMax(m_nextSendNs + interval, now - kBurst * interval);
}

void StatusQuery::schedule(qint64 now)
{
    qint64 next = std::numeric_limits<qint64>::max();
    if (!m_fresh.empty())
        next = m_nextSendNs;
    if (const Sent *head = firstInFlight()) {
        qint64 due = head->sentNs + tryTimeoutNs();
        if (m_targets.at(head->index).tries < m_pacing.tries)
            due = qMax(due, m_nextSendNs);
        next = qMin(next, due);
    }
    if (next == std::numeric_limits<qint64>::max())
        return;
    m_timer.start(roundUpMs(next - now));
}

void StatusQuery::readReplies()
{
    const quint64 run = m_run;
    while (run == m_run && m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const qint64 now = m_clock.nsecsElapsed();
        bool ipv4 = false;
        const Endpoint from{datagram.senderAddress().toIPv4Address(&ipv4),
                            quint16(datagram.senderPort())};
        const auto it = m_index.constFind(from);
        if (!ipv4 || it == m_index.constEnd() || !m_targets.at(*it).open)
            continue;
        const int index = *it;
        const Target &t = m_targets.at(index);
        const std::optional<ServerStatus> status =
            t.target.protocol == Protocol::QuakeWorld
                ? StatusProtocol::parseQuakeWorldReply(datagram.data())
                : StatusProtocol::parseNetQuakeReply(datagram.data());
        if (!status)
            continue;
        const LiveServer server{from, t.target.protocol, *status, roundUpMs(now - t.sentNs)};
        close(index);
        emit answered(index, server);
    }
    if (run == m_run)
        finishIfDone();
}

void StatusQuery::close(int index)
{
    m_targets[index].open = false;
    --m_open;
}

void StatusQuery::finishIfDone()
{
    if (!m_running || !m_endOfList || m_open > 0)
        return;
    cancel();
    emit finished();
}
