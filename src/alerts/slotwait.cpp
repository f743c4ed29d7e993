/*
 * Asks one server for its status over and over and compares each reply with the seat wanted. A
 * repeating timer calls ask(), whose finished query leads to answered(); a single-shot timer ends
 * the wait with expired(). Both endings call cancel() before they emit, so a slot may start a new
 * wait at once.
 */
#include "alerts/slotwait.h"

using namespace Qt::Literals::StringLiterals;

SlotWait::SlotWait(QObject *parent) : QObject(parent)
{
    m_poll.setInterval(kPollMs);
    m_limit.setInterval(kLimitMs);
    m_limit.setSingleShot(true);
    connect(&m_poll, &QTimer::timeout, this, &SlotWait::ask);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        // Copied first: a slot of expired() may call start(), which overwrites m_request.
        const Request request = m_request;
        cancel();
        emit expired(request);
    });
}

SlotWait::~SlotWait() = default;

void SlotWait::setTimings(int pollMs, int limitMs, int tryTimeoutMs)
{
    m_poll.setInterval(pollMs);
    m_limit.setInterval(limitMs);
    m_tryTimeoutMs = tryTimeoutMs;
}

void SlotWait::start(const Request &request)
{
    cancel();
    m_request = request;
    m_waiting = true;
    m_poll.start();
    m_limit.start();
    emit progressed(progressText({}));
    ask();
}

void SlotWait::cancel()
{
    m_waiting = false;
    m_poll.stop();
    m_limit.stop();
    // Its end may be what is being told right now.
    if (m_query) {
        m_query->cancel();
        m_query.release()->deleteLater();
    }
}

void SlotWait::ask()
{
    // A tick that finds the last query still running is skipped, so queries never overlap.
    if (!m_waiting || (m_query && m_query->isRunning()))
        return;
    if (m_query)
        m_query.release()->deleteLater();
    // Emptied so that an earlier reply cannot pass for this one: answered() reads an empty
    // m_summary as no answer.
    m_store.clear();
    m_summary.reset();
    m_query = std::make_unique<StatusQuery>();
    m_query->setPacing({1, m_tryTimeoutMs, QueryPacing{}.queriesPerSecond});
    m_query->setStore(&m_store);
    connect(m_query.get(), &StatusQuery::answered, this,
            [this](int, const LiveServer &server) { m_summary = server.status; });
    connect(m_query.get(), &StatusQuery::finished, this, [this] { answered(); });
    m_query->start({m_request.target});
}

// The players' count is the summary's (every kind of server tells it);
// the spectators' is the full status's.
Scoreboard::Facts SlotWait::countsNow() const
{
    Scoreboard::Facts f;
    if (const std::optional<ServerDetails> details = m_store.details(m_request.target.address))
        f = Scoreboard::facts(*details);
    // Needs m_summary to be set, which answered() checks before it calls.
    f.players = m_summary->players;
    f.maxPlayers = m_summary->maxPlayers;
    return f;
}

void SlotWait::answered()
{
    if (!m_waiting)
        return;
    if (!m_summary) {
        emit progressed(progressText(tr("no answer")));
        return;
    }
    const Scoreboard::Facts f = countsNow();
    // When m_mayJoin refuses, the wait stays on and a later tick asks again.
    if (!OpenSlots::isFull(f, m_request.seat()) && (!m_mayJoin || m_mayJoin())) {
        const Request request = m_request;
        // Bit 0 is the player password, bit 1 the spectator one; both together give 3.
        const int needPass = (f.playerPassword ? 1 : 0) | (f.spectatorPassword ? 2 : 0);
        cancel();
        emit slotFree(request, needPass);
        return;
    }
    emit progressed(
        progressText(m_request.seat() == OpenSlots::Seat::Player
                         ? tr("%1 of %2 playing").arg(f.players).arg(f.maxPlayers)
                         : tr("%1 of %2 watching").arg(f.spectators).arg(f.maxSpectators)));
}

QString SlotWait::progressText(const QString &counts) const
{
    // One arg() call fills both places, so a "%2" inside the server name stays as it is.
    const QString text =
        counts.isEmpty()
            ? tr("Waiting for a free slot on %1.").arg(m_request.serverName)
            : tr("Waiting for a free slot on %1: %2.").arg(m_request.serverName, counts);
    return text + u' ' + tr("Escape or ABORT stops waiting.");
}
