// Where servers are and how to get there fastest: the routes through
// QuakeWorld proxies, planned again as the list and its pings change, and
// the route a join takes.
#include "details/serverdetailswindow.h"
#include "live/endpoint.h"
#include "live/liststatus.h"
#include "probe/pingallrun.h"
#include "routes/routeplanner.h"
#include "ui/findwindow.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"

void MainWindow::wireRoutes()
{
    m_servers->setPlaces(&m_countries, m_routes);
    m_routes->setIgnoredProxies(m_appSettings.values().ignoredProxies);
    connect(&m_appSettings, &AppSettings::changed, this,
            [this] { m_routes->setIgnoredProxies(m_appSettings.values().ignoredProxies); });
    // A new list, and new pings or status (Ping All, the Find window):
    // proxies and pings may have changed.
    connect(m_updater, &ListUpdater::loaded, this, &MainWindow::planRoutes);
    connect(m_pingAll, &PingAllRun::finished, this, &MainWindow::planRoutes);
    connect(&m_updater->serverDetails(), &ListStatus::changed, this, [this] {
        if (!m_pingAll->isActive())
            planRoutes();
    });
    connect(m_servers, &ServersPage::connectByRouteRequested, this,
            [this](const QString &to) { join(to, JoinKind::Play, knownNeedPass(to), true, true); });
    // A proxy's row says so; the details window and Find show the routes.
    connect(m_routes, &RoutePlanner::routesChanged, this, [this] {
        m_servers->refreshRows();
        if (m_serverDetails)
            m_serverDetails->showRoute();
        // Routes change only what Find's rows show, not what it finds.
        if (m_findWindow && m_findWindow->isVisible())
            m_findWindow->showAgain();
    });
}

void MainWindow::planRoutes()
{
    const int count = m_table.count() >= kNotLoaded ? 0 : m_table.count();
    const ListStatus &kept = m_updater->serverDetails();
    m_routes->plan(
        count, [this](int i) { return m_table.at(i); },
        [&kept](const Endpoint &server) { return kept.details(server); });
}

std::optional<QStringList> MainWindow::proxiesFor(const QString &address, JoinKind kind,
                                                  bool byRoute) const
{
    if (kind == JoinKind::Qtv)
        return std::nullopt;
    // A list from masters names each server's protocol; a server of the
    // page's list is taken to speak QuakeWorld, as its status query is.
    const QByteArray listed = address.toLatin1();
    const int count = m_table.count() >= kNotLoaded ? 0 : m_table.count();
    for (int i = 0; i < count; ++i)
        if (m_table.at(i)->address == listed &&
            m_table.at(i)->location == protocolName(Protocol::NetQuake))
            return std::nullopt;
    const std::optional<RoutePlanner::Choice> choice = m_routes->choiceFor(listed);
    if (byRoute && choice && choice->worthTaking()) {
        QStringList proxies;
        for (const Endpoint &proxy : choice->route.via)
            proxies.append(QString::fromLatin1(proxy.text()));
        return proxies;
    }
    return QStringList();
}

void MainWindow::tellRoute(const JoinRequest &request, bool asked)
{
    const bool viaProxies = request.proxies && !request.proxies->isEmpty();
    const auto choice = m_routes->choiceFor(request.address.toLatin1());
    if (viaProxies && choice)
        setStatusText(tr("Connecting by route: %1").arg(choice->text()));
    else if (asked)
        setStatusText(tr("No route through proxies beats the direct ping: connecting directly"));
}
