// Asking proxies for their pings and finding routes, on loopback: each
// loopback address is a place of its own; stand-in proxies answer
// pingstatus, a relay in front of a real mvdsv gives it distance by who
// asks (see RouteRig), and the test's own sockets stand for proxies that
// answer only when told.
#include "live/livelist.h"
#include "live/statusquery.h"
#include "routerig.h"
#include "routes/pingstatusquery.h"
#include "routes/routeplanner.h"
#include "udppeer.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(Endpoint)

namespace {
constexpr int kLimit = 100;
const QueryPacing kQuick{3, 300, 10};

Endpoint at(const char *text)
{
    return *parseEndpoint(text);
}

RoutePlanner::RecordAt viewsOf(const QList<ServerRecord> &records)
{
    return [&records](int i) { return RecordView(records.at(i)); };
}

RoutePlanner::DetailsOf detailsIn(const StatusStore &store)
{
    return [&store](const Endpoint &server) { return store.details(server); };
}

QByteArray proxyStatus(const QByteArray &name)
{
    return "\xff\xff\xff\xffn\\hostname\\" + name + "\\*version\\qwfwd 1.2\n";
}
} // namespace

class TestRoutePlanner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void proxiesReportTheirPings();
    void triesAndTimeOut();
    void pacesItsQueries();
    void repliesOnlyFromTheProxyAsked();
    void routesThroughDistantProxies();
    void switchedOffProxyIsNeverUsed();
    void asksAgainOnlyWhenDue();
    void asksTheNearestProxiesOnly();

private:
    // Our own status query of every server, as a list from masters gives
    // them: the records with their pings, the status in m_store.
    QList<ServerRecord> askStatus(const QList<Endpoint> &servers);
    std::optional<RoutePlanner::Choice> plannedTo(RoutePlanner &planner, const Endpoint &server,
                                                  const QList<Endpoint> &servers);

    RouteRig m_routeRig{kLimit};
    std::optional<Endpoint> m_relay, m_near, m_far;
    StatusStore m_store;
};

void TestRoutePlanner::initTestCase()
{
    QVERIFY2(m_routeRig.start(), qPrintable(m_routeRig.error()));
    m_relay = m_routeRig.relay;
    m_near = m_routeRig.nearProxy;
    m_far = m_routeRig.farProxy;
}

QList<ServerRecord> TestRoutePlanner::askStatus(const QList<Endpoint> &servers)
{
    StatusQuery query;
    query.setStore(&m_store);
    QList<ServerRecord> records;
    connect(&query, &StatusQuery::answered, this,
            [&](int, const LiveServer &s) { records.append(LiveList::record(s)); });
    QSignalSpy finished(&query, &StatusQuery::finished);
    QList<StatusTarget> targets;
    for (const Endpoint &s : servers)
        targets.append({s, Protocol::QuakeWorld});
    query.start(targets);
    if (!finished.wait(5000))
        return {};
    return records;
}

std::optional<RoutePlanner::Choice> TestRoutePlanner::plannedTo(RoutePlanner &planner,
                                                                const Endpoint &server,
                                                                const QList<Endpoint> &servers)
{
    const QList<ServerRecord> records = askStatus(servers);
    if (records.size() != servers.size())
        return std::nullopt;
    QSignalSpy changed(&planner, &RoutePlanner::routesChanged);
    planner.plan(int(records.size()), viewsOf(records), detailsIn(m_store));
    if (changed.isEmpty() && !changed.wait(5000))
        return std::nullopt;
    return planner.choiceFor(server.text());
}

void TestRoutePlanner::proxiesReportTheirPings()
{
    PingStatusQuery query;
    query.setPacing(kQuick);
    QSignalSpy reported(&query, &PingStatusQuery::reported);
    QSignalSpy finished(&query, &PingStatusQuery::finished);
    query.start({*m_near, *m_far, *m_near});
    QVERIFY(finished.wait(5000));
    QCOMPARE(reported.size(), 2);
    for (const QList<QVariant> &r : reported) {
        const QList<ProxyPing> pings = r.at(1).value<QList<ProxyPing>>();
        const int ms = pings.value(0).ms;
        QCOMPARE(pings.value(0).server, *m_relay);
        // The relay holds the near proxy's pings back 60 ms, the far one's 5.
        if (r.at(0).value<Endpoint>() == *m_near) {
            QVERIFY2(ms >= 60 && ms < 500, qPrintable(QString::number(ms)));
            QCOMPARE(pings.value(1).server, *m_far);
            QVERIFY(r.at(2).toInt() >= 5);
        } else {
            QVERIFY2(ms >= 5 && ms < 60, qPrintable(QString::number(ms)));
            QVERIFY(r.at(2).toInt() >= 100);
        }
    }
}

// A proxy that leaves two queries unanswered answers the third; one that
// leaves all three is given up.
void TestRoutePlanner::triesAndTimeOut()
{
    const std::optional<Endpoint> shy = m_routeRig.standIns().startProxy(
        {u"--bind"_s, u"127.0.0.5"_s, u"--drop-pingstatus"_s, u"2"_s});
    const std::optional<Endpoint> mute = m_routeRig.standIns().startProxy(
        {u"--bind"_s, u"127.0.0.6"_s, u"--drop-pingstatus"_s, u"3"_s});
    QVERIFY2(shy && mute, qPrintable(m_routeRig.standIns().error()));
    PingStatusQuery query;
    query.setPacing(kQuick);
    QSignalSpy reported(&query, &PingStatusQuery::reported);
    QSignalSpy silent(&query, &PingStatusQuery::silent);
    QSignalSpy finished(&query, &PingStatusQuery::finished);
    QElapsedTimer clock;
    clock.start();
    query.start({*shy, *mute});
    QVERIFY(finished.wait(5000));
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.at(0).at(0).value<Endpoint>(), *shy);
    QCOMPARE(silent.size(), 1);
    QCOMPARE(silent.at(0).at(0).value<Endpoint>(), *mute);
    // Three tries of 300 ms each before giving up.
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
}

void TestRoutePlanner::pacesItsQueries()
{
    std::vector<std::unique_ptr<UdpPeer>> peers;
    QList<Endpoint> proxies;
    for (int i = 0; i < 6; ++i) {
        peers.push_back(std::make_unique<UdpPeer>());
        peers.back()->answerEach = PingStatus::reply({});
        proxies.append(peers.back()->address());
    }
    PingStatusQuery query; // ten a second, as the game clients ask
    QSignalSpy finished(&query, &PingStatusQuery::finished);
    query.start(proxies);
    QVERIFY(finished.wait(5000));
    for (const auto &p : peers) {
        QCOMPARE(p->got.size(), 1);
        QCOMPARE(p->got.at(0).data(), PingStatus::query());
    }
    const qint64 spread = firstArrivalSpreadMs(peers);
    QVERIFY2(spread >= 450, qPrintable(QString::number(spread)));
}

void TestRoutePlanner::repliesOnlyFromTheProxyAsked()
{
    UdpPeer proxy, other;
    PingStatusQuery query;
    query.setPacing({1, 2000, 10});
    QSignalSpy reported(&query, &PingStatusQuery::reported);
    query.start({proxy.address()});
    QTRY_COMPARE(proxy.got.size(), 1);
    const QNetworkDatagram asked = proxy.got.at(0);
    other.replyTo(asked, PingStatus::reply({{at("127.0.0.9:27500"), 1}}));
    proxy.replyTo(asked, "\xff\xff\xff\xffl");
    proxy.replyTo(asked, PingStatus::reply({{at("127.0.0.3:27500"), 4}}));
    QVERIFY(reported.wait(2000));
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.at(0).at(1).value<QList<ProxyPing>>(),
             QList<ProxyPing>{(ProxyPing{at("127.0.0.3:27500"), 4})});
}

// Direct the server is 100 ms away; through the near proxy 5 + 60; through
// the far one 100 + 5; through the near and then the far one 5 + 0 + 5.
void TestRoutePlanner::routesThroughDistantProxies()
{
    RoutePlanner planner;
    planner.setPacing(kQuick);
    const std::optional<RoutePlanner::Choice> choice =
        plannedTo(planner, *m_relay, {*m_relay, *m_near, *m_far});
    QVERIFY(choice);
    QCOMPARE(choice->route.via, (QList<Endpoint>{*m_near, *m_far}));
    QCOMPARE(choice->names, (QStringList{u"Near proxy"_s, u"Far proxy"_s}));
    QVERIFY2(choice->directMs >= 100, qPrintable(QString::number(choice->directMs)));
    QVERIFY2(choice->route.ms >= 10 && choice->route.ms < 60,
             qPrintable(QString::number(choice->route.ms)));
    QVERIFY(choice->worthTaking());
    QVERIFY2(
        QRegularExpression(u"^via Near proxy \u2192 Far proxy, ~\\d+ ms \\(direct \\d+ ms\\)$"_s)
            .match(choice->text())
            .hasMatch(),
        qPrintable(choice->text()));
    QVERIFY(planner.isProxy(m_near->text()));
    QVERIFY(!planner.isProxy(m_relay->text()));
}

void TestRoutePlanner::switchedOffProxyIsNeverUsed()
{
    RoutePlanner planner;
    planner.setPacing(kQuick);
    planner.setIgnoredProxies({QString::fromLatin1(m_far->text())});
    std::optional<RoutePlanner::Choice> choice =
        plannedTo(planner, *m_relay, {*m_relay, *m_near, *m_far});
    QVERIFY(choice);
    QCOMPARE(choice->route.via, QList<Endpoint>{*m_near});
    // Every proxy at the near proxy's address switched off too: direct.
    QSignalSpy changed(&planner, &RoutePlanner::routesChanged);
    planner.setIgnoredProxies({QString::fromLatin1(m_far->text()), u"127.0.0.2"_s});
    QCOMPARE(changed.size(), 1);
    choice = planner.choiceFor(m_relay->text());
    QVERIFY(choice);
    QVERIFY(choice->route.isDirect());
    QVERIFY(!choice->worthTaking());
    QCOMPARE(choice->text(), u"direct, %1 ms"_s.arg(choice->directMs));
}

// A proxy is asked once for a look at the same servers; a new proxy, or
// the time since the last ask, asks again.
void TestRoutePlanner::asksAgainOnlyWhenDue()
{
    UdpPeer proxy;
    proxy.answerEach = PingStatus::reply({{at("127.0.0.3:27500"), 4}});
    StatusStore store;
    store.keepReply(proxy.address(), StatusStore::Kind::QuakeWorld, proxyStatus("Peer"));
    ServerRecord server, proxyRecord;
    server.address = "127.0.0.3:27500";
    server.pingtext = "90ms";
    proxyRecord.address = proxy.address().text();
    proxyRecord.pingtext = "3ms";
    const QList<ServerRecord> records{server, proxyRecord};

    RoutePlanner planner;
    QSignalSpy changed(&planner, &RoutePlanner::routesChanged);
    planner.plan(2, viewsOf(records), detailsIn(store));
    QVERIFY(changed.wait(3000));
    QCOMPARE(planner.choiceFor("127.0.0.3:27500")->route.ms, 7);
    planner.plan(2, viewsOf(records), detailsIn(store));
    QCOMPARE(changed.size(), 2); // at once, from what the proxy said
    QVERIFY(!planner.isAsking());
    QCOMPARE(proxy.got.size(), 1);

    UdpPeer newcomer;
    newcomer.answerEach = PingStatus::reply({});
    store.keepReply(newcomer.address(), StatusStore::Kind::QuakeWorld, proxyStatus("New"));
    ServerRecord newRecord;
    newRecord.address = newcomer.address().text();
    const QList<ServerRecord> more = records + QList<ServerRecord>{newRecord};
    planner.plan(3, viewsOf(more), detailsIn(store));
    QVERIFY(planner.isAsking());
    QVERIFY(changed.wait(3000));
    QCOMPARE(proxy.got.size(), 2);
    QCOMPARE(newcomer.got.size(), 1);
}

// Any server may call itself a proxy: past a few dozen, the nearest are
// asked and the others left alone.
void TestRoutePlanner::asksTheNearestProxiesOnly()
{
    const int many = RoutePlanner::kMostProxiesAsked + 2;
    std::vector<std::unique_ptr<UdpPeer>> peers;
    StatusStore store;
    QList<ServerRecord> records;
    for (int i = 0; i < many; ++i) {
        peers.push_back(std::make_unique<UdpPeer>());
        peers.back()->answerEach = PingStatus::reply({});
        store.keepReply(peers.back()->address(), StatusStore::Kind::QuakeWorld,
                        proxyStatus("Proxy " + QByteArray::number(i)));
        ServerRecord r;
        r.address = peers.back()->address().text();
        // The first two are the farthest.
        r.pingtext = QByteArray::number(i < 2 ? 500 + i : i) + "ms";
        records.append(r);
    }
    RoutePlanner planner;
    planner.setPacing({1, 500, 1000});
    QSignalSpy changed(&planner, &RoutePlanner::routesChanged);
    planner.plan(many, viewsOf(records), detailsIn(store));
    QVERIFY(changed.wait(5000));
    for (int i = 0; i < many; ++i)
        QCOMPARE(peers[i]->got.size(), i < 2 ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestRoutePlanner)
#include "test_routeplanner.moc"
