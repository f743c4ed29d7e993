#pragma once

#include "alerts/alertwatch.h"
#include "alerts/slotwait.h"
#include "platform/platform.h"
#include "status/scoreboard.h"

#include <QHash>
#include <QObject>
#include <functional>

class AlertsWindow;
class AppSettings;
class ListStatus;
class DesktopNotifier;
class QMenu;
class QWidget;

// Getting the user into a game: the wait for a free slot on a full
// server, and the alerts that tell of a match starting, a free slot, one
// more player needed or a friend arriving. It keeps the alerts in the
// settings, offers them in a server's menus, shows them in the "Alerts"
// window and tells the desktop: one notification an event, with Join.
class ServerAlerts : public QObject
{
    Q_OBJECT
public:
    ServerAlerts(const Platform &platform, AppSettings &settings, QWidget *window);
    ~ServerAlerts() override;

    // Another Connect: the wait under way ends without a word.
    void endWait();
    // Connect on a server that counts says is full for the kind: the user
    // may wait instead (a wait under way ends first). True when they chose
    // to wait: the join is the wait's then.
    // The server's name is kept as Alerts::keptName makes it.
    bool offerWait(SlotWait::Request request, const Scoreboard::Facts &counts);
    // ABORT, Escape, the menu: the wait ends, and the status bar says so.
    void cancelWait();
    bool isWaiting() const { return m_wait.isWaiting(); }
    SlotWait &slotWait() { return m_wait; }
    // A free slot is taken only while this says yes (no Ping All runs).
    void setMayJoin(std::function<bool()> mayJoin) { m_wait.setMayJoin(std::move(mayJoin)); }

    AlertWatch &watch() { return m_watch; }
    // The alerted servers are asked only while this says yes (the list
    // is not being updated).
    void setMayAsk(std::function<bool()> mayAsk) { m_watch.setMayAsk(std::move(mayAsk)); }

    // What the list learns of the alerted servers (a live update, Find,
    // Ping All) reaches their alerts at once.
    void followListStatus(const ListStatus &status);

    // A row's menu: while a wait runs, a way to end it; for a QuakeWorld
    // server, "Tell me when…" with its alert entries.
    void addMenuEntries(QMenu *menu, const QString &address, const QString &serverName,
                        bool quakeWorld);
    // The alerts to set or clear on a QuakeWorld server, each a checkable
    // entry, and "Alerts…" for the list (the details window's "Tell me
    // when…" button).
    void addAlertEntries(QMenu *menu, const QString &address, const QString &serverName);
    void showAlertsWindow();
    AlertsWindow *alertsWindow() const { return m_alertsWindow; }

    // Closing: nothing more is asked or told.
    void stop();

    static constexpr int kMaxNoticesARound = 3;

signals:
    // Join on an alert's notification.
    void joinRequested(const QString &address);
    // Watch on it: the streamed match, target as WatchTarget reads it.
    void watchRequested(const QString &target);
    // The wait found a slot: join it at once.
    void slotTaken(const QString &address, JoinKind kind, int needPass, bool remember);
    void status(const QString &text);
    void waitingChanged(bool waiting);

private:
    void alertSpoke(const Alert &alert, const QString &text, const QString &watchTarget);
    void followSettings();
    void keepInSettings();
    // By value: the alert may be one of a list that changes meanwhile.
    void setAlert(Alert alert, bool on);
    void addWaitEntry(QMenu *menu);
    void wireWait();
    // What a notification's actions do: join a server, watch a stream.
    struct NoticeTargets
    {
        QString joinAddress;
        QString watchTarget;
    };
    // Tells text on the desktop (always, or only while the window is not
    // the active one) and in the status bar. The notification offers Join
    // and Watch for the targets given.
    void tell(const QString &text, bool evenWhenActive, const NoticeTargets &targets = {});
    void onNoticeAction(uint id, const QString &key);

    Platform m_platform;
    AppSettings &m_settings;
    QWidget *m_window;
    AlertWatch m_watch;
    SlotWait m_wait;
    AlertsWindow *m_alertsWindow = nullptr;     // made when first asked for
    DesktopNotifier *m_notifier = nullptr;      // made on the first notice
    QHash<uint, NoticeTargets> m_noticeTargets; // by notification id
    int m_toldThisRound = 0;
    int m_untoldThisRound = 0;
    bool m_stopped = false;
};
