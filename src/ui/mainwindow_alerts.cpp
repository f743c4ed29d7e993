// Getting into a game: Connect on a full server may wait for a free slot,
// and the alerts set from a server's menus tell of what the user waits for.
#include "alerts/alertswindow.h"
#include "alerts/serveralerts.h"
#include "details/serverdetailswindow.h"
#include "game/gamecontrol.h"
#include "probe/pingallrun.h"
#include "serverlist/addresssearch.h"
#include "status/quaketext.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"
#include "widgets/controls.h"
#include "widgets/statusbar.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

void MainWindow::wireAlerts()
{
    m_alerts = new ServerAlerts(m_platform, m_appSettings, this);
    m_alerts->setMayAsk([this] { return !m_updater->isUpdating() && !m_closing; });
    m_alerts->setMayJoin([this] { return !m_pingAll->isActive() && !m_closing; });
    m_alerts->followListStatus(m_updater->serverDetails());
    m_servers->setMenuExtender(
        [this](QMenu *menu, const QString &address, const QString &name, bool quakeWorld) {
            m_alerts->addMenuEntries(menu, address, name, quakeWorld);
        });
    connect(m_alerts, &ServerAlerts::status, this, &MainWindow::setStatusText);
    connect(m_alerts, &ServerAlerts::joinRequested, this, [this](const QString &address) {
        join(address, JoinKind::Play, knownNeedPass(address), true);
    });
    // Any join ends a wait, a qw:// link's too.
    connect(m_game, &GameControl::joinStarted, m_alerts, &ServerAlerts::endWait);
    connect(m_alerts, &ServerAlerts::watchRequested, this, &MainWindow::watch);
    connect(m_alerts, &ServerAlerts::slotTaken, m_game,
            qOverload<const QString &, JoinKind, int, bool>(&GameControl::connectTo));

    m_abortWaitButton = new QPushButton(tr("ABORT"));
    m_abortWaitButton->setObjectName(u"abortWaitButton"_s);
    m_abortWaitButton->setFont(Controls::arial(8.25, true));
    m_abortWaitButton->hide();
    m_statusBar->setTrailingControl(m_abortWaitButton);
    connect(m_abortWaitButton, &QPushButton::clicked, m_alerts, &ServerAlerts::cancelWait);
    connect(m_alerts, &ServerAlerts::waitingChanged, this, [this](bool waiting) {
        if (waiting)
            Controls::setSpokenName(m_abortWaitButton,
                                    tr("Stop waiting for a free slot on %1")
                                        .arg(m_alerts->slotWait().request().serverName));
        m_abortWaitButton->setVisible(waiting);
    });
}

// The counts that tell whether address is full: the details window's
// when it follows that server, else the kept status, else the list's
// players and maximum (nothing of spectators).
std::optional<Scoreboard::Facts> MainWindow::knownCounts(const QByteArray &address) const
{
    if (m_serverDetails && m_serverDetails->address() == address) {
        if (const std::optional<ServerDetails> shown = m_serverDetails->shownDetails())
            return Scoreboard::facts(*shown);
    }
    if (const std::optional<ServerDetails> kept =
            m_updater->serverDetails().detailsOfListed(address))
        return Scoreboard::facts(*kept);
    const int index = AddressSearch::first(m_table, address);
    if (index < 0 || index >= m_table.count())
        return std::nullopt;
    const RecordView record = m_table.at(index);
    Scoreboard::Facts counts;
    counts.players = record.users.toInt();
    counts.maxPlayers = record.maxusers.toInt();
    return counts;
}

// Ends a wait under way; on a server known to be full for kind, offers
// the wait instead. True when the user chose to wait.
bool MainWindow::offerWait(const QString &address, JoinKind kind, bool remember)
{
    m_alerts->endWait();
    const QByteArray bytes = recordText(address);
    const std::optional<Scoreboard::Facts> counts = knownCounts(bytes);
    const int index = AddressSearch::first(m_table, bytes);
    ServerRecord unlisted;
    unlisted.address = bytes;
    const RecordView record =
        index >= 0 && index < m_table.count() ? m_table.at(index) : RecordView(unlisted);
    const std::optional<StatusTarget> target = statusTargetOf(record, m_updater->isLive());
    if (!counts || !target)
        return false;
    QString name = QString::fromLatin1(QuakeText::readable(record.name)).simplified();
    if (name.isEmpty())
        name = address;
    return m_alerts->offerWait({address, name, *target, kind, remember}, *counts);
}
