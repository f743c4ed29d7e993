#pragma once

#include "live/livelist.h"
#include "live/masterquery.h"
#include "live/statusquery.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

// How a live update paces itself.
struct LiveOptions
{
    QueryPacing masterPacing;
    QueryPacing statusPacing;
    int settleMs = MasterQuery::kDefaultSettleMs;
    // Everything ends this long after start, answered or not.
    int deadlineMs = 3000;
    // The status queries speed up beyond statusPacing.queriesPerSecond
    // when the list is long, so that every listed server is first asked
    // within this time and keeps time for another try before the deadline;
    // never faster than maxQueriesPerSecond.
    int firstQueryWindowMs = 1000;
    int maxQueriesPerSecond = 1000;
    int maxServers = kMaxServers;
    // Whether every answering server's full status (players, rules) is
    // kept in LiveResult::details, or only the counts the list shows.
    bool keepDetails = true;
    // Whether QuakeWorld servers are asked for their QTV streams too.
    bool askStreams = true;
};

// The live server list: asks every master for its list and every listed
// server for its status, all at once, and reports what answered within
// the deadline as a LiveResult with the list file's bytes and heading.
// Status queries start as soon as the first master's list arrives.
class LiveUpdate : public QObject
{
    Q_OBJECT
public:
    explicit LiveUpdate(QObject *parent = nullptr);
    ~LiveUpdate() override;

    void setOptions(const LiveOptions &options) { m_options = options; }
    const LiveOptions &options() const { return m_options; }

    // masters: the masters setting text (see MasterSetting::parse).
    void start(const QString &masters);
    // Stops at once, without finished().
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void finished(const LiveResult &result);

private:
    void addListed(const QList<StatusTarget> &servers);
    void mastersFinished();
    void finish();

    LiveOptions m_options;
    MasterQuery m_masters;
    StatusQuery m_status;
    StatusStore m_store;
    QTimer m_deadline;
    QList<StatusTarget> m_listed;
    QList<std::optional<LiveServer>> m_answers;
    int m_answered = 0;
    bool m_mastersDone = false;
    bool m_running = false;
};
