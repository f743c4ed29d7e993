/*
 * Numbers the addresses of a graph densely, then builds routes layer by layer, one more proxy per
 * layer. Dense turns the reports into arrays, layers() works out how fast each proxy is reached as
 * the first, second or later one of a chain, and shortest() extends those chains to the addresses
 * the proxies reported. The predecessors kept in Layers let shortest() rebuild the chosen chain
 * from its end. beatsDirect() and describe() then judge and word a single route, and need no
 * graph.
 */
#include "routes/routefinder.h"

#include "display/outsidetext.h"

#include <QCoreApplication>
#include <limits>
#include <vector>

namespace Routes {

namespace {

// Stands for "not reached". It is a quarter of the int range, so adding a ping to a time below it
// leaves room before an overflow.
constexpr int kInfinity = std::numeric_limits<int>::max() / 4;

// One reported ping as an edge of the graph; the proxy it starts from is the index into
// Dense::hops.
struct Hop
{
    int node;
    int ms;
};

// The graph with every address a dense number: the nodes, and of each
// proxy its node and the hops it reported.
struct Dense
{
    QHash<quint32, int> nodeOf;
    QList<quint32> ips;
    // Our own ping by node, kInfinity where there is none.
    std::vector<int> direct;
    QList<Endpoint> proxies;
    std::vector<int> proxyNode;
    std::vector<std::vector<Hop>> hops;
    // The reverse of proxyNode: the proxy at a node, or -1 for an address that is no proxy.
    std::vector<int> proxyOfNode;

    // Gives the number of an address, adding it at the first call. Numbers follow the order of
    // arrival and index ips.
    int node(quint32 ip)
    {
        const auto it = nodeOf.constFind(ip);
        if (it != nodeOf.constEnd())
            return *it;
        nodeOf.insert(ip, int(ips.size()));
        ips.append(ip);
        return int(ips.size()) - 1;
    }

    explicit Dense(const Graph &graph)
    {
        QHash<quint32, int> proxyOfIp;
        for (const ProxyReport &report : graph.proxies) {
            const int at = node(report.proxy.ip);
            int p = proxyOfIp.value(report.proxy.ip, -1);
            // A second report of an address adds its hops to the first one's, and the first
            // report's endpoint, with its port, stands for both.
            if (p < 0) {
                p = int(proxies.size());
                proxyOfIp.insert(report.proxy.ip, p);
                proxies.append(report.proxy);
                proxyNode.push_back(at);
                hops.emplace_back();
            }
            // A proxy's ping to its own address would be a loop, and a negative ping means no
            // answer; neither becomes an edge.
            for (const ProxyPing &ping : report.pings)
                if (ping.server.ip != report.proxy.ip && ping.ms >= 0)
                    hops[p].push_back({node(ping.server.ip), ping.ms});
        }
        // Addresses that only we pinged get their nodes here, before direct and proxyOfNode are
        // sized by the number of nodes.
        for (auto it = graph.direct.cbegin(); it != graph.direct.cend(); ++it)
            node(it.key());
        direct.assign(ips.size(), kInfinity);
        for (auto it = graph.direct.cbegin(); it != graph.direct.cend(); ++it)
            if (it.value() >= 0)
                direct[nodeOf.value(it.key())] = it.value();
        proxyOfNode.assign(ips.size(), -1);
        for (int p = 0; p < int(proxies.size()); ++p)
            proxyOfNode[proxyNode[p]] = p;
    }
};

// arrive[k][p]: the fastest way to proxy p as the (k+1)-th proxy of a
// route; before[k][p]: the proxy before it there (-1 for the first).
struct Layers
{
    std::vector<std::vector<int>> arrive, before;

    // Walks back from proxy p in layer k to the first proxy of the chain and tells whether proxy
    // is on it, p itself included. The -1 kept in layer 0 ends the walk.
    bool onPath(int k, int p, int proxy) const
    {
        for (; p >= 0 && k >= 0; p = before[k][p], --k)
            if (p == proxy)
                return true;
        return false;
    }
};

// Layer 0 is our own ping to each proxy; layer k extends the chains of layer k - 1 by one reported
// hop. Each layer must be complete before the next reads it.
Layers layers(const Dense &g, int depth)
{
    const int proxies = int(g.proxies.size());
    Layers l;
    l.arrive.assign(depth, std::vector<int>(proxies, kInfinity));
    l.before.assign(depth, std::vector<int>(proxies, -1));
    for (int p = 0; p < proxies && depth > 0; ++p)
        l.arrive[0][p] = g.direct[g.proxyNode[p]];
    for (int k = 1; k < depth; ++k) {
        for (int p = 0; p < proxies; ++p) {
            if (l.arrive[k - 1][p] >= kInfinity)
                continue;
            for (const Hop &hop : g.hops[p]) {
                // Only a hop that ends at another proxy can lengthen the chain; hops to plain
                // servers are left to shortest().
                const int q = g.proxyOfNode[hop.node];
                const int cost = l.arrive[k - 1][p] + hop.ms;
                // The strict comparison keeps the first of equally fast chains, and onPath() keeps
                // a chain from coming back to a proxy it has used.
                if (q >= 0 && cost < l.arrive[k][q] && !l.onPath(k - 1, p, q)) {
                    l.arrive[k][q] = cost;
                    l.before[k][q] = p;
                }
            }
        }
    }
    return l;
}

} // namespace

QHash<quint32, Route> shortest(const Graph &graph, int maxProxies)
{
    const Dense g(graph);
    // Zero or a negative maxProxies leaves no layers, so only direct routes come out.
    const int depth = qBound(0, maxProxies, 16);
    const Layers l = layers(g, depth);
    // Starting from the direct pings and replacing only on a strictly smaller time, with k rising,
    // makes a tie go to the route with fewer proxies.
    std::vector<int> best = g.direct;
    std::vector<std::pair<int, int>> last(g.ips.size(), {-1, -1}); // (layer, proxy)
    for (int k = 0; k < depth; ++k) {
        for (int p = 0; p < int(g.proxies.size()); ++p) {
            if (l.arrive[k][p] >= kInfinity)
                continue;
            for (const Hop &hop : g.hops[p]) {
                // With 95 ms direct to a server, 20 ms to a proxy and 18 ms from there to the
                // server, cost is 38: best becomes 38 and last {0, p}.
                const int cost = l.arrive[k][p] + hop.ms;
                const int proxyThere = g.proxyOfNode[hop.node];
                if (cost < best[hop.node] && (proxyThere < 0 || !l.onPath(k, p, proxyThere))) {
                    best[hop.node] = cost;
                    last[hop.node] = {k, p};
                }
            }
        }
    }
    QHash<quint32, Route> routes;
    routes.reserve(g.ips.size());
    for (int n = 0; n < int(g.ips.size()); ++n) {
        if (best[n] >= kInfinity)
            continue;
        Route route;
        route.ms = best[n];
        // The chain is read from its last proxy to its first, hence prepend. before must be read
        // with the old k, so p moves on before k is lowered. A direct route has p = -1 and leaves
        // via empty.
        for (auto [k, p] = last[n]; p >= 0; p = l.before[k][p], --k)
            route.via.prepend(g.proxies[p]);
        routes.insert(g.ips[n], route);
    }
    return routes;
}

bool beatsDirect(const Route &route, int directMs)
{
    if (route.isDirect())
        return false;
    if (directMs < 0)
        return true;
    // Both margins must be met. From 200 to 185 ms saves 15 ms but not 10 percent (1500 < 2000),
    // from 50 to 42 ms saves 16 percent but only 8 ms: neither is enough.
    const int saved = directMs - route.ms;
    return saved >= kMarginMs && saved * 100 >= directMs * kMarginPercent;
}

QString describe(const Route &route, const QStringList &names, int directMs)
{
    const QString direct =
        directMs < 0 ? QCoreApplication::translate("Routes", "no direct answer")
                     : QCoreApplication::translate("Routes", "direct %1 ms").arg(directMs);
    if (route.isDirect())
        return directMs < 0 ? direct
                            : QCoreApplication::translate("Routes", "direct, %1 ms").arg(directMs);
    // A proxy names itself (its hostname): each name is bounded.
    QStringList shown;
    for (const QString &name : names)
        shown.append(OutsideText::bounded(name, kMaxProxyName));
    // The arg() call with several texts fills all places in one pass, so a "%2" inside a proxy's
    // name stays as it is.
    return QCoreApplication::translate("Routes", "via %1, ~%2 ms (%3)")
        .arg(shown.join(QStringLiteral(" \u2192 ")), QString::number(route.ms), direct);
}

} // namespace Routes
