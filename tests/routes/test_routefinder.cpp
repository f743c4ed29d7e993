/*
 * Checks the search for the fastest way to a server through proxies, the rule for when a detour
 * pays, the text shown for it and the list of switched-off proxies. The search tests write their
 * networks as short strings: graph() turns one into the search's input, and shown() turns the
 * route found for one target back into text to compare with the row. Both ends share one mapping
 * between letters and loopback addresses, so the two directions of it have to stay inverse.
 * Nothing here opens a socket.
 */
#include "routes/proxyaddresses.h"
#include "routes/routefinder.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Places by one-letter name: "me" is this machine; a place that reports
// pings is a proxy on port 30000, any other a server on 27500.
quint32 ipOf(const QString &name)
{
    return 0x7f000100u + quint32(name.at(0).unicode() - u'A');
}

QString nameOf(quint32 ip)
{
    return QString(QChar(u'A' + int(ip - 0x7f000100u)));
}

// "me>A=5 A>S=5 me>S=100": our ping to A and S, and A's to S.
Routes::Graph graph(const QString &edges)
{
    Routes::Graph g;
    // Maps a proxy's name to its index in g.proxies, so that all its edges gather in one report
    // wherever they stand in the string. An index stays good when append() moves the list's
    // memory; a pointer would not.
    QHash<QString, int> report;
    for (const QString &edge : edges.split(u' ', Qt::SkipEmptyParts)) {
        const QString from = edge.section(u'>', 0, 0);
        const QString to = edge.section(u'>', 1).section(u'=', 0, 0);
        const int ms = edge.section(u'=', 1).toInt();
        // Our own pings have no report; they are kept by address alone. A second edge to the same
        // place would replace the first.
        if (from == u"me"_s) {
            g.direct.insert(ipOf(to), ms);
            continue;
        }
        if (!report.contains(from)) {
            report.insert(from, int(g.proxies.size()));
            g.proxies.append({Endpoint{ipOf(from), 30000}, {}});
        }
        // The pinged port is 27500 even where the target is itself a proxy on 30000. In "A>B=5
        // B>S=5" the search therefore has to recognise B by its address, or the chain breaks.
        g.proxies[report.value(from)].pings.append({Endpoint{ipOf(to), 27500}, ms});
    }
    return g;
}

// "A B 10": through A, then B, 10 ms; "direct 100"; "none".
QString shown(const QHash<quint32, Routes::Route> &routes, const QString &target)
{
    // Looks the entry up instead of taking a default value, which would make a missing route look
    // like a direct one with no proxies.
    const auto it = routes.constFind(ipOf(target));
    if (it == routes.constEnd())
        return u"none"_s;
    QStringList parts;
    for (const Endpoint &proxy : it->via) {
        // Each hop has to carry the port from the proxy's own report, not the 27500 under which
        // another proxy pinged it.
        if (proxy.port != 30000)
            return u"bad port"_s;
        parts.append(nameOf(proxy.ip));
    }
    if (parts.isEmpty())
        parts.append(u"direct"_s);
    parts.append(QString::number(it->ms));
    return parts.join(u' ');
}
} // namespace

class TestRouteFinder : public QObject
{
    Q_OBJECT
private slots:
    void shortest_data();
    void shortest();
    void keyedByAddress();
    void worthTaking_data();
    void worthTaking();
    void described();
    void switchedOffProxies_data();
    void switchedOffProxies();
    void switchedOffProxiesMatch();
};

// A route costs the sum of its pings: "me>P=5 P>S=5" gives "P 10". The target is not named in the
// expected text, only the proxies on the way.
void TestRouteFinder::shortest_data()
{
    QTest::addColumn<QString>("edges");
    QTest::addColumn<int>("maxProxies");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("route");

    QTest::newRow("no proxies") << u"me>S=40"_s << 3 << u"S"_s << u"direct 40"_s;
    QTest::newRow("a proxy beats direct") << u"me>S=100 me>P=5 P>S=5"_s << 3 << u"S"_s << u"P 10"_s;
    QTest::newRow("direct beats the proxy")
        << u"me>S=30 me>P=5 P>S=40"_s << 3 << u"S"_s << u"direct 30"_s;
    // 5 + 5 through P equals the direct 10, and the proxy has to be strictly faster to win.
    QTest::newRow("a tie goes direct")
        << u"me>S=10 me>P=5 P>S=5"_s << 3 << u"S"_s << u"direct 10"_s;
    QTest::newRow("two proxies in a chain")
        << u"me>S=100 me>A=5 A>B=5 B>S=5 A>S=80"_s << 3 << u"S"_s << u"A B 15"_s;
    // Both ways cost 15: 5 + 5 + 5 through A and B, 5 + 10 through A alone.
    QTest::newRow("a tie goes through fewer proxies")
        << u"me>S=100 me>A=5 A>B=5 B>S=5 A>S=10"_s << 3 << u"S"_s << u"A 15"_s;
    // 20 + 5 through A is 25, 5 + 15 through B is 20.
    QTest::newRow("the faster of two proxies")
        << u"me>S=100 me>A=20 me>B=5 A>S=5 B>S=15"_s << 3 << u"S"_s << u"B 20"_s;
    // The fastest chain has four proxies; three at most find the best of
    // the shorter ones.
    const QString four = u"me>S=100 me>A=5 A>B=5 B>C=5 C>D=5 D>S=5 C>S=50"_s;
    // With three proxies the way ends with the slow ping from C: 5 + 5 + 5 + 50 = 65. A fourth one
    // replaces that 50 by 5 + 5, which makes 25.
    QTest::newRow("at most three proxies") << four << 3 << u"S"_s << u"A B C 65"_s;
    QTest::newRow("four allowed") << four << 4 << u"S"_s << u"A B C D 25"_s;
    QTest::newRow("no proxies allowed") << four << 0 << u"S"_s << u"direct 100"_s;
    QTest::newRow("only a proxy reaches it") << u"me>P=5 P>S=7"_s << 3 << u"S"_s << u"P 12"_s;
    // P reports 1 ms to S, but we have no ping to P, so its report cannot be used.
    QTest::newRow("a proxy we cannot reach")
        << u"me>S=100 P>S=1"_s << 3 << u"S"_s << u"direct 100"_s;
    QTest::newRow("a proxy reached through another")
        << u"me>S=100 me>A=5 A>B=5 B>S=5"_s << 3 << u"S"_s << u"A B 15"_s;
    // A proxy can be a target as well, and then it is not listed among the hops that lead to it.
    QTest::newRow("the route to a proxy") << u"me>A=5 A>B=5"_s << 3 << u"B"_s << u"A 10"_s;
    QTest::newRow("no way there") << u"me>S=40 me>P=5 P>Q=5"_s << 3 << u"T"_s << u"none"_s;
    // A proxy whose pings come back to it never goes round.
    QTest::newRow("no circles") << u"me>A=50 A>B=0 B>A=0 B>S=0 me>S=100"_s << 3 << u"S"_s
                                << u"A B 50"_s;
    QTest::newRow("a proxy's ping to itself is no hop")
        << u"me>S=100 me>P=5 P>P=0 P>S=5"_s << 3 << u"S"_s << u"P 10"_s;
}

void TestRouteFinder::shortest()
{
    QFETCH(QString, edges);
    QFETCH(int, maxProxies);
    QFETCH(QString, target);
    QTEST(shown(Routes::shortest(graph(edges), maxProxies), target), "route");
}

// Addresses, not ports, are the places: a proxy's ping to one port of an
// address is the way to every server there, and two proxies at one
// address are one place.
void TestRouteFinder::keyedByAddress()
{
    Routes::Graph g;
    const quint32 server = 0x7f000003;
    const quint32 proxy = 0x7f000002;
    g.direct.insert(server, 100);
    g.direct.insert(proxy, 5);
    g.proxies.append({Endpoint{proxy, 30000}, {{Endpoint{server, 28501}, 5}}});
    g.proxies.append({Endpoint{proxy, 30001}, {{Endpoint{server, 27500}, 2}}});
    const QHash<quint32, Routes::Route> routes = Routes::shortest(g);
    // The expected route draws on both reports: the endpoint is the first one's, with port 30000,
    // while the time uses the second one's smaller ping, 5 + 2 = 7.
    QCOMPARE(routes.value(server).via, QList<Endpoint>{(Endpoint{proxy, 30000})});
    QCOMPARE(routes.value(server).ms, 7);
}

void TestRouteFinder::worthTaking_data()
{
    QTest::addColumn<int>("routeMs");
    QTest::addColumn<int>("directMs");
    QTest::addColumn<bool>("worth");
    // A route has to save at least 10 ms and at least a tenth of the direct ping. 90 against 100
    // just meets both; 21 against 30 saves only 9 ms; 280 against 300 saves 20 ms, but that is
    // under 30.
    QTest::newRow("far faster") << 38 << 95 << true;
    QTest::newRow("ten ms and ten per cent") << 90 << 100 << true;
    QTest::newRow("nine ms") << 21 << 30 << false;
    QTest::newRow("under ten per cent") << 280 << 300 << false;
    QTest::newRow("slower") << 50 << 40 << false;
    // -1 stands for no direct answer, and then any route through a proxy is worth it.
    QTest::newRow("no direct answer") << 200 << -1 << true;
}

void TestRouteFinder::worthTaking()
{
    QFETCH(int, routeMs);
    QFETCH(int, directMs);
    const Routes::Route viaProxy{{Endpoint{0x7f000002, 30000}}, routeMs};
    QTEST(Routes::beatsDirect(viaProxy, directMs), "worth");
    // The same numbers without a proxy: a direct route never beats itself, not even when directMs
    // is -1.
    QVERIFY(!Routes::beatsDirect(Routes::Route{{}, routeMs}, directMs));
}

void TestRouteFinder::described()
{
    const Routes::Route twoHops{{Endpoint{0x7f000002, 30000}, Endpoint{0x7f000004, 30000}}, 38};
    // Names go with the hops by position. The %1 in a name has to come out as it is; filled in by
    // chained arg() calls, it could be taken for a placeholder.
    QCOMPARE(Routes::describe(twoHops, {u"Berlin"_s, u"Oslo %1"_s}, 95),
             u"via Berlin \u2192 Oslo %1, ~38 ms (direct 95 ms)"_s);
    QCOMPARE(Routes::describe(twoHops, {u"A"_s, u"B"_s}, -1),
             u"via A \u2192 B, ~38 ms (no direct answer)"_s);
    QCOMPARE(Routes::describe(Routes::Route{{}, 95}, {}, 95), u"direct, 95 ms"_s);
    // A proxy's own name is cut, whatever it says it is.
    const QString huge = u"<b>"_s + QString(500, u'x');
    // The long name has 503 characters. The checks below want the second name and the times still
    // there, so each name has to be cut by itself, not the finished text at its end.
    const QString described = Routes::describe(twoHops, {huge, u"B"_s}, 95);
    QVERIFY2(described.startsWith(u"via <b>xxx"_s) && described.size() < 120,
             qPrintable(described));
    QVERIFY(described.contains(u"\u2192 B, ~38 ms"_s));
}

void TestRouteFinder::switchedOffProxies_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("rejected");
    QTest::newRow("one proxy") << u"10.0.0.1:30000"_s << QStringList{u"10.0.0.1:30000"_s}
                               << QStringList{};
    QTest::newRow("an address") << u"10.0.0.1"_s << QStringList{u"10.0.0.1"_s} << QStringList{};
    // The repeat is dropped and the first one keeps its place.
    QTest::newRow("separators and a repeat")
        << u" 10.0.0.1:30000, 10.0.0.2;10.0.0.1:30000 "_s
        << QStringList{u"10.0.0.1:30000"_s, u"10.0.0.2"_s} << QStringList{};
    QTest::newRow("tabs, line ends and runs of separators")
        << u"\t10.0.0.1\r\n,,; ;10.0.0.2\n"_s << QStringList{u"10.0.0.1"_s, u"10.0.0.2"_s}
        << QStringList{};
    QTest::newRow("leading zeros are no address")
        << u"010.0.0.1:30000"_s << QStringList{} << QStringList{u"010.0.0.1:30000"_s};
    // A host name, port 0, the zero address, an octet above 255 and plain text: each is handed
    // back as typed and in order.
    QTest::newRow("no addresses") << u"proxy.example:30000 10.0.0.1:0 0.0.0.0 10.0.0.300 \"rm\""_s
                                  << QStringList{}
                                  << QStringList{u"proxy.example:30000"_s, u"10.0.0.1:0"_s,
                                                 u"0.0.0.0"_s, u"10.0.0.300"_s, u"\"rm\""_s};
}

void TestRouteFinder::switchedOffProxies()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, entries);
    QStringList rejected;
    // Has to come before the next check, since this call fills rejected.
    QCOMPARE(ProxyAddresses::parse(typed, &rejected), entries);
    QTEST(rejected, "rejected");
}

void TestRouteFinder::switchedOffProxiesMatch()
{
    const QStringList entries{u"10.0.0.1:30000"_s, u"10.0.0.2"_s};
    QVERIFY(ProxyAddresses::matches(entries, Endpoint{0x0a000001, 30000}));
    QVERIFY(!ProxyAddresses::matches(entries, Endpoint{0x0a000001, 30001}));
    QVERIFY(ProxyAddresses::matches(entries, Endpoint{0x0a000002, 30001}));
    QVERIFY(!ProxyAddresses::matches(entries, Endpoint{0x0a000003, 30000}));
    QVERIFY(!ProxyAddresses::matches({}, Endpoint{0x0a000001, 30000}));
}

QTEST_APPLESS_MAIN(TestRouteFinder)
#include "test_routefinder.moc"
