/*
 * Runs one StatusQuery over the servers of a table and files each result under the record
 * addresses that named the server. start() groups those addresses by endpoint; a result then goes
 * through settleAll() to settle(), which counts it and reports progress. Each run ends in stop(),
 * which cuts the query off but keeps the results.
 */
#include "live/statusrefresh.h"

#include "serverlist/servertable.h"

namespace {
// Every server of a long list is first asked within this time, at no more
// than the ceiling's rate.
constexpr int kFirstQueryWindowMs = 1000;
constexpr int kMaxQueriesPerSecond = 1000;
} // namespace

StatusRefresh::StatusRefresh(QObject *parent) : QObject(parent)
{
    connect(&m_query, &StatusQuery::answered, this,
            [this](int, const LiveServer &server) { settleAll(server.address, server); });
    connect(&m_query, &StatusQuery::silent, this, [this](int, const StatusTarget &target) {
        // What it said before no longer holds.
        m_silent.append(target.address);
        settleAll(target.address, std::nullopt);
    });
    connect(&m_query, &StatusQuery::finished, this, [this] {
        // Stopped first, so a finished() handler sees no run under way and may start another.
        stop();
        emit finished(false);
    });
}

void StatusRefresh::start(const ServerTable &table, bool fromMasters)
{
    reset();
    QList<StatusTarget> targets;
    QList<QByteArray> unaskable;
    const int count = table.isLoaded() ? table.count() : 0;
    for (int i = 0; i < count; ++i) {
        const RecordView record = table.at(i);
        const QByteArray address = record.address.toByteArray();
        if (m_outcomes.contains(address))
            continue;
        m_outcomes.insert(address, std::nullopt);
        const std::optional<StatusTarget> target = statusTargetOf(record, fromMasters);
        if (!target) {
            unaskable.append(address);
            continue;
        }
        // The first record of a server decides how it is asked. Two spellings of one server make
        // one target but two entries in total().
        QList<QByteArray> &spellings = m_addressesOf[target->address];
        if (spellings.isEmpty())
            targets.append(*target);
        spellings.append(address);
    }
    // settle() ignores everything unless a run is under way. Settling waits until the table is
    // read, so total() is final: one unreadable address among three reports 1 of 3.
    m_running = true;
    for (const QByteArray &address : std::as_const(unaskable))
        settle(address, std::nullopt);
    if (targets.isEmpty()) {
        stop();
        emit finished(false);
        return;
    }
    m_query.setPacing(
        pacingToReachAll(m_pacing, targets.size(), kFirstQueryWindowMs, kMaxQueriesPerSecond));
    m_query.setStore(&m_answers);
    m_query.start(targets);
}

void StatusRefresh::abort()
{
    if (!m_running)
        return;
    stop();
    emit finished(true);
}

void StatusRefresh::reset()
{
    // Detaches the query from m_answers before that is cleared.
    stop();
    m_outcomes = {};
    m_answers.clear();
    m_silent = {};
    m_settled = m_answered = 0;
}

void StatusRefresh::stop()
{
    m_query.cancel();
    m_query.setStore(nullptr);
    // Only a run under way needs to know which record addresses a server
    // has.
    m_addressesOf = {};
    m_running = false;
}

const StatusRefresh::Outcome *StatusRefresh::outcome(const QByteArray &address) const
{
    const auto it = m_outcomes.constFind(address);
    // Points into m_outcomes, so it does not outlast the next start() or reset().
    return it != m_outcomes.constEnd() && it->has_value() ? &**it : nullptr;
}

void StatusRefresh::settleAll(const Endpoint &server, const Outcome &outcome)
{
    // A copy, because a progressed() handler may end the run and empty m_addressesOf during the
    // loop.
    const QList<QByteArray> spellings = m_addressesOf.value(server);
    for (const QByteArray &address : spellings)
        settle(address, outcome);
}

void StatusRefresh::settle(const QByteArray &address, const Outcome &outcome)
{
    // The outer optional says settled, the inner one answered; the first outcome of an address
    // stands.
    const auto it = m_outcomes.find(address);
    if (!m_running || it == m_outcomes.end() || it->has_value())
        return;
    *it = outcome;
    ++m_settled;
    if (outcome)
        ++m_answered;
    emit progressed(m_settled, total());
}
