#pragma once

#include "join/joinkind.h"
#include "live/statusquery.h"
#include "status/openslots.h"
#include "status/scoreboard.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

// Waiting for a free slot on a full server: the server is asked every
// pollMs (one status query, one try), and the moment a place of the
// kind wanted is free the wait ends with slotFree(). One wait at a time:
// a new one ends the one before. It ends by itself after limitMs.
class SlotWait : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QString address;    // as the list holds it; what is joined
        QString serverName; // readable
        StatusTarget target;
        JoinKind kind = JoinKind::Play; // to play, or to watch (a spectator's slot)
        bool remember = true;           // the join goes onto the recent list

        OpenSlots::Seat seat() const
        {
            return kind == JoinKind::Play ? OpenSlots::Seat::Player : OpenSlots::Seat::Spectator;
        }
    };

    explicit SlotWait(QObject *parent = nullptr);
    ~SlotWait() override;

    // Starts waiting (asking at once), ending any wait under way.
    void start(const Request &request);
    // Ends the wait without a word.
    void cancel();
    bool isWaiting() const { return m_waiting; }
    const Request &request() const { return m_request; }

    // A free slot is taken only while mayJoin() says yes; else the wait
    // goes on.
    void setMayJoin(std::function<bool()> mayJoin) { m_mayJoin = std::move(mayJoin); }
    void setTimings(int pollMs, int limitMs, int tryTimeoutMs);

    inline static constexpr int kPollMs = 2000;
    inline static constexpr int kLimitMs = 30 * 60 * 1000;

signals:
    // How the wait stands, for the status bar.
    void progressed(const QString &text);
    // The wait has ended: a place is free. needPass: the server's
    // needpass bits as it answered.
    void slotFree(const SlotWait::Request &request, int needPass);
    // The wait has ended by itself, after limitMs.
    void expired(const SlotWait::Request &request);

private:
    void ask();
    void answered();
    Scoreboard::Facts countsNow() const;
    QString progressText(const QString &counts) const;

    Request m_request;
    bool m_waiting = false;
    std::function<bool()> m_mayJoin;
    QTimer m_poll;
    QTimer m_limit;
    int m_tryTimeoutMs = 1500;
    std::unique_ptr<StatusQuery> m_query;
    StatusStore m_store;
    std::optional<ServerStatus> m_summary; // of the last ask, when it was answered
};
