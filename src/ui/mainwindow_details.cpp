// Who plays where: the players tooltip's source, the row menu's Details
// and Add to User Servers, the one "Server details" window.
#include "alerts/serveralerts.h"
#include "details/serverdetailswindow.h"
#include "game/gamecontrol.h"
#include "live/statusquery.h"
#include "platform/dialogs.h"
#include "probe/pingallrun.h"
#include "saved/userserverspage.h"
#include "serverlist/addresssearch.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"

using namespace Qt::Literals::StringLiterals;

// The updater, Ping All and the Servers page must exist before this runs, because connect takes
// their pointers as they are now.
void MainWindow::wireServerDetails()
{
    m_servers->setDetailsSource([this](QByteArrayView address) {
        return m_updater->serverDetails().detailsOfListed(address);
    });
    // What the servers answer Ping All goes into the list's status.
    connect(m_pingAll, &PingAllRun::statusLearnt, m_updater, &ListUpdater::keepStatus);
    connect(m_servers, &ServersPage::detailsRequested, this, &MainWindow::showServerDetails);
    connect(m_servers, &ServersPage::watchRequested, this, &MainWindow::watch);
    connect(m_servers, &ServersPage::addUserServerRequested, this,
            [this](const QString &name, const QString &address) {
                // m_user stays null until the other pages are built, and this request can come
                // before the User Servers tab was ever opened.
                buildOtherPages();
                if (m_user->addServer(name, address))
                    setStatusText(tr("Added to User Servers: %1").arg(address));
                else
                    m_platform.dialogs->message(
                        u"Dravimor"_s,
                        tr("All four User Servers are taken. Clear an address there first."));
            });
}

void MainWindow::showServerDetails(const QString &address)
{
    const QByteArray bytes = recordText(address);
    // An index of -1 stands for both a list that is not loaded and an address that is not in it;
    // either way the record stays empty.
    const int listed = m_table.isLoaded() ? AddressSearch::first(m_table, bytes) : -1;
    const RecordView record = listed >= 0 ? m_table.at(listed) : RecordView();
    ServerRecord unlisted;
    unlisted.address = bytes;
    // For an unlisted server, a record holding just the address stands in, so a target can still
    // be sought. Without a target the window follows the server as QuakeWorld and starts with no
    // known details.
    const std::optional<StatusTarget> target =
        statusTargetOf(record ? record : RecordView(unlisted), m_updater->isLive());
    const Protocol protocol = target ? target->protocol : Protocol::QuakeWorld;
    const std::optional<ServerDetails> known =
        target ? m_updater->serverDetails().details(target->address) : std::nullopt;
    // The window is made and connected once, then reused. Connecting again on each call would make
    // one click join several times.
    if (!m_serverDetails) {
        m_serverDetails = new ServerDetailsWindow(this);
        m_serverDetails->setPlaces(&m_countries, m_routes);
        // The window's own needpass is the freshest: it asks every 2 s.
        const auto joinAs = [this](JoinKind kind) {
            return [this, kind](const QString &to) {
                // needPass() is read when the user clicks, not when this is wired, so it belongs
                // to the server the window follows at that moment.
                join(to, kind, m_serverDetails->needPass(), true);
            };
        };
        connect(m_serverDetails, &ServerDetailsWindow::connectRequested, this,
                joinAs(JoinKind::Play));
        connect(m_serverDetails, &ServerDetailsWindow::observeRequested, this,
                joinAs(JoinKind::Observe));
        connect(m_serverDetails, &ServerDetailsWindow::watchRequested, this, &MainWindow::watch);
        m_serverDetails->setTellMeWhenMenu(
            [this](QMenu *menu, const QString &at, const QString &name, bool quakeWorld) {
                if (quakeWorld)
                    m_alerts->addAlertEntries(menu, at, name);
            });
    }
    // Runs on every call, so a window already open moves on to the new address.
    m_serverDetails->follow(bytes, protocol, target && target->darkPlaces, known,
                            record->pingtext.toByteArray());
    m_serverDetails->show();
    m_serverDetails->raise();
    m_serverDetails->activateWindow();
}

int MainWindow::knownNeedPass(const QString &address) const
{
    const std::optional<ServerDetails> known =
        m_updater->serverDetails().detailsOfListed(recordText(address));
    return known ? known->needPass() : 0;
}

void MainWindow::join(const QString &address, JoinKind kind, int needPass, bool remember,
                      bool byRoute)
{
    // The order matters: offerWait ends a wait under way, so while Ping All runs the short circuit
    // leaves that wait alone. When the user chooses to wait, nothing is joined now.
    if (m_pingAll->isActive() || offerWait(address, kind, remember))
        return;
    JoinRequest request(address, kind);
    request.proxies =
        proxiesFor(address, kind, byRoute || m_appSettings.values().connectByFastestRoute);
    // Gets byRoute alone, not the setting: a join that goes by routes merely because of
    // connectByFastestRoute does not count as asked for.
    tellRoute(request, byRoute);
    m_game->join(request, needPass, remember);
}

void MainWindow::watch(const QString &target)
{
    // Unlike join, this makes no wait offer and plans no proxies.
    if (!m_pingAll->isActive())
        m_game->watch(target);
}
