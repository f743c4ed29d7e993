/*
 * Runs the rounds of asks for an AlertList and reports the results as signals. A timer tick or a
 * new alert calls askNow, which notes the servers, starts one StatusQuery and collects answers in
 * m_store and m_answered; when the query finishes, takeRound hands out answers and silences.
 * Answers from elsewhere enter through takeAnswer and share the same memories.
 */
#include "alerts/alertwatch.h"

#include "qtv/watchchoices.h"

AlertWatch::AlertWatch(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &AlertWatch::askNow);
}

AlertWatch::~AlertWatch() = default;

// Clearing drops every memory and silence count, so call it only when the set has really changed.
// It does not ask at once; the timer brings the first round.
void AlertWatch::setAlerts(const QList<Alert> &alerts)
{
    m_list.clear();
    for (const Alert &alert : alerts)
        m_list.add(alert);
    followList();
    emit changed();
}

AlertList::Added AlertWatch::add(const Alert &alert)
{
    const AlertList::Added added = m_list.add(alert);
    if (added == AlertList::Added::Added) {
        followList();
        emit changed();
        // If a round is already under way this returns without asking, and the new server waits
        // for a later tick.
        askNow();
    }
    return added;
}

void AlertWatch::remove(const Alert &alert)
{
    if (!m_list.remove(alert))
        return;
    followList();
    emit changed();
}

// The timer runs while there is something to ask.
void AlertWatch::followList()
{
    // A timer that already runs is left alone, because starting it again would put off the next
    // round.
    if (m_list.isEmpty())
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void AlertWatch::askNow()
{
    if (m_list.isEmpty() || isAsking() || (m_mayAsk && !m_mayAsk()))
        return;
    // A fixed copy for the whole round: alerts may come and go before takeRound reads it.
    m_asked = m_list.servers();
    m_answered.clear();
    m_store.clear();
    QList<StatusTarget> targets;
    for (const Endpoint &server : std::as_const(m_asked))
        targets.append({server, Protocol::QuakeWorld, false});
    // The last round's query may be the one whose end is being told.
    if (m_query)
        m_query.release()->deleteLater();
    m_query = std::make_unique<StatusQuery>();
    m_query->setPacing({1, m_tryTimeoutMs, QueryPacing{}.queriesPerSecond});
    m_query->setStore(&m_store);
    connect(m_query.get(), &StatusQuery::answered, this,
            [this](int, const LiveServer &server) { m_answered.append(server.address); });
    connect(m_query.get(), &StatusQuery::finished, this, &AlertWatch::takeRound);
    m_query->start(targets);
}

void AlertWatch::takeAnswer(const Endpoint &server, const ServerDetails &details)
{
    // An answer taken here also clears the server's silent tries, even when it came from outside a
    // round. The first stream found becomes the watch target; with none the target is empty.
    for (const AlertList::Spoken &s : m_list.answered(server, details, m_friends)) {
        const QList<WatchChoices::Choice> streams =
            WatchChoices::of(&details, QString::fromLatin1(s.alert.address), false);
        emit spoke(s.alert, s.text, streams.isEmpty() ? QString() : streams.first().target);
    }
}

void AlertWatch::takeRound()
{
    // What is told may start the next round: the answers are read first.
    QList<std::pair<Endpoint, std::optional<ServerDetails>>> results;
    // A server that did not answer gets nullopt here, which the loop below counts as a silence.
    for (const Endpoint &server : std::as_const(m_asked))
        results.append(
            {server, m_answered.contains(server) ? m_store.details(server) : std::nullopt});
    bool listChanged = false;
    for (const auto &[server, details] : results) {
        if (details) {
            takeAnswer(server, *details);
            continue;
        }
        for (const Alert &alert : m_list.silent(server)) {
            listChanged = true;
            emit ended(alert);
        }
    }
    // However many alerts ended, changed is emitted once, after the ended signals. roundEnded
    // comes last, so that listeners can close their counts for the round.
    if (listChanged) {
        followList();
        emit changed();
    }
    emit roundEnded();
}
