#pragma once

#include "routes/pingstatus.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The fastest way to each server, over a graph keyed by IP address (not
// port): from this machine an edge to every address with our own ping to
// it, and from every proxy an edge to each server it reported, with its
// ping. A route is a chain of at most maxProxies proxies; its time is the
// sum of the pings along it.
namespace Routes {

inline constexpr int kMaxProxies = 3;

// What one proxy reported. A proxy the user switched off is never in the
// graph.
struct ProxyReport
{
    Endpoint proxy;
    QList<ProxyPing> pings;
};

struct Graph
{
    QHash<quint32, int> direct; // our own ping to each address, ms
    QList<ProxyReport> proxies; // two reports of one address count as one proxy
};

struct Route
{
    QList<Endpoint> via; // the proxies in the order the game goes through them; empty: direct
    int ms = 0;

    bool isDirect() const { return via.isEmpty(); }
    friend bool operator==(const Route &, const Route &) = default;
};

// The fastest route to every address the graph reaches. Of two routes
// equally fast, the one through fewer proxies; a proxy is gone through
// once at most.
QHash<quint32, Route> shortest(const Graph &graph, int maxProxies = kMaxProxies);

// Whether a route through proxies is worth its hops: it saves at least
// kMarginMs and kMarginPercent of the direct ping. Without a direct ping
// (directMs < 0) any route through proxies is.
inline constexpr int kMarginMs = 10;
inline constexpr int kMarginPercent = 10;
bool beatsDirect(const Route &route, int directMs);

// A proxy names itself: its name is shown at most this long.
inline constexpr qsizetype kMaxProxyName = 64;
// "via A → B, ~38 ms (direct 95 ms)", names the proxies' in order (each
// cut to kMaxProxyName characters); for a direct route "direct, 95 ms". An
// unknown direct ping (directMs < 0) reads "no direct answer".
QString describe(const Route &route, const QStringList &names, int directMs);

} // namespace Routes
