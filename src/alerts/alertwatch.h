#pragma once

#include "alerts/alertlist.h"
#include "live/statusquery.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

// Asks the servers of the alerts for their status every intervalMs (one
// query each, one try) and lets the alerts compare each answer with the
// one before. Nothing is asked while there are no alerts, nor while
// mayAsk() says no (the list is being updated); a new alert has its server
// asked at once, so that it learns the state it starts from.
class AlertWatch : public QObject
{
    Q_OBJECT
public:
    explicit AlertWatch(QObject *parent = nullptr);
    ~AlertWatch() override;

    // The alerts kept from the last run; what they remembered is gone.
    void setAlerts(const QList<Alert> &alerts);
    QList<Alert> alerts() const { return m_list.alerts(); }
    AlertList::Added add(const Alert &alert);
    void remove(const Alert &alert);
    bool contains(AlertKind kind, const QByteArray &address) const
    {
        return m_list.contains(kind, address);
    }

    // The servers asked, each once.
    QList<Endpoint> servers() const { return m_list.servers(); }
    // An answer that came by another way (a live update, Find, Ping All):
    // the server's alerts compare it as one of their own rounds'.
    void takeAnswer(const Endpoint &server, const ServerDetails &details);

    void setFriends(const QStringList &names) { m_friends = names; }
    void setMayAsk(std::function<bool()> mayAsk) { m_mayAsk = std::move(mayAsk); }
    void setIntervalMs(int ms) { m_timer.setInterval(ms); }
    void setTryTimeoutMs(int ms) { m_tryTimeoutMs = ms; }
    // One round of asks now, unless one is under way.
    void askNow();
    bool isAsking() const { return m_query && m_query->isRunning(); }

    inline static constexpr int kIntervalMs = 10000;

signals:
    // watchTarget: where to watch the server's match when it is streamed
    // (as WatchTarget reads it); empty when it is not.
    void spoke(const Alert &alert, const QString &text, const QString &watchTarget);
    // Its server stopped answering; the alert is off the list.
    void ended(const Alert &alert);
    // Alerts came or went.
    void changed();
    // A round of asks has ended: every alerted server answered or not.
    void roundEnded();

private:
    void followList();
    void takeRound();

    AlertList m_list;
    QStringList m_friends;
    std::function<bool()> m_mayAsk;
    QTimer m_timer;
    int m_tryTimeoutMs = 1500;
    std::unique_ptr<StatusQuery> m_query;
    StatusStore m_store;
    QList<Endpoint> m_asked;
    QList<Endpoint> m_answered;
};
