#pragma once

#include "routes/pingstatusquery.h"
#include "routes/routefinder.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

struct RecordView;

// The fastest way to every listed server. It finds the proxies among the
// servers (by their kept status), asks each for its pings, and with our
// own pings (the records' ping texts) works out the routes. Runs on the
// event loop: plan() returns at once.
class RoutePlanner : public QObject
{
    Q_OBJECT
public:
    // A proxy's pings change as it pings its servers, about once a minute.
    static constexpr int kAskAgainMs = 60000;
    // The game clients know of a few dozen proxies in the world; past
    // this many a list's nearest are asked and gone through.
    static constexpr int kMostProxiesAsked = 64;

    explicit RoutePlanner(QObject *parent = nullptr);

    void setPacing(const QueryPacing &pacing) { m_query.setPacing(pacing); }
    // Proxies never asked nor gone through (see ProxyAddresses); takes
    // effect at once.
    void setIgnoredProxies(const QStringList &entries);

    // A server's kept status; nothing when none is kept.
    using DetailsOf = std::function<std::optional<ServerDetails>(const Endpoint &server)>;

    // A listed server by its index.
    using RecordAt = std::function<RecordView(int index)>;

    // Looks at the servers again: records 0 to count - 1 (by recordAt)
    // with their pings, their kept status by detailsOf. Proxies new since the last look, or not
    // asked for kAskAgainMs, are asked for their pings, and the routes
    // follow their answers; otherwise the routes are worked out at once.
    // routesChanged() says when they are.
    void plan(int count, const RecordAt &recordAt, const DetailsOf &detailsOf);
    bool isAsking() const { return m_query.isRunning(); }

    // The way to one server: the fastest route (direct, or through
    // proxies), our own ping to the server (-1 when it has none) and the
    // proxies' names along the route.
    struct Choice
    {
        Routes::Route route;
        int directMs = -1;
        QStringList names;

        // A route through proxies that beats the direct ping by the margin.
        bool worthTaking() const { return Routes::beatsDirect(route, directMs); }
        QString text() const { return Routes::describe(route, names, directMs); }
    };
    // Nothing for an address that is not a listed server or that nothing
    // reaches.
    std::optional<Choice> choiceFor(QByteArrayView listedAddress) const;
    // Whether the server at a listed address is a proxy.
    bool isProxy(QByteArrayView listedAddress) const;

signals:
    void routesChanged();

private:
    struct Proxy
    {
        QString name;
        std::optional<QList<ProxyPing>> pings; // none until it answered
        int roundTripMs = -1;
    };
    void lookAt(int count, const RecordAt &recordAt, const DetailsOf &detailsOf);
    // The proxies not switched off.
    QList<Endpoint> wanted() const;
    void askProxies();
    void findRoutes();

    PingStatusQuery m_query;
    QStringList m_ignored;
    QHash<Endpoint, int> m_directOf; // our ping to each listed server
    QHash<Endpoint, Proxy> m_proxies;
    QDeadlineTimer m_askAgain;
    QHash<quint32, Routes::Route> m_routes;
};
