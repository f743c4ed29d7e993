// The live list against real game servers on loopback: two mvdsv servers
// that register with the master double by heartbeat, a darkplaces-server
// listed by the double's dpmaster side, a silent entry, and masters that
// cannot be reached beside the working one.
#include "live/liveupdate.h"
#include "liverig.h"
#include "ports.h"
#include "rigclients.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(LiveResult)
Q_DECLARE_METATYPE(LiveServer)

class TestLiveServers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listsRealServersThroughMasters();
    void countsPlayersNotSpectators();

private:
    std::optional<LiveServer> statusOf(const Endpoint &server, Protocol protocol);

    LiveRig m_live{90};
    Endpoint m_master, m_quakeWorld1, m_quakeWorld2, m_netQuake;
};

void TestLiveServers::initTestCase()
{
    qRegisterMetaType<LiveResult>();
    qRegisterMetaType<LiveServer>();
    QVERIFY2(m_live.start({{u"Real QW One"_s, u"Real QW Two"_s}, {}, u"Real NQ"_s, true}),
             qPrintable(m_live.error()));
    m_master = m_live.master;
    m_quakeWorld1 = m_live.quakeWorld.at(0);
    m_quakeWorld2 = m_live.quakeWorld.at(1);
    m_netQuake = m_live.netQuake;
}

// Both kinds of master on one address, one closed port and one unknown
// host: the real servers are listed and answer; the silent entry is left
// out within the deadline.
void TestLiveServers::listsRealServersThroughMasters()
{
    const QByteArray master = m_master.text();
    const QString masters =
        QString::fromLatin1("127.0.0.1:" + QByteArray::number(freeUdpPort()) + ", " + master +
                            " no-such-master.invalid:27000 dp:" + master);
    LiveUpdate update;
    // The silent entry would be asked for ten seconds: only the deadline
    // ends the update before.
    LiveOptions options;
    options.statusPacing.tries = 10;
    update.setOptions(options);
    QSignalSpy finished(&update, &LiveUpdate::finished);
    update.start(masters);
    QVERIFY(finished.wait(options.statusPacing.tries * options.statusPacing.tryTimeoutMs - 1000));
    const LiveResult result = finished.at(0).at(0).value<LiveResult>();
    QVERIFY(result.masterAnswered);
    QCOMPARE(result.listed, 4);
    QCOMPARE(result.servers.size(), 3);
    // The double lists its fixed entry first, then servers as they registered.
    QCOMPARE(result.list, m_quakeWorld1.text() + ",QuakeWorld,Real QW One,test,0,8\r\n" +
                              m_quakeWorld2.text() + ",QuakeWorld,Real QW Two,test,0,8\r\n" +
                              m_netQuake.text() + ",NetQuake,Real NQ,test,0,8\r\n");
    for (const LiveServer &s : result.servers)
        QVERIFY(s.roundTripMs >= 1 && s.roundTripMs < 1000);
    // Each one's full status is kept; the DarkPlaces master's server told
    // it through getstatus.
    QCOMPARE(result.details.size(), 3);
    QCOMPARE(result.details.details(m_quakeWorld2)->rule("hostname"), QByteArray("Real QW Two"));
    QCOMPARE(result.details.details(m_netQuake)->rule("mapname"), QByteArray("test"));
    QVERIFY(QRegularExpression(u"^Live: 3 of 4 servers answered at \\d\\d:\\d\\d$"_s)
                .match(result.heading)
                .hasMatch());
}

std::optional<LiveServer> TestLiveServers::statusOf(const Endpoint &server, Protocol protocol)
{
    StatusQuery query;
    QSignalSpy answered(&query, &StatusQuery::answered);
    QSignalSpy finished(&query, &StatusQuery::finished);
    query.start({{server, protocol}});
    if ((finished.isEmpty() && !finished.wait(4000)) || answered.isEmpty())
        return std::nullopt;
    return answered.at(0).at(1).value<LiveServer>();
}

// A client that joins counts as a player; a spectator does not. A server
// that does not answer fails the test rather than reading as empty.
void TestLiveServers::countsPlayersNotSpectators()
{
    const auto playersOn = [this](const Endpoint &server) {
        const std::optional<LiveServer> status = statusOf(server, Protocol::QuakeWorld);
        return status ? status->status.players : -1;
    };
    QCOMPARE(playersOn(m_quakeWorld1), 0);
    const auto tester = RigClient::joinQuakeWorld(m_quakeWorld1, "tester");
    QVERIFY(tester);
    QCOMPARE(playersOn(m_quakeWorld1), 1);
    const auto watcher = RigClient::joinQuakeWorld(m_quakeWorld1, "watcher", true);
    QVERIFY(watcher);
    const std::optional<LiveServer> after = statusOf(m_quakeWorld1, Protocol::QuakeWorld);
    QVERIFY2(after, "the server did not answer");
    QCOMPARE(after->status.players, 1);
    QCOMPARE(after->status.maxPlayers, 8);
    QCOMPARE(playersOn(m_quakeWorld2), 0);
}

QTEST_GUILESS_MAIN(TestLiveServers)
#include "test_liveservers.moc"
