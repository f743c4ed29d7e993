/*
 * Ties the alerts and the wait for a free slot to the settings, the menus, the status bar and the
 * desktop notifications. Signals of m_watch and m_wait come in here and mostly end in tell, which
 * shows the text and remembers what a notification's buttons should do; onNoticeAction later turns
 * a pressed button into a join or watch request. Settings and watch follow each other through
 * followSettings and keepInSettings, and the comparison in each ends the circle. After stop()
 * nothing more is told.
 */
#include "alerts/serveralerts.h"

#include "alerts/alertswindow.h"
#include "display/outsidetext.h"
#include "live/liststatus.h"
#include "notify/desktopnotifier.h"
#include "platform/dialogs.h"
#include "serverlist/serverrecord.h"
#include "settings/appsettings.h"

#include <QMenu>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {
// Join is the default action: a click on the notification joins.
const QString kJoinAction = u"default"_s;
const QString kWatchAction = u"watch"_s;
// Bounds m_noticeTargets, which would otherwise grow with each notification that has a button.
constexpr qsizetype kMaxNoticesKept = 64;
const QString kTitle = u"Dravimor"_s;
} // namespace

ServerAlerts::ServerAlerts(const Platform &platform, AppSettings &settings, QWidget *window)
    : QObject(window), m_platform(platform), m_settings(settings), m_window(window)
{
    // The signals are connected before followSettings() loads the alerts at the end, so the change
    // that loading causes already reaches keepInSettings.
    connect(&m_settings, &AppSettings::changed, this, &ServerAlerts::followSettings);
    connect(&m_watch, &AlertWatch::changed, this, &ServerAlerts::keepInSettings);
    connect(&m_watch, &AlertWatch::spoke, this, &ServerAlerts::alertSpoke);
    // Alerts above the round's limit are summed up in one notification: with four untold the text
    // says 4 more alerts spoke at once.
    connect(&m_watch, &AlertWatch::roundEnded, this, [this] {
        if (m_untoldThisRound == 1)
            tell(tr("One more alert spoke at once."), true);
        else if (m_untoldThisRound > 1)
            tell(tr("%1 more alerts spoke at once.").arg(m_untoldThisRound), true);
        // The only place where the counts go back to 0. Answers taken from the list's status
        // between two rounds therefore use up the same allowance.
        m_toldThisRound = m_untoldThisRound = 0;
    });
    connect(&m_watch, &AlertWatch::ended, this, [this](const Alert &alert) {
        tell(tr("%1 stopped answering: Dravimor no longer tells you when %2.")
                 .arg(Alerts::serverText(alert), Alerts::whenText(alert.kind)),
             true);
    });
    wireWait();
    followSettings();
}

ServerAlerts::~ServerAlerts() = default;

// At most kMaxNoticesARound notifications a round, so that many alerts
// at once do not flood the desktop; the status bar shows every one.
void ServerAlerts::alertSpoke(const Alert &alert, const QString &text, const QString &watchTarget)
{
    if (m_toldThisRound >= kMaxNoticesARound) {
        ++m_untoldThisRound;
        emit status(text);
        return;
    }
    ++m_toldThisRound;
    // Alert notices appear even while the window is active, and offer Join and, when there is a
    // stream, Watch.
    tell(text, true, {QString::fromLatin1(alert.address), watchTarget});
}

void ServerAlerts::wireWait()
{
    connect(&m_wait, &SlotWait::progressed, this, &ServerAlerts::status);
    connect(&m_wait, &SlotWait::slotFree, this,
            [this](const SlotWait::Request &request, int needPass) {
                // Listeners learn that the wait is over before the join is asked for through
                // slotTaken. Nothing is popped up when the user is already in the window; the
                // status text is enough.
                emit waitingChanged(false);
                tell(tr("A slot is free on %1: joining.").arg(request.serverName), false);
                emit slotTaken(request.address, request.kind, needPass, request.remember);
            });
    connect(&m_wait, &SlotWait::expired, this, [this](const SlotWait::Request &request) {
        emit waitingChanged(false);
        tell(tr("Stopped waiting for a free slot on %1: none came free in 30 minutes.")
                 .arg(request.serverName),
             false);
    });
}

// Feeds the server list's own status into the alerts, so that they may speak between rounds. Each
// signal goes through all alerted servers, and details that have not changed since stay silent
// because the alerts' memory already matches them. The lambda holds status by reference, which is
// sound because only signals of status itself run it.
void ServerAlerts::followListStatus(const ListStatus &status)
{
    const auto take = [this, &status] {
        for (const Endpoint &server : m_watch.servers()) {
            if (const std::optional<ServerDetails> details = status.details(server))
                m_watch.takeAnswer(server, *details);
        }
    };
    connect(&status, &ListStatus::changed, this, take);
    connect(&status, &ListStatus::reset, this, take);
}

// Ends the wait without a message, for when something else takes its place; cancelWait is the one
// that tells the user.
void ServerAlerts::endWait()
{
    if (!m_wait.isWaiting())
        return;
    m_wait.cancel();
    emit waitingChanged(false);
}

bool ServerAlerts::offerWait(SlotWait::Request request, const Scoreboard::Facts &counts)
{
    // An earlier wait ends first, even if this offer then comes to nothing: there is one wait at a
    // time.
    endWait();
    request.serverName = Alerts::keptName(request.serverName);
    // False tells the caller that no wait was started: after stop(), for a Qtv join, or when the
    // wanted seat is not full. Declining the question below gives false as well.
    if (m_stopped || request.kind == JoinKind::Qtv || !OpenSlots::isFull(counts, request.seat()))
        return false;
    const bool play = request.kind == JoinKind::Play;
    // The numbers are made into strings so that one arg call fills all three places; a "%2" in the
    // server's name then stays as it is. Playing counts players, the other kind counts spectators.
    const QString counted = play ? tr("%1 is full: %2 of %3 play.")
                                       .arg(request.serverName, QString::number(counts.players),
                                            QString::number(counts.maxPlayers))
                                 : tr("%1 is full: %2 of %3 watch.")
                                       .arg(request.serverName, QString::number(counts.spectators),
                                            QString::number(counts.maxSpectators));
    const QString question =
        counted + u"\n\n"_s +
        tr("Wait for a free slot? Dravimor asks the server every 2 seconds and joins the moment a "
           "slot is free, for at most 30 minutes. No joins now anyway.");
    if (!m_platform.dialogs->question(kTitle, question))
        return false;
    m_wait.start(request);
    emit waitingChanged(true);
    return true;
}

void ServerAlerts::cancelWait()
{
    if (!m_wait.isWaiting())
        return;
    // Copied before cancel(), because the message below still needs the name.
    const QString name = m_wait.request().serverName;
    m_wait.cancel();
    emit waitingChanged(false);
    emit status(tr("Stopped waiting for a free slot on %1.").arg(name));
}

// Three things are shut: tell() goes quiet, the wait ends, and askNow() starts no further round. A
// query already running is not cut off, but what it brings is no longer told through tell().
void ServerAlerts::stop()
{
    m_stopped = true;
    m_wait.cancel();
    m_watch.setMayAsk([] { return false; });
}

void ServerAlerts::followSettings()
{
    const AppSettings::Values &values = m_settings.values();
    m_watch.setFriends(values.friends);
    // The settings change for many reasons, and setAlerts would wipe what the alerts remember.
    // Without this test, changing an unrelated setting would make alerts whose condition still
    // holds speak again.
    if (values.alerts != m_watch.alerts())
        m_watch.setAlerts(values.alerts);
}

void ServerAlerts::keepInSettings()
{
    const QList<Alert> alerts = m_watch.alerts();
    // Refreshed before the early return below, since alerts that came from the settings equal them
    // and the open window must still show them.
    if (m_alertsWindow)
        m_alertsWindow->showAlerts(alerts);
    // Stops the circle: alerts just loaded from the settings are not written back, and after a
    // write followSettings finds both sides equal.
    if (alerts == m_settings.values().alerts)
        return;
    // Changes a copy of all the values, so the other settings are handed back as they were.
    AppSettings::Values values = m_settings.values();
    values.alerts = alerts;
    m_settings.setValues(values);
}

// Shared by the menu entries, which switch an alert on or off, and the Alerts window, which only
// switches off.
void ServerAlerts::setAlert(Alert alert, bool on)
{
    if (!on) {
        m_watch.remove(alert);
        emit status(tr("No longer telling you when %1 on %2.")
                        .arg(Alerts::whenText(alert.kind), Alerts::serverText(alert)));
        return;
    }
    switch (m_watch.add(alert)) {
    case AlertList::Added::Added:
    // The user gets the wanted state either way, so an alert that was already set is confirmed in
    // the same words as a new one.
    case AlertList::Added::AlreadySet:
        emit status(tr("Dravimor tells you when %1 on %2.")
                        .arg(Alerts::whenText(alert.kind), Alerts::serverText(alert)));
        break;
    case AlertList::Added::Full:
        m_platform.dialogs->message(
            kTitle, tr("There are %1 alerts already, the most Dravimor keeps. Remove one "
                       "in the Alerts window first.")
                        .arg(Alerts::kMaxAlerts));
        break;
    case AlertList::Added::NotAskable:
        m_platform.dialogs->message(
            kTitle, tr("Dravimor can watch only a server at an IP address and port (such "
                       "as 127.0.0.1:27500)."));
        break;
    }
}

void ServerAlerts::addMenuEntries(QMenu *menu, const QString &address, const QString &serverName,
                                  bool quakeWorld)
{
    // The entry to stop waiting is offered on servers of any kind; the alert entries below only on
    // QuakeWorld servers.
    addWaitEntry(menu);
    if (!quakeWorld)
        return;
    QMenu *when = menu->addMenu(tr("Tell me when\u2026"));
    when->setObjectName(u"tellMeWhenMenu"_s);
    when->setAccessibleName(
        tr("Tell me when something happens on %1").arg(OutsideText::bounded(serverName)));
    addAlertEntries(when, address, serverName);
}

void ServerAlerts::addAlertEntries(QMenu *when, const QString &address, const QString &serverName)
{
    // The same bytes serve for the check mark and for the new alert. Alerts are matched by address
    // text, so both have to use one form.
    const QByteArray bytes = recordText(address);
    static const QHash<AlertKind, QString> names{
        {AlertKind::MatchStarts, u"alertMatchStartsAction"_s},
        {AlertKind::SlotFree, u"alertSlotFreeAction"_s},
        {AlertKind::OneMoreNeeded, u"alertOneMoreAction"_s},
        {AlertKind::FriendJoins, u"alertFriendJoinsAction"_s},
    };
    for (const AlertKind kind : Alerts::kinds()) {
        // A friend alert cannot speak while the Friends list is empty, so its entry says where to
        // fill that list.
        const bool noFriends =
            kind == AlertKind::FriendJoins && m_settings.values().friends.isEmpty();
        QAction *action = when->addAction(
            noFriends ? tr("%1 (list friends in the Find window)").arg(Alerts::whenText(kind))
                      : Alerts::whenText(kind));
        action->setObjectName(names.value(kind));
        action->setCheckable(true);
        // Set before toggled is connected; the other way round, opening the menu on a server with
        // an alert would call setAlert.
        action->setChecked(m_watch.contains(kind, bytes));
        // An alert that is already set stays enabled even without friends, so that it can still be
        // switched off.
        action->setEnabled(!noFriends || action->isChecked());
        const Alert alert{kind, bytes, serverName};
        connect(action, &QAction::toggled, this, [this, alert](bool on) { setAlert(alert, on); });
    }
    when->addSeparator();
    QAction *list = when->addAction(tr("Alerts\u2026"));
    list->setObjectName(u"showAlertsAction"_s);
    connect(list, &QAction::triggered, this, &ServerAlerts::showAlertsWindow);
}

void ServerAlerts::addWaitEntry(QMenu *menu)
{
    if (!m_wait.isWaiting())
        return;
    QAction *stopWaiting =
        menu->addAction(tr("Stop waiting for a free slot on %1")
                            .arg(OutsideText::caption(m_wait.request().serverName)));
    stopWaiting->setObjectName(u"stopWaitingAction"_s);
    connect(stopWaiting, &QAction::triggered, this, &ServerAlerts::cancelWait);
}

void ServerAlerts::showAlertsWindow()
{
    // Made at the first use and then kept, so later calls reuse the window and removeRequested is
    // connected once.
    if (!m_alertsWindow) {
        m_alertsWindow = new AlertsWindow(m_window);
        connect(m_alertsWindow, &AlertsWindow::removeRequested, this,
                [this](const Alert &alert) { setAlert(alert, false); });
    }
    m_alertsWindow->showAlerts(m_watch.alerts());
    m_alertsWindow->open();
}

// The status text is always emitted unless stopped. With evenWhenActive false, the notification is
// left out while the window is active: alerts pass true, the wait for a slot passes false.
void ServerAlerts::tell(const QString &text, bool evenWhenActive, const NoticeTargets &targets)
{
    if (m_stopped)
        return;
    emit status(text);
    if (!evenWhenActive && m_window->isActiveWindow())
        return;
    // The notifier is created for the first notification, not at startup.
    if (!m_notifier) {
        m_notifier = new DesktopNotifier(this);
        connect(m_notifier, &DesktopNotifier::actionInvoked, this, &ServerAlerts::onNoticeAction);
    }
    // Actions go in pairs, the key that comes back in onNoticeAction and then the label shown.
    QStringList actions;
    if (!targets.joinAddress.isEmpty())
        actions << kJoinAction << tr("Join");
    if (!targets.watchTarget.isEmpty())
        actions << kWatchAction << tr("Watch");
    // The id arrives later through this callback, so the targets are captured by value. Without an
    // id, or without anything to join or watch, there is nothing to remember.
    m_notifier->notify(text, QString(), actions, [this, targets](std::optional<uint> id) {
        if (!id || (targets.joinAddress.isEmpty() && targets.watchTarget.isEmpty()))
            return;
        // Old notices have long left the screen.
        if (m_noticeTargets.size() >= kMaxNoticesKept)
            m_noticeTargets.clear();
        // With 64 entries kept, the map is emptied first and this one becomes its only entry, so
        // it does not grow past 64.
        m_noticeTargets.insert(*id, targets);
    });
}

void ServerAlerts::onNoticeAction(uint id, const QString &key)
{
    // An unknown id, such as one from before the map was emptied, gives empty targets, and then
    // neither request is emitted.
    const NoticeTargets targets = m_noticeTargets.value(id);
    if (key == kJoinAction && !targets.joinAddress.isEmpty())
        emit joinRequested(targets.joinAddress);
    else if (key == kWatchAction && !targets.watchTarget.isEmpty())
        emit watchRequested(targets.watchTarget);
}
