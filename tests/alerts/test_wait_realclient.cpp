// Waiting for a free slot with a real client: mvdsv with KTX on loopback
// at two players, both places taken by our own clients through the
// game's handshake. Connect offers the wait; one client leaves; the wait
// sees the free place and a real ezQuake joins through its command pipe,
// which the server's status then shows.
#include "alerts/serveralerts.h"
#include "ezquakeclient.h"
#include "game/gamecontrol.h"
#include "gamerig.h"
#include "join/gamelink.h"
#include "rigclients.h"
#include "windowfixture.h"

#include <QFile>
#include <QNetworkDatagram>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kLimit = 150;

// The names of the players on a QuakeWorld server, by its status reply.
QStringList playersOn(const Endpoint &server)
{
    QUdpSocket socket;
    socket.writeDatagram(QByteArray("\xff\xff\xff\xffstatus 23\n"), QHostAddress(server.ip),
                         server.port);
    if (!socket.waitForReadyRead(500))
        return {};
    const QList<QByteArray> lines = socket.receiveDatagram().data().split('\n');
    QStringList names;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> quoted = lines[i].split('"');
        if (quoted.size() >= 2)
            names << QString::fromLatin1(quoted[1]);
    }
    return names;
}
} // namespace

class TestWaitRealClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void waitJoinsTheClientWhenAPlaceFrees();

private:
    std::unique_ptr<GameRig> m_rig;
    Endpoint m_server;
    std::unique_ptr<RigClient> m_staying, m_leaving;
    std::unique_ptr<EzQuakeClient> m_client;
};

void TestWaitRealClient::initTestCase()
{
    if (!EzQuakeClient::isInstalled() || !QFile::exists(GameRig::mvdsvProgram()))
        QSKIP("ezQuake and mvdsv are needed");
    m_rig = std::make_unique<GameRig>(kLimit);
    const auto server = m_rig->startQuakeWorld(u"Two Seats"_s, {}, 0, {u"+maxclients"_s, u"2"_s});
    QVERIFY2(server, qPrintable(m_rig->error()));
    m_server = *server;
    m_staying = RigClient::joinQuakeWorld(m_server, "staying");
    m_leaving = RigClient::joinQuakeWorld(m_server, "leaving");
    QVERIFY(m_staying && m_leaving);
    QTRY_COMPARE_WITH_TIMEOUT(playersOn(m_server), (QStringList{u"staying"_s, u"leaving"_s}), 5000);
    m_client = std::make_unique<EzQuakeClient>(kLimit);
    QVERIFY2(m_client->start(), qPrintable(m_client->error()));
}

void TestWaitRealClient::cleanupTestCase()
{
    m_client.reset();
}

void TestWaitRealClient::waitJoinsTheClientWhenAPlaceFrees()
{
    WindowFixture f;
    // Only the command pipe reaches the game.
    f.window = std::make_unique<MainWindow>(f.test.realPipePlatform(), f.dir.path());
    f.dir.write(u"slist.txt"_s, m_server.text() + ",QuakeWorld,Two Seats,test,2,2\r\n");
    f.window->updater().loadServerList();
    f.test.dialogs.nextAnswer = true;

    emit f.window->servers().connectRequested(QString::fromLatin1(m_server.text()));
    QVERIFY(f.window->alerts().isWaiting());
    QTRY_VERIFY_WITH_TIMEOUT(f.window->statusText().contains(u"2 of 2 playing"_s), 10000);
    QTest::qWait(2500);
    QCOMPARE(playersOn(m_server).size(), 2);
    QVERIFY(!playersOn(m_server).contains(u"dravimor"_s));

    m_leaving->leave();
    QTRY_VERIFY2_WITH_TIMEOUT(playersOn(m_server) == (QStringList{u"staying"_s, u"dravimor"_s}),
                              qPrintable(m_client->consoleTail()), 30000);
    QVERIFY(!f.window->alerts().isWaiting());
}

QTEST_MAIN(TestWaitRealClient)
#include "test_wait_realclient.moc"
