/*
 * Keeps the planner's state between looks at the server list and turns it into routes. plan()
 * first renews the pings and proxies from the records, then either starts a query to the proxies
 * or works out the routes at once. Answers are stored in m_proxies as they come, and the end of
 * the query leads to findRoutes(), which builds the graph, replaces m_routes and emits
 * routesChanged(). Until then choiceFor() answers from the routes found before.
 */
#include "routes/routeplanner.h"

#include "display/pingcolour.h"
#include "routes/proxyaddresses.h"
#include "serverlist/serverrecord.h"
#include "status/quaketext.h"

#include <algorithm>
#include <limits>

// A deadline of 0 has already expired, so the first plan() that finds a proxy asks it.
RoutePlanner::RoutePlanner(QObject *parent) : QObject(parent), m_askAgain(0)
{
    connect(&m_query, &PingStatusQuery::reported, this,
            [this](const Endpoint &proxy, const QList<ProxyPing> &pings, int roundTripMs) {
                // The list may have been looked at again while the query ran: an answer from a
                // proxy no longer listed is dropped, not added anew.
                const auto it = m_proxies.find(proxy);
                if (it == m_proxies.end())
                    return;
                it->pings = pings;
                it->roundTripMs = roundTripMs;
            });
    connect(&m_query, &PingStatusQuery::finished, this, &RoutePlanner::findRoutes);
}

void RoutePlanner::setIgnoredProxies(const QStringList &entries)
{
    if (entries == m_ignored)
        return;
    // Stored before wanted() is called below, which filters by it.
    m_ignored = entries;
    // A proxy switched back on may never have been asked.
    const bool unasked =
        std::any_of(m_proxies.cbegin(), m_proxies.cend(), [](const Proxy &p) { return !p.pings; });
    // While a query runs and nothing new needs asking, nothing is done here: its end calls
    // findRoutes(), which applies the new entries through wanted().
    if (unasked && !wanted().isEmpty())
        askProxies();
    else if (!m_query.isRunning())
        findRoutes();
}

// A list may call any number of servers proxies: the nearest ones are
// asked, those we have no ping to last.
QList<Endpoint> RoutePlanner::wanted() const
{
    QList<Endpoint> proxies;
    for (auto it = m_proxies.cbegin(); it != m_proxies.cend(); ++it)
        if (!ProxyAddresses::matches(m_ignored, it.key()))
            proxies.append(it.key());
    const auto ping = [this](const Endpoint &p) {
        // A proxy without a ping sorts as the slowest possible, so the cut below drops such
        // proxies first.
        const int ms = m_directOf.value(p, -1);
        return ms < 0 ? std::numeric_limits<int>::max() : ms;
    };
    std::stable_sort(proxies.begin(), proxies.end(),
                     [&](const Endpoint &a, const Endpoint &b) { return ping(a) < ping(b); });
    if (proxies.size() > kMostProxiesAsked)
        proxies.resize(kMostProxiesAsked);
    return proxies;
}

void RoutePlanner::plan(int count, const RecordAt &recordAt, const DetailsOf &detailsOf)
{
    // Must come first: wanted() reads both the proxies and the pings that this renews.
    lookAt(count, recordAt, detailsOf);
    const QList<Endpoint> now = wanted();
    // A proxy counts as new until its pings are in; one switched off is not in now and starts no
    // query.
    const bool newProxies = !std::all_of(now.cbegin(), now.cend(), [&](const Endpoint &p) {
        return m_proxies.value(p).pings.has_value();
    });
    if (!now.isEmpty() && (newProxies || m_askAgain.hasExpired()))
        askProxies();
    else if (!m_query.isRunning())
        findRoutes();
}

// Our pings and the proxies among the servers; what a proxy that is still
// listed said stays until it is asked again.
void RoutePlanner::lookAt(int count, const RecordAt &recordAt, const DetailsOf &detailsOf)
{
    m_directOf.clear();
    // Built beside m_proxies, whose earlier answers are still read below. Replacing the old table
    // at the end drops the proxies that are no longer listed.
    QHash<Endpoint, Proxy> proxies;
    for (int i = 0; i < count; ++i) {
        const RecordView record = recordAt(i);
        const std::optional<Endpoint> at = record ? listedEndpoint(record.address) : std::nullopt;
        if (!at)
            continue;
        // A ping text that holds no time leaves the server out of m_directOf, which later reads as
        // -1.
        int ms = -1;
        if (pingMilliseconds(record.pingtext, &ms))
            m_directOf.insert(*at, ms);
        const std::optional<ServerDetails> details = detailsOf ? detailsOf(*at) : std::nullopt;
        if (!details || !PingStatus::isQwfwdProxy(*details))
            continue;
        // Carries over the pings and round trip of a known proxy; an unknown one starts without
        // pings. The name is read afresh either way.
        Proxy proxy = m_proxies.value(*at);
        proxy.name = QString::fromLatin1(QuakeText::readable(details->rule("hostname"))).trimmed();
        proxies.insert(*at, proxy);
    }
    m_proxies = std::move(proxies);
}

void RoutePlanner::askProxies()
{
    // The wait counts from the moment of asking, not from the answers.
    m_askAgain.setRemainingTime(kAskAgainMs);
    m_query.start(wanted());
}

void RoutePlanner::findRoutes()
{
    Routes::Graph graph;
    for (auto it = m_directOf.cbegin(); it != m_directOf.cend(); ++it) {
        // The graph knows addresses without ports, so the smallest ping of the servers at one
        // address counts: 40 ms and 35 ms on two ports give 35.
        const auto kept = graph.direct.constFind(it.key().ip);
        if (kept == graph.direct.constEnd() || *kept > it.value())
            graph.direct.insert(it.key().ip, it.value());
    }
    // Going by wanted() keeps proxies switched off, or beyond the limit, out of the graph even
    // when their answers are still held.
    for (const Endpoint &proxy : wanted()) {
        const Proxy &p = m_proxies[proxy];
        if (!p.pings)
            continue;
        // A proxy not pinged otherwise: its answer's round trip.
        if (!graph.direct.contains(proxy.ip) && p.roundTripMs >= 0)
            graph.direct.insert(proxy.ip, p.roundTripMs);
        graph.proxies.append({proxy, *p.pings});
    }
    m_routes = Routes::shortest(graph);
    emit routesChanged();
}

std::optional<RoutePlanner::Choice> RoutePlanner::choiceFor(QByteArrayView listedAddress) const
{
    const std::optional<Endpoint> at = listedEndpoint(listedAddress);
    if (!at)
        return std::nullopt;
    // Routes are kept by address alone, so servers on different ports of one address share a
    // route, while directMs is the ping of this very port.
    const auto route = m_routes.constFind(at->ip);
    if (route == m_routes.constEnd())
        return std::nullopt;
    Choice choice;
    choice.route = *route;
    choice.directMs = m_directOf.value(*at, -1);
    for (const Endpoint &proxy : std::as_const(route->via)) {
        // value() yields an empty name for a proxy that left the list after the routes were found;
        // like a proxy without a hostname, it is shown by its address.
        const QString name = m_proxies.value(proxy).name;
        choice.names.append(name.isEmpty() ? QString::fromLatin1(proxy.text()) : name);
    }
    return choice;
}

bool RoutePlanner::isProxy(QByteArrayView listedAddress) const
{
    const std::optional<Endpoint> at = listedEndpoint(listedAddress);
    // Proxies switched off count too, as m_proxies holds them all the same.
    return at && m_proxies.contains(*at);
}
