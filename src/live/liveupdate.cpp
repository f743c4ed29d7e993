/*
 * Runs one live update: the masters' lists feed the status queries while both are still going, and
 * one finished() reports the outcome. m_listed and m_answers grow together, so a status answer's
 * index selects its server's slot. A run ends in finish(), reached from the deadline, from masters
 * that bring no servers, or from the status queries ending after the masters; cancel() ends it
 * silently.
 */
#include "live/liveupdate.h"

LiveUpdate::LiveUpdate(QObject *parent) : QObject(parent)
{
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, &LiveUpdate::finish);
    connect(&m_masters, &MasterQuery::listed, this, &LiveUpdate::addListed);
    connect(&m_masters, &MasterQuery::finished, this, &LiveUpdate::mastersFinished);
    connect(&m_status, &StatusQuery::answered, this, [this](int index, const LiveServer &s) {
        // Only the first answer for a slot counts, which keeps m_answered equal to the number of
        // filled slots.
        if (index < m_answers.size() && !m_answers.at(index)) {
            m_answers[index] = s;
            ++m_answered;
        }
    });
    connect(&m_status, &StatusQuery::finished, this, [this] {
        // While a master is still open, more servers may be listed, so the update goes on.
        if (m_mastersDone)
            finish();
    });
}

LiveUpdate::~LiveUpdate()
{
    cancel();
}

void LiveUpdate::start(const QString &masters)
{
    cancel();
    m_running = true;
    m_listed.clear();
    m_answers.clear();
    m_answered = 0;
    m_mastersDone = false;
    m_store.clear();
    const QList<MasterEntry> entries = MasterSetting::parse(masters);
    if (entries.isEmpty()) {
        // Nothing to ask: the failure comes from the event loop, like any.
        m_deadline.start(0);
        return;
    }
    m_masters.setPacing(m_options.masterPacing);
    m_masters.setSettleMs(m_options.settleMs);
    m_masters.setMaxServers(m_options.maxServers);
    m_status.setPacing(m_options.statusPacing);
    m_status.setStore(m_options.keepDetails ? &m_store : nullptr);
    m_status.setAskStreams(m_options.askStreams);
    m_deadline.start(m_options.deadlineMs);
    m_masters.start(entries);
}

void LiveUpdate::cancel()
{
    m_running = false;
    m_deadline.stop();
    m_masters.cancel();
    m_status.cancel();
}

void LiveUpdate::addListed(const QList<StatusTarget> &servers)
{
    // The slots must exist before add() below, or an early answer's index would fail the bounds
    // check and be dropped.
    m_listed += servers;
    m_answers.resize(m_listed.size());
    // Worked out again for each batch, from the whole list so far.
    m_status.setPacing(pacingToReachAll(m_options.statusPacing, m_listed.size(),
                                        m_options.firstQueryWindowMs,
                                        m_options.maxQueriesPerSecond));
    m_status.add(servers);
}

void LiveUpdate::mastersFinished()
{
    m_mastersDone = true;
    if (m_masters.answeredCount() == 0 || m_listed.isEmpty()) {
        finish();
        return;
    }
    m_status.endOfList();
}

void LiveUpdate::finish()
{
    // The deadline and the queries' end can both lead here; the first one reports.
    if (!m_running)
        return;
    LiveResult result;
    result.masterAnswered = m_masters.answeredCount() > 0;
    result.listed = int(m_listed.size());
    result.leftOut = m_masters.leftOut();
    result.servers.reserve(m_answered);
    for (const std::optional<LiveServer> &answer : std::as_const(m_answers)) {
        if (answer)
            result.servers.append(*answer);
    }
    result.details = std::exchange(m_store, {});
    if (result.masterAnswered) {
        result.list = LiveList::listFile(result.servers);
        result.heading =
            LiveList::heading(int(result.servers.size()), result.listed, QTime::currentTime());
    }
    // Cancelled before the signal: a slot may call start() at once, and a later cancel() would
    // stop that new run.
    cancel();
    emit finished(result);
}
