// The live list against real game servers on loopback: two mvdsv servers
// that register with the master double by heartbeat, a darkplaces-server
// listed by the double's dpmaster side, a silent entry, and masters that
// cannot be reached beside the working one.
#include "gamerig.h"
#include "live/liveupdate.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::Literals::StringLiterals;

namespace {

// Joins a QuakeWorld server the way a game client starts to: asks for a
// challenge, then connects with it. The server then lists the client.
bool joinQuakeWorld(const Endpoint &server, const QByteArray &name, bool spectator)
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    const QHostAddress host(server.ip);
    auto exchange = [&](const QByteArray &request, char kind) -> QByteArray {
        socket.writeDatagram("\xff\xff\xff\xff" + request, host, server.port);
        QDeadlineTimer deadline(3000);
        while (socket.waitForReadyRead(int(deadline.remainingTime()))) {
            const QByteArray reply = socket.receiveDatagram().data();
            if (reply.startsWith("\xff\xff\xff\xff") && reply.size() > 4 && reply.at(4) == kind)
                return reply.mid(5);
        }
        return {};
    };
    const QByteArray challenge = exchange("getchallenge\n", 'c');
    qsizetype digits = 0;
    while (digits < challenge.size() &&
           (std::isdigit(uchar(challenge.at(digits))) || (digits == 0 && challenge.at(0) == '-')))
        ++digits;
    if (digits == 0)
        return false;
    const QByteArray userinfo =
        "\"\\name\\" + name + "\\spectator\\" + (spectator ? "1" : "0") + '"';
    const QByteArray connect = "connect 28 " + QByteArray::number(27000 + int(name.size())) + ' ' +
                               challenge.left(digits) + ' ' + userinfo + '\n';
    return !exchange(connect, 'j').isNull();
}

} // namespace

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
    LiveServer statusOf(const Endpoint &server, Protocol protocol);

    GameRig m_rig{90};
    Endpoint m_master, m_quakeWorld1, m_quakeWorld2, m_netQuake, m_silent;
};

void TestLiveServers::initTestCase()
{
    qRegisterMetaType<LiveResult>();
    qRegisterMetaType<LiveServer>();
    const auto netQuake = m_rig.startNetQuake(u"Real NQ"_s);
    QVERIFY2(netQuake, qPrintable(m_rig.error()));
    const auto mute = m_rig.startStatus({u"90"_s, u"--mute"_s, u"1"_s});
    QVERIFY2(mute, qPrintable(m_rig.error()));
    m_netQuake = *netQuake;
    m_silent = mute->mute.at(0);
    const auto master = m_rig.startMaster({u"90"_s, u"--qw"_s, QString::fromLatin1(m_silent.text()),
                                           u"--dp"_s, QString::fromLatin1(m_netQuake.text())});
    QVERIFY2(master, qPrintable(m_rig.error()));
    m_master = *master;
    const auto one = m_rig.startQuakeWorld(u"Real QW One"_s, m_master);
    QVERIFY2(one, qPrintable(m_rig.error()));
    QVERIFY(m_rig.waitForRegistration(*one));
    const auto two = m_rig.startQuakeWorld(u"Real QW Two"_s, m_master);
    QVERIFY2(two, qPrintable(m_rig.error()));
    QVERIFY(m_rig.waitForRegistration(*two));
    m_quakeWorld1 = *one;
    m_quakeWorld2 = *two;
}

// Both kinds of master on one address, one closed port and one unknown
// host: the real servers are listed and answer; the silent entry is left
// out within the deadline.
void TestLiveServers::listsRealServersThroughMasters()
{
    const QByteArray master = m_master.text();
    const QString masters =
        QString::fromLatin1("127.0.0.1:" + QByteArray::number(GameRig::freePort()) + ", " + master +
                            " no-such-master.invalid:27000 dp:" + master);
    LiveUpdate update;
    QSignalSpy finished(&update, &LiveUpdate::finished);
    QElapsedTimer clock;
    clock.start();
    update.start(masters);
    QVERIFY(finished.wait(5000));
    QVERIFY2(clock.elapsed() <= 3250, qPrintable(QString::number(clock.elapsed())));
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

LiveServer TestLiveServers::statusOf(const Endpoint &server, Protocol protocol)
{
    StatusQuery query;
    QSignalSpy answered(&query, &StatusQuery::answered);
    QSignalSpy finished(&query, &StatusQuery::finished);
    query.start({{server, protocol}});
    finished.wait(4000);
    return answered.isEmpty() ? LiveServer{} : answered.at(0).at(1).value<LiveServer>();
}

// A client that joins counts as a player; a spectator does not.
void TestLiveServers::countsPlayersNotSpectators()
{
    QCOMPARE(statusOf(m_quakeWorld1, Protocol::QuakeWorld).status.players, 0);
    QVERIFY(joinQuakeWorld(m_quakeWorld1, "tester", false));
    QCOMPARE(statusOf(m_quakeWorld1, Protocol::QuakeWorld).status.players, 1);
    QVERIFY(joinQuakeWorld(m_quakeWorld1, "watcher", true));
    const LiveServer after = statusOf(m_quakeWorld1, Protocol::QuakeWorld);
    QCOMPARE(after.status.players, 1);
    QCOMPARE(after.status.maxPlayers, 8);
    QCOMPARE(statusOf(m_quakeWorld2, Protocol::QuakeWorld).status.players, 0);
}

QTEST_GUILESS_MAIN(TestLiveServers)
#include "test_liveservers.moc"
