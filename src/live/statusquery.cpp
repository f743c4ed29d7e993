#include "live/statusquery.h"

#include "live/statusprotocol.h"
#include "net/datagramsocket.h"
#include "status/detailsparsers.h"

#include <limits>
#include <utility>

namespace {

// After a pause, this many queries may go out at once to catch up.
constexpr qint64 kBurst = 4;
constexpr int kReceiveBuffer = 1 << 20;

// A part of a millisecond counts as a whole one, so 1.2 ms gives 2 and a timer is not set short of
// its time; a negative span gives 0.
int roundUpMs(qint64 ns)
{
    return int((qMax<qint64>(ns, 0) + 999999) / 1000000);
}

} // namespace

std::optional<StatusTarget> statusTargetOf(const RecordView &record, bool fromMasters)
{
    const std::optional<Endpoint> at = listedEndpoint(record.address);
    if (!at)
        return std::nullopt;
    const bool netQuake = record.location == protocolName(Protocol::NetQuake);
    return StatusTarget{*at, netQuake ? Protocol::NetQuake : Protocol::QuakeWorld,
                        netQuake && fromMasters};
}

StatusQuery::StatusQuery(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &StatusQuery::pump);
    m_clock.start();
    DatagramSocket::turnOnReceiveTimes();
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
    // This holds with no targets too: add() has begun a run, and finished() then comes from the
    // event loop, not from within this call.
    endOfList();
}

void StatusQuery::begin()
{
    cancel();
    m_running = true;
    m_socket = new DatagramSocket(this);
    m_socket->setReceiveBufferSize(kReceiveBuffer);
    connect(m_socket, &DatagramSocket::readyRead, this, &StatusQuery::readReplies);
}

void StatusQuery::add(const QList<StatusTarget> &targets)
{
    if (!m_running)
        begin();
    for (const StatusTarget &t : targets) {
        // Only the address counts, since replies are matched by it; a second entry with another
        // protocol is dropped.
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
    // A run's bookkeeping goes with its memory (a cleared container keeps
    // it).
    m_targets = {};
    m_index = {};
    m_fresh = decltype(m_fresh)();
    m_inFlight = decltype(m_inFlight)();
    m_extras = decltype(m_extras)();
    m_collecting = {};
    m_open = 0;
}

void StatusQuery::pump()
{
    const quint64 run = m_run;
    // Answers that came while the window was busy are taken before any
    // server's time is up.
    readReplies();
    if (run != m_run || !m_running)
        return;
    const qint64 now = m_clock.nsecsElapsed();
    expireExtras(now);
    if (!resendOrGiveUp(now) || run != m_run)
        return;
    sendExtras(now);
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
        // The queue is in the order sent and one time-out holds for all, so nothing behind this
        // entry is due either.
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
        settle(sent.index);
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
        // A later try changes t.sentNs, so an entry with another time belongs to an earlier query.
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
                                 ? StatusProtocol::quakeWorldQuery(m_askStreams)
                                 : StatusProtocol::netQuakeQuery();
    const Endpoint to = t.target.address;
    // The round trip starts as the query leaves, however long this pump
    // has taken so far.
    const qint64 sentNs = m_clock.nsecsElapsed();
    m_socket->send(query, to.ip, to.port);
    charge(now);
    if (m_store && t.target.darkPlaces && (t.tries == 0 || t.awaitingStatus)) {
        m_socket->send(DetailsParsers::darkPlacesQuery(), to.ip, to.port);
        charge(now);
        t.awaitingStatus = true;
        t.extrasSentNs = now;
    }
    ++t.tries;
    t.previousSentNs = t.sentNs;
    t.sentNs = sentNs;
    m_inFlight.push_back({index, sentNs});
}

// Every datagram takes its share of the pace.
void StatusQuery::charge(qint64 now)
{
    const qint64 interval = 1000000000 / m_pacing.queriesPerSecond;
    m_nextSendNs = qMax(m_nextSendNs + interval, now - kBurst * interval);
}

// The player and rule queries go out in their turn, as every query does.
void StatusQuery::queueExtra(int index, const QByteArray &datagram)
{
    ++m_targets[index].queuedExtras;
    m_extras.push_back({index, datagram});
    m_extrasQueued = true;
}

void StatusQuery::sendExtras(qint64 now)
{
    while (!m_extras.empty() && maySend(now)) {
        const Extra extra = std::move(m_extras.front());
        m_extras.pop_front();
        Target &t = m_targets[extra.index];
        --t.queuedExtras;
        if (t.done)
            continue;
        m_socket->send(extra.datagram, t.target.address.ip, t.target.address.port);
        charge(now);
        t.extrasSentNs = now;
    }
}

void StatusQuery::schedule(qint64 now)
{
    qint64 next = std::numeric_limits<qint64>::max();
    if (!m_fresh.empty() || !m_extras.empty())
        next = m_nextSendNs;
    if (const Sent *head = firstInFlight()) {
        qint64 due = head->sentNs + tryTimeoutNs();
        if (m_targets.at(head->index).tries < m_pacing.tries)
            due = qMax(due, m_nextSendNs);
        next = qMin(next, due);
    }
    for (int index : std::as_const(m_collecting))
        next = qMin(next, m_targets.at(index).extrasSentNs + tryTimeoutNs());
    if (next == std::numeric_limits<qint64>::max())
        return;
    m_timer.start(roundUpMs(next - now));
}

void StatusQuery::readReplies()
{
    const quint64 run = m_run;
    m_extrasQueued = false;
    while (run == m_run && m_socket) {
        const std::optional<ReceivedDatagram> datagram = m_socket->receive();
        if (!datagram)
            break;
        // Read straight after the datagram, before the next one is looked at.
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 arrived = now - datagram->waitedNs;
        const auto it = m_index.constFind(Endpoint{datagram->senderIp, datagram->senderPort});
        if (it == m_index.constEnd() || m_targets.at(*it).done)
            continue;
        take(*it, datagram->data, {arrived, now});
    }
    if (run != m_run)
        return;
    finishIfDone();
    // Queries the answers called for wait for their turn.
    if (run == m_run && m_running && std::exchange(m_extrasQueued, false))
        schedule(m_clock.nsecsElapsed());
}

// A reply from a server still asked: its summary, or part of its full
// status.
void StatusQuery::take(int index, const QByteArray &datagram, Moment at)
{
    const qint64 now = at.readNs;
    if (takeExtra(index, datagram, now))
        return;
    Target &t = m_targets[index];
    if (!t.open)
        return;
    const bool quakeWorld = t.target.protocol == Protocol::QuakeWorld;
    const std::optional<ServerStatus> status = quakeWorld
                                                   ? StatusProtocol::parseQuakeWorldReply(datagram)
                                                   : StatusProtocol::parseNetQuakeReply(datagram);
    if (!status)
        return;
    // An answer that came before the last try went out answers the one
    // before it.
    const qint64 sent = at.arrivedNs < t.sentNs && t.tries > 1 ? t.previousSentNs : t.sentNs;
    const LiveServer server{t.target.address, t.target.protocol, *status,
                            roundUpMs(at.arrivedNs - sent)};
    if (m_store && quakeWorld)
        m_store->keepReply(t.target.address, StatusStore::Kind::QuakeWorld, datagram);
    else if (m_store && !t.target.darkPlaces)
        askNetQuakeDetails(index, status->players, now);
    close(index);
    emit answered(index, server);
}

// The getstatus reply, a player's info or a rule; false for anything else.
bool StatusQuery::takeExtra(int index, const QByteArray &datagram, qint64 now)
{
    Target &t = m_targets[index];
    const Endpoint server = t.target.address;
    using DetailsParsers::NetQuakePlayer;
    using DetailsParsers::Rule;
    if (t.awaitingStatus && DetailsParsers::parseDarkPlacesStatus(datagram)) {
        m_store->keepReply(server, StatusStore::Kind::DarkPlaces, datagram);
        t.awaitingStatus = false;
    } else if (const std::optional<NetQuakePlayer> player =
                   t.awaitingPlayers > 0 ? DetailsParsers::parseNetQuakePlayer(datagram)
                                         : std::nullopt) {
        m_store->keepNetQuakePlayer(server, *player);
        --t.awaitingPlayers;
    } else if (const std::optional<Rule> rule =
                   t.awaitingRules ? DetailsParsers::parseNetQuakeRule(datagram) : std::nullopt) {
        // The chain ends with an empty rule; a rule not kept (a repeat, or
        // no room left) ends it too, so a server cannot keep it going.
        t.awaitingRules =
            !rule->first.isEmpty() && m_store->keepNetQuakeRule(server, rule->first, rule->second);
        if (t.awaitingRules) {
            queueExtra(index, DetailsParsers::netQuakeRuleQuery(rule->first));
            t.extrasSentNs = now;
        }
    } else {
        return false;
    }
    if (!t.open && !t.collecting())
        settle(index);
    return true;
}

// After a NetQuake server's summary: the info of each occupied slot (at
// most as many as details keep) and the first rule.
void StatusQuery::askNetQuakeDetails(int index, int players, qint64 now)
{
    const int slotsAsked = qBound(0, players, DetailsLimits::kMaxClients);
    for (int slot = 0; slot < slotsAsked; ++slot)
        queueExtra(index, DetailsParsers::netQuakePlayerQuery(slot));
    queueExtra(index, DetailsParsers::netQuakeRuleQuery({}));
    Target &t = m_targets[index];
    t.awaitingPlayers = slotsAsked;
    t.awaitingRules = true;
    t.extrasSentNs = now;
}

// Servers whose full status has not come within a try's time-out of the
// last query sent for it are done with what came.
void StatusQuery::expireExtras(qint64 now)
{
    const QList<int> collecting = m_collecting;
    for (int index : collecting) {
        Target &t = m_targets[index];
        if (t.queuedExtras > 0 || now < t.extrasSentNs + tryTimeoutNs())
            continue;
        t.awaitingStatus = t.awaitingRules = false;
        t.awaitingPlayers = 0;
        settle(index);
    }
}

// The summary came, or the tries are used: the server is done unless its
// full status is still awaited.
void StatusQuery::close(int index)
{
    Target &t = m_targets[index];
    t.open = false;
    if (t.collecting())
        m_collecting.append(index);
    else
        settle(index);
}

void StatusQuery::settle(int index)
{
    Target &t = m_targets[index];
    // This check makes m_open drop once per server, however many paths lead here.
    if (t.done)
        return;
    t.done = true;
    t.open = false;
    m_collecting.removeOne(index);
    --m_open;
}

void StatusQuery::finishIfDone()
{
    if (!m_running || !m_endOfList || m_open > 0)
        return;
    // cancel() empties the list first, so count() is already 0 in a slot on finished(), and that
    // slot may start a new run.
    cancel();
    emit finished();
}
