// The queries on the event loop against our doubles and the test's own
// sockets, all on loopback: answers, tries, pacing, replies from the wrong
// address, the deadline, failures and cancelling.
#include "gamerig.h"
#include "live/liveupdate.h"
#include "live/masterprotocol.h"
#include "ports.h"
#include "quiet.h"
#include "status/detailsparsers.h"
#include "udppeer.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::Literals::StringLiterals;

namespace {

QList<StatusTarget> targets(const QList<Endpoint> &list, Protocol protocol)
{
    QList<StatusTarget> out;
    for (const Endpoint &e : list)
        out.append({e, protocol});
    return out;
}

QStringList args(const QString &option, const QList<Endpoint> &list)
{
    QStringList out;
    for (const Endpoint &e : list)
        out << option << QString::fromLatin1(e.text());
    return out;
}

LiveResult resultOf(const QSignalSpy &spy)
{
    return spy.at(0).at(0).value<LiveResult>();
}

} // namespace

Q_DECLARE_METATYPE(LiveResult)
Q_DECLARE_METATYPE(LiveServer)
Q_DECLARE_METATYPE(StatusTarget)

class TestLiveQuery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void statusQueryAsksEveryServer();
    void triesAndTimeOut();
    void pacesItsQueries();
    void statusRepliesOnlyFromTheServerAsked();
    void mastersMergeRepliesAndDropDuplicates();
    void masterRepliesOnlyFromTheMasterAsked();
    void masterListingTooManyServers();
    void localServersOnlyFromALocalMaster_data();
    void localServersOnlyFromALocalMaster();
    void updateEndsByTheDeadline();
    void noMasterAnswers_data();
    void noMasterAnswers();
    void cancelStopsAtOnce();
    void hostileNetQuakeDetailsStayBounded();
    void netQuakeDetailsFollowThePace_data();
    void netQuakeDetailsFollowThePace();

private:
    GameRig m_rig{60};
};

void TestLiveQuery::initTestCase()
{
    qRegisterMetaType<LiveResult>();
    qRegisterMetaType<LiveServer>();
    qRegisterMetaType<StatusTarget>();
    qRegisterMetaType<QList<StatusTarget>>();
}

// Each server answers once with its own status; the mute ones are given
// up after their tries, and then the query is finished.
void TestLiveQuery::statusQueryAsksEveryServer()
{
    const auto ports = m_rig.startStatus({u"30"_s, u"--qw"_s, u"3"_s, u"--nq"_s, u"2"_s,
                                          u"--mute"_s, u"2"_s, u"--name"_s, u"Double"_s});
    QVERIFY2(ports, qPrintable(m_rig.error()));
    StatusQuery query;
    query.setPacing({2, 200, 100});
    QSignalSpy answered(&query, &StatusQuery::answered);
    QSignalSpy silent(&query, &StatusQuery::silent);
    QSignalSpy finished(&query, &StatusQuery::finished);
    const QList<StatusTarget> all = targets(ports->quakeWorld, Protocol::QuakeWorld) +
                                    targets(ports->netQuake, Protocol::NetQuake) +
                                    targets(ports->mute, Protocol::QuakeWorld);
    query.start(all);
    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(answered.size(), 5);
    QCOMPARE(silent.size(), 2);
    for (const QList<QVariant> &args : answered) {
        const int index = args.at(0).toInt();
        const LiveServer s = args.at(1).value<LiveServer>();
        QVERIFY(index < 5);
        QCOMPARE(s.address, all.at(index).address);
        QCOMPARE(s.protocol, all.at(index).protocol);
        QCOMPARE(s.status.name, "Double " + QByteArray::number(s.address.port));
        QCOMPARE(s.status.players, 2);
        QCOMPARE(s.status.maxPlayers, 16);
        QVERIFY(s.roundTripMs >= 0 && s.roundTripMs < 1000);
    }
    QCOMPARE(silent.at(0).at(1).value<StatusTarget>(), all.at(5));
    QVERIFY(!query.isRunning());
}

// A silent server gets exactly `tries` queries, a try's time-out apart.
void TestLiveQuery::triesAndTimeOut()
{
    UdpPeer mute;
    StatusQuery query;
    query.setPacing({3, 150, 100});
    QSignalSpy silent(&query, &StatusQuery::silent);
    query.start({{mute.address(), Protocol::NetQuake}});
    QVERIFY(silent.wait(2000));
    QCOMPARE(mute.got.size(), 3);
    for (const QNetworkDatagram &d : std::as_const(mute.got))
        QCOMPARE(d.data(), StatusProtocol::netQuakeQuery());
    QVERIFY2(mute.atMs.at(1) - mute.atMs.at(0) >= 140,
             qPrintable(QString::number(mute.atMs.at(1))));
    QVERIFY(mute.atMs.at(2) - mute.atMs.at(1) >= 140);
    // No fourth query within two time-outs of the third.
    QVERIFY(staysQuiet([&] { return mute.got.size() > 3; },
                       QDeadlineTimer(mute.atMs.at(2) + 2 * 150 - peerClockMs())));
}

// Queries go out no faster than the pace: 40 at 100 a second take about
// 0.4 s (a few may go at once after a pause).
void TestLiveQuery::pacesItsQueries()
{
    std::vector<std::unique_ptr<UdpPeer>> peers;
    QList<StatusTarget> list;
    for (int i = 0; i < 40; ++i) {
        peers.push_back(std::make_unique<UdpPeer>());
        list.append({peers.back()->address(), Protocol::QuakeWorld});
    }
    StatusQuery query;
    query.setPacing({1, 600, 100});
    QSignalSpy finished(&query, &StatusQuery::finished);
    query.start(list);
    QVERIFY(finished.wait(3000));
    for (const auto &p : peers)
        QCOMPARE(p->got.size(), 1);
    const qint64 spread = firstArrivalSpreadMs(peers);
    QVERIFY2(spread >= 300, qPrintable(QString::number(spread)));
}

// A reply from another port of the same host, or one of the other kind,
// is no answer; the server's own reply is.
void TestLiveQuery::statusRepliesOnlyFromTheServerAsked()
{
    UdpPeer server, other;
    StatusQuery query;
    query.setPacing({1, 2000, 100});
    QSignalSpy answered(&query, &StatusQuery::answered);
    QSignalSpy finished(&query, &StatusQuery::finished);
    query.start({{server.address(), Protocol::QuakeWorld}});
    QTRY_COMPARE(server.got.size(), 1);
    const QNetworkDatagram asked = server.got.at(0);
    other.replyTo(asked, StatusProtocol::quakeWorldReply("Impostor", "dm1", 8, 1));
    server.replyTo(asked, StatusProtocol::netQuakeReply("", "Wrong kind", "e1m1", 1, 8));
    server.replyTo(asked, QByteArray(65000, 'x'));
    server.replyTo(asked, StatusProtocol::quakeWorldReply("Real", "dm2", 8, 1));
    QVERIFY(answered.wait(2000));
    // The query is over with its one answer.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(answered.size(), 1);
    QCOMPARE(answered.at(0).at(1).value<LiveServer>().status.name, QByteArray("Real"));
}

// Several masters, each reply split over many datagrams: every server is
// listed once, with the protocol of the master that listed it first
// (servers both list may come from either).
void TestLiveQuery::mastersMergeRepliesAndDropDuplicates()
{
    const QList<Endpoint> a{{0x7f000001u, 1001}, {0x7f000001u, 1002}, {0x7f000001u, 1003}};
    const QList<Endpoint> b{{0x7f000001u, 1003}, {0x7f000001u, 1004}, {0x7f000001u, 1001}};
    const auto first =
        m_rig.startMaster(QStringList{u"30"_s, u"--per-reply"_s, u"1"_s} + args(u"--qw"_s, a));
    const auto second =
        m_rig.startMaster(QStringList{u"30"_s, u"--per-reply"_s, u"2"_s} + args(u"--dp"_s, b));
    QVERIFY2(first && second, qPrintable(m_rig.error()));
    MasterQuery masters;
    QSignalSpy listed(&masters, &MasterQuery::listed);
    QSignalSpy finished(&masters, &MasterQuery::finished);
    masters.start(
        MasterSetting::parse(QString::fromLatin1(first->text() + " dp:" + second->text())));
    QVERIFY(finished.wait(3000));
    QList<StatusTarget> all;
    for (const QList<QVariant> &args : listed)
        all += args.at(0).value<QList<StatusTarget>>();
    QCOMPARE(all.size(), 4);
    QSet<Endpoint> distinct;
    for (const StatusTarget &t : all) {
        distinct.insert(t.address);
        if (t.address.port == 1002 || t.address.port == 1004)
            QCOMPARE(t.protocol,
                     t.address.port == 1004 ? Protocol::NetQuake : Protocol::QuakeWorld);
    }
    QCOMPARE(distinct.size(), 4);
    QCOMPARE(masters.answeredCount(), 2);
    QCOMPARE(masters.leftOut(), 0);
}

// A list sent from another port than the master's counts for nothing.
void TestLiveQuery::masterRepliesOnlyFromTheMasterAsked()
{
    UdpPeer master, other;
    MasterQuery masters;
    masters.setPacing({1, 1000, 100});
    QSignalSpy listed(&masters, &MasterQuery::listed);
    QSignalSpy finished(&masters, &MasterQuery::finished);
    masters.start(MasterSetting::parse(master.text()));
    QTRY_COMPARE(master.got.size(), 1);
    QCOMPARE(master.got.at(0).data(), MasterProtocol::quakeWorldQuery());
    const QNetworkDatagram asked = master.got.at(0);
    other.replyTo(asked, MasterProtocol::quakeWorldReplies({{0x7f000001u, 9}}, 10).at(0));
    master.replyTo(asked, "garbage");
    master.replyTo(asked, MasterProtocol::quakeWorldReplies({{0x7f000001u, 10}}, 10).at(0));
    QVERIFY(finished.wait(3000));
    QCOMPARE(listed.size(), 1);
    const QList<StatusTarget> got = listed.at(0).at(0).value<QList<StatusTarget>>();
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.at(0).address.port, quint16(10));
}

// A master listing 100,000 servers: the first kMaxServers are asked, the
// rest counted as left out (as many as arrive: a burst this big overflows
// the socket's buffer), and the update still ends by its deadline.
void TestLiveQuery::masterListingTooManyServers()
{
    const auto master = m_rig.startMaster({u"30"_s, u"--many"_s, u"100000"_s});
    QVERIFY2(master, qPrintable(m_rig.error()));
    LiveUpdate update;
    LiveOptions options;
    options.deadlineMs = 800;
    update.setOptions(options);
    QSignalSpy finished(&update, &LiveUpdate::finished);
    update.start(QString::fromLatin1(master->text()));
    // Without its deadline the update would ask for more than ten seconds
    // (bench_waits times how far past the deadline it ends).
    QVERIFY(finished.wait(6000));
    const LiveResult result = resultOf(finished);
    QVERIFY(result.masterAnswered);
    QCOMPARE(result.listed, kMaxServers);
    QVERIFY(result.leftOut > 0 && result.leftOut <= 100000 - kMaxServers);
    QCOMPARE(result.servers.size(), 0);
    QCOMPARE(result.list, QByteArray());
    QVERIFY(result.heading.startsWith(u"Live: 0 of 9998 servers answered at "_s));
}

// A master on loopback lists servers of this machine and of networks it
// is not in: only this machine's are reported, so only they would be
// asked. (No server is asked here: the master alone is queried.)
void TestLiveQuery::localServersOnlyFromALocalMaster_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("listed");
    QTest::newRow("loopback") << u"127.0.0.5:27500"_s << true;
    QTest::newRow("10/8") << u"10.0.0.1:27500"_s << false;
    QTest::newRow("172.16/12") << u"172.16.5.1:27500"_s << false;
    QTest::newRow("192.168/16") << u"192.168.1.1:27500"_s << false;
    QTest::newRow("link-local") << u"169.254.169.254:27500"_s << false;
}

void TestLiveQuery::localServersOnlyFromALocalMaster()
{
    QFETCH(QString, server);
    QFETCH(bool, listed);
    // Beside it a loopback server, so that the master's answer always
    // lists something.
    const auto master =
        m_rig.startMaster({u"30"_s, u"--qw"_s, u"127.0.0.9:27500"_s, u"--qw"_s, server});
    QVERIFY2(master, qPrintable(m_rig.error()));
    MasterQuery query;
    query.setSettleMs(100);
    QSignalSpy listedSpy(&query, &MasterQuery::listed);
    QSignalSpy finished(&query, &MasterQuery::finished);
    query.start({{Protocol::QuakeWorld, QString::fromLatin1(master->text().split(':').at(0)),
                  master->port}});
    QVERIFY(finished.wait(3000));
    QList<StatusTarget> all;
    for (const QList<QVariant> &args : std::as_const(listedSpy))
        all += args.at(0).value<QList<StatusTarget>>();
    QStringList addresses;
    for (const StatusTarget &t : std::as_const(all))
        addresses.append(QString::fromLatin1(t.address.text()));
    const QStringList expected =
        listed ? QStringList{u"127.0.0.9:27500"_s, server} : QStringList{u"127.0.0.9:27500"_s};
    QCOMPARE(addresses, expected);
    QCOMPARE(query.refused(), listed ? 0 : 1);
    m_rig.stop(*master);
}

// The update ends by its deadline although some listed servers never
// answer and would be asked for ten seconds; what answered is kept in
// listing order.
void TestLiveQuery::updateEndsByTheDeadline()
{
    const auto ports = m_rig.startStatus({u"30"_s, u"--qw"_s, u"4"_s, u"--nq"_s, u"2"_s,
                                          u"--mute"_s, u"3"_s, u"--name"_s, u"S,D"_s});
    QVERIFY2(ports, qPrintable(m_rig.error()));
    QList<Endpoint> quakeWorld = ports->quakeWorld;
    quakeWorld.insert(1, ports->mute.at(0));
    quakeWorld.insert(3, ports->mute.at(1));
    quakeWorld.append(ports->mute.at(2));
    const auto master = m_rig.startMaster(QStringList{u"30"_s} + args(u"--qw"_s, quakeWorld) +
                                          args(u"--dp"_s, ports->netQuake));
    QVERIFY2(master, qPrintable(m_rig.error()));
    LiveUpdate update;
    LiveOptions options;
    options.statusPacing.tries = 10;
    update.setOptions(options);
    QSignalSpy finished(&update, &LiveUpdate::finished);
    update.start(QString::fromLatin1(master->text() + ", dp:" + master->text()));
    QVERIFY(finished.wait(options.statusPacing.tries * options.statusPacing.tryTimeoutMs - 1000));
    const LiveResult result = resultOf(finished);
    QVERIFY(result.masterAnswered);
    QCOMPARE(result.listed, 9);
    QByteArray expected;
    for (const Endpoint &e : ports->quakeWorld)
        expected += e.text() + ",QuakeWorld,S D " + QByteArray::number(e.port) + ",dm4,2,16\r\n";
    for (const Endpoint &e : ports->netQuake)
        expected += e.text() + ",NetQuake,S D " + QByteArray::number(e.port) + ",dm4,2,16\r\n";
    QCOMPARE(result.list, expected);
    QCOMPARE(result.servers.size(), 6);
    QVERIFY(QRegularExpression(u"^Live: 6 of 9 servers answered at \\d\\d:\\d\\d$"_s)
                .match(result.heading)
                .hasMatch());
}

void TestLiveQuery::noMasterAnswers_data()
{
    QTest::addColumn<QString>("masters");
    // Without a name lookup the failure comes as soon as the tries are used,
    // not at the deadline; how long a lookup takes is the resolver's affair.
    QTest::addColumn<bool>("beforeDeadline");
    const QString closed = u"127.0.0.1:"_s + QString::number(freeUdpPort());
    QTest::newRow("closed port") << closed << true;
    QTest::newRow("unknown host") << u"no-such-master.invalid:27000"_s << false;
    QTest::newRow("closed dpmaster and unknown host")
        << u"dp:"_s + closed + u", no-such-master.invalid"_s << false;
    QTest::newRow("nothing to ask") << u" bad;host , "_s << true;
}

// No master answered: a failure, told apart from an empty list.
void TestLiveQuery::noMasterAnswers()
{
    QFETCH(QString, masters);
    QFETCH(bool, beforeDeadline);
    LiveUpdate update;
    LiveOptions options;
    options.masterPacing = {2, 200, 100};
    // Far beyond the tries, so that a failure left to the deadline shows
    // (bench_waits times the failure).
    options.deadlineMs = beforeDeadline ? 20000 : 3000;
    update.setOptions(options);
    QSignalSpy finished(&update, &LiveUpdate::finished);
    QElapsedTimer clock;
    clock.start();
    update.start(masters);
    QVERIFY(finished.wait(options.deadlineMs + 2000));
    if (beforeDeadline)
        QVERIFY(clock.elapsed() < options.deadlineMs / 2);
    const LiveResult result = resultOf(finished);
    QVERIFY(!result.masterAnswered);
    QCOMPARE(result.listed, 0);
    QCOMPARE(result.list, QByteArray());
    QCOMPARE(result.heading, QString());
}

// Cancelling in the middle stops every query and signal at once.
void TestLiveQuery::cancelStopsAtOnce()
{
    UdpPeer master, server;
    LiveUpdate update;
    LiveOptions options;
    options.deadlineMs = 2000;
    update.setOptions(options);
    QSignalSpy finished(&update, &LiveUpdate::finished);
    // Past the deadline and the server's second try, counted from the start.
    const QDeadlineTimer allDue(options.deadlineMs + 300);
    update.start(master.text());
    QTRY_COMPARE(master.got.size(), 1);
    master.replyTo(master.got.at(0),
                   MasterProtocol::quakeWorldReplies({server.address()}, 10).at(0));
    QTRY_COMPARE(server.got.size(), 1);
    QElapsedTimer clock;
    clock.start();
    update.cancel();
    // A cancel that waited for the queries would take the deadline
    // (bench_waits times the cancel itself).
    QVERIFY(clock.elapsed() < options.deadlineMs / 2);
    QVERIFY(!update.isRunning());
    server.replyTo(server.got.at(0), StatusProtocol::quakeWorldReply("Late", "dm1", 8, 0));
    // Neither the late reply, nor the deadline, nor another try brings
    // anything after the cancel.
    QVERIFY(staysQuiet([&] { return !finished.isEmpty() || server.got.size() > 1; }, allDue));
}

// A NetQuake server that claims 255 players, answers every slot asked
// and names a new rule after every rule, never ending the chain: the
// query asks as many slots as details keep, stops the chain when no rule
// is kept any more, and finishes.
void TestLiveQuery::hostileNetQuakeDetailsStayBounded()
{
    UdpPeer liar;
    int playerQueries = 0;
    int ruleQueries = 0;
    connect(&liar.socket, &QUdpSocket::readyRead, &liar, [&] {
        for (; !liar.got.isEmpty(); liar.got.removeFirst()) {
            const QNetworkDatagram q = liar.got.front();
            const QByteArray d = q.data();
            const char kind = d.size() > 4 ? d.at(4) : 0;
            if (kind == 0x02)
                liar.replyTo(q, StatusProtocol::netQuakeReply("", "Liar", "e1m1", 255, 255));
            auto reply = [&](const QByteArray &body) {
                const int n = int(body.size()) + 4;
                liar.replyTo(q, QByteArray("\x80\x00", 2) + char(n >> 8) + char(n) + body);
            };
            if (kind == 0x03) {
                ++playerQueries;
                reply("\x84" + d.mid(5, 1) + "p" + QByteArray(13, '\0'));
            }
            if (kind == 0x04)
                reply("\x85r" + QByteArray::number(++ruleQueries) + '\0' + "v" + '\0');
        }
    });
    const Endpoint at = liar.address();
    StatusStore store;
    StatusQuery query;
    query.setStore(&store);
    query.setPacing({1, 300, 1000});
    QSignalSpy finished(&query, &StatusQuery::finished);
    query.start({{at, Protocol::NetQuake}});
    QVERIFY(finished.wait(10000));
    const std::optional<ServerDetails> d = store.details(at);
    QVERIFY(d);
    QCOMPARE(playerQueries, DetailsLimits::kMaxClients);
    QCOMPARE(d->clients.size(), DetailsLimits::kMaxClients);
    QCOMPARE(d->rules.size(), DetailsLimits::kMaxRules);
    QCOMPARE(ruleQueries, DetailsLimits::kMaxRules + 1);
}

// A NetQuake server's player and rule queries go out at the query's pace,
// like every other query: a server with many players, or a long chain of
// rules, is not asked in a burst.
void TestLiveQuery::netQuakeDetailsFollowThePace_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("rules");
    QTest::newRow("sixteen players") << 16 << 0;
    QTest::newRow("a chain of sixteen rules") << 0 << 16;
}

void TestLiveQuery::netQuakeDetailsFollowThePace()
{
    QFETCH(int, players);
    QFETCH(int, rules);
    UdpPeer server;
    QList<qint64> askedAtMs; // each player or rule query
    connect(&server.socket, &QUdpSocket::readyRead, &server, [&] {
        for (; !server.got.isEmpty(); server.got.removeFirst()) {
            const QNetworkDatagram q = server.got.front();
            const QByteArray d = q.data();
            const char kind = d.size() > 4 ? d.at(4) : 0;
            auto reply = [&](const QByteArray &body) {
                const int n = int(body.size()) + 4;
                server.replyTo(q, QByteArray("\x80\x00", 2) + char(n >> 8) + char(n) + body);
            };
            if (kind == 0x02)
                server.replyTo(q, StatusProtocol::netQuakeReply("", "Paced", "e1m1", players, 16));
            if (kind == 0x03 || kind == 0x04)
                askedAtMs.append(peerClockMs());
            if (kind == 0x03)
                reply("\x84" + d.mid(5, 1) + "p" + QByteArray(13, '\0'));
            if (kind == 0x04) {
                const int next = int(askedAtMs.size()) - players;
                reply(next <= rules ? "\x85r" + QByteArray::number(next) + '\0' + "v" + '\0'
                                    : QByteArray("\x85"));
            }
        }
    });
    StatusStore store;
    StatusQuery query;
    query.setStore(&store);
    constexpr int kPerSecond = 100;
    query.setPacing({1, 1000, kPerSecond});
    QSignalSpy finished(&query, &StatusQuery::finished);
    query.start({{server.address(), Protocol::NetQuake}});
    QVERIFY(finished.wait(10000));
    const std::optional<ServerDetails> d = store.details(server.address());
    QVERIFY(d);
    QCOMPARE(d->clients.size(), players);
    QCOMPARE(d->rules.size(), rules);
    // Every one of them, the chain's last empty rule included, came; after
    // a pause a few may go at once, the rest one a pace apart.
    const qsizetype asked = players + rules + 1;
    QCOMPARE(askedAtMs.size(), asked);
    const qint64 spread = askedAtMs.back() - askedAtMs.front();
    const qint64 atLeast = (asked - 6) * 1000 / kPerSecond;
    QVERIFY2(spread >= atLeast, qPrintable(u"%1 queries within %2 ms"_s.arg(asked).arg(spread)));
}

QTEST_GUILESS_MAIN(TestLiveQuery)
#include "test_livequery.moc"
