// Joining a real ezQuake to real mvdsv servers on loopback without the X
// server: Dravimor runs with no display at all and reaches the client
// through its command pipe. One client serves every case, in order: a
// qw:// link joins it to play, a second start hands an /observe link over
// to the first (and ends within a second), xdg-open delivers a link
// through the desktop entry, and a server with passwords lets the right
// password in and turns a wrong one away.
#include "dravimorhome.h"
#include "ezquakeclient.h"
#include "game/gamecontrol.h"
#include "gamerig.h"
#include "udprelay.h"
#include "ui/mainwindow.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kLimit = 240;
} // namespace

class TestJoinRealClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void badLinkRefused();
    void linkJoinsWithoutAnyDisplay();
    void secondStartHandsItsLinkOver();
    void xdgOpenReachesTheRunningDravimor();
    void passwords_data();
    void passwords();
    void passwordStaysWithItsServer();

private:
    QString consoleLog() const { return m_client->consoleLog(); }
    QProcessEnvironment dravimorEnvironment() const { return m_home.environment(); }
    std::unique_ptr<QProcess> startDravimor(const QStringList &args) const
    {
        return m_home.start(args, kLimit);
    }

    std::unique_ptr<GameRig> m_rig;
    std::optional<Endpoint> m_open;
    std::optional<Endpoint> m_locked;
    DravimorHome m_home;
    std::unique_ptr<EzQuakeClient> m_client;
    std::unique_ptr<QProcess> m_dravimor;
};

void TestJoinRealClient::initTestCase()
{
    if (!EzQuakeClient::isInstalled() || !QFile::exists(GameRig::mvdsvProgram()))
        QSKIP("ezQuake and mvdsv are needed");
    m_rig = std::make_unique<GameRig>(kLimit);
    m_open = m_rig->startQuakeWorld(u"Dravimor open"_s);
    QVERIFY2(m_open, qPrintable(m_rig->error()));
    m_locked = m_rig->startQuakeWorld(u"Dravimor locked"_s, {}, 0, {u"+password"_s, u"letmein"_s});
    QVERIFY2(m_locked, qPrintable(m_rig->error()));
    QCOMPARE(m_home.error(), QString());
    m_client = std::make_unique<EzQuakeClient>(kLimit);
    QVERIFY2(m_client->start(), qPrintable(m_client->error()));
}

void TestJoinRealClient::cleanupTestCase()
{
    if (m_dravimor)
        DravimorHome::stop(*m_dravimor);
    m_client.reset();
}

// A link that is anything more than a server is refused, with a message,
// and joins nothing.
void TestJoinRealClient::badLinkRefused()
{
    QProcess bad;
    bad.setProcessEnvironment(dravimorEnvironment());
    bad.setProcessChannelMode(QProcess::MergedChannels);
    bad.start(u"timeout"_s, {u"--kill-after=2"_s, u"20"_s, DravimorHome::program(),
                             u"qw://"_s + QString::fromLatin1(m_open->text()) + u";quit"_s});
    QVERIFY(bad.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += bad.readAll()).contains("Dravimor cannot follow the link"),
                             10000);
    // timeout passes SIGTERM on; a SIGKILL would leave Dravimor running.
    bad.terminate();
    if (!bad.waitForFinished(5000))
        bad.kill();
    bad.waitForFinished(5000);
    QCOMPARE(whoIsOn(*m_open).players, 0);
}

void TestJoinRealClient::linkJoinsWithoutAnyDisplay()
{
    m_dravimor = startDravimor({u"qw://"_s + QString::fromLatin1(m_open->text())});
    QVERIFY(m_dravimor->waitForStarted());
    QTRY_VERIFY2_WITH_TIMEOUT(whoIsOn(*m_open).players == 1, qPrintable(consoleLog().right(1500)),
                              30000);
}

void TestJoinRealClient::secondStartHandsItsLinkOver()
{
    QVERIFY(m_dravimor && m_dravimor->state() == QProcess::Running);
    // A second start that did not hand over would open a window of its own
    // and not end (bench_waits times the hand-over).
    auto second = startDravimor({u"qw://"_s + QString::fromLatin1(m_open->text()) + u"/observe"_s});
    QVERIFY(second->waitForFinished(5000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(whoIsOn(*m_open).spectators == 1 && whoIsOn(*m_open).players == 0,
                              qPrintable(consoleLog().right(1500)), 30000);
}

// The package's desktop entry, made the handler of qw:// links as the
// Settings tab does it, in the test's own data and configuration folders.
void TestJoinRealClient::xdgOpenReachesTheRunningDravimor()
{
    QVERIFY(m_dravimor && m_dravimor->state() == QProcess::Running);
    QVERIFY(QDir(m_home.filePath(u"data"_s)).mkpath(u"applications"_s));
    QVERIFY(QFile::copy(QStringLiteral(DRAVIMOR_SOURCE_DIR "/packaging/dravimor.desktop"),
                        m_home.filePath(u"data/applications/dravimor.desktop"_s)));
    QFile::remove(m_home.filePath(u"bin/dravimor"_s));
    QVERIFY(QFile::link(DravimorHome::program(), m_home.filePath(u"bin/dravimor"_s)));
    QProcess tool;
    tool.setProcessEnvironment(dravimorEnvironment());
    tool.start(u"timeout"_s, {u"--kill-after=5"_s, u"20"_s, u"xdg-mime"_s, u"default"_s,
                              u"dravimor.desktop"_s, u"x-scheme-handler/qw"_s});
    QVERIFY(tool.waitForFinished(25000));
    QCOMPARE(tool.exitCode(), 0);
    // Back to playing first, so that the link's effect shows.
    QCOMPARE(whoIsOn(*m_open).spectators, 1);
    QProcess open;
    QProcessEnvironment env = dravimorEnvironment();
    // xdg-open looks for a display to decide how to open a link.
    env.insert(u"DISPLAY"_s, qEnvironmentVariable("DISPLAY"));
    open.setProcessEnvironment(env);
    open.start(u"timeout"_s, {u"--kill-after=5"_s, u"20"_s, u"xdg-open"_s,
                              u"qw://"_s + QString::fromLatin1(m_open->text()) + u"/join"_s});
    QVERIFY(open.waitForFinished(25000));
    QCOMPARE(open.exitCode(), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(whoIsOn(*m_open).players == 1 && whoIsOn(*m_open).spectators == 0,
                              qPrintable(consoleLog().right(1500)), 30000);
}

void TestJoinRealClient::passwords_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("players");
    QTest::newRow("wrong password") << u"guess"_s << 0;
    QTest::newRow("right password") << u"letmein"_s << 1;
}

// Connect on a server whose needpass asks players for a password, from a
// window that reaches the game only through the pipe.
void TestJoinRealClient::passwords()
{
    QFETCH(QString, password);
    QFETCH(int, players);
    TestPlatform test;
    test.dialogs.passwords = {password};
    TempAppDir dir;
    MainWindow window(test.realPipePlatform(), dir.path());
    const QString before = consoleLog();
    window.game().connectTo(QString::fromLatin1(m_locked->text()), JoinKind::Play, 1, true);
    QCOMPARE(test.dialogs.shown.size(), 1);
    if (players == 0) {
        QTRY_VERIFY2_WITH_TIMEOUT(
            consoleLog().mid(before.size()).contains(u"password"_s, Qt::CaseInsensitive),
            qPrintable(consoleLog().right(1500)), 30000);
        QCOMPARE(whoIsOn(*m_locked).players, 0);
    } else {
        QTRY_VERIFY2_WITH_TIMEOUT(whoIsOn(*m_locked).players == 1,
                                  qPrintable(consoleLog().right(1500)), 30000);
    }
}

// After the join with a password above, a join of another server without
// one: the client's connect request to that server (read by a relay in
// front of the real server) carries no password, and the server has the
// player.
void TestJoinRealClient::passwordStaysWithItsServer()
{
    QCOMPARE(whoIsOn(*m_locked).players, 1);
    UdpRelay relay(*m_open);
    TestPlatform test;
    TempAppDir dir;
    MainWindow window(test.realPipePlatform(), dir.path());
    window.game().connectTo(QString::fromLatin1(relay.address().text()), JoinKind::Play, 0, true);
    QTRY_VERIFY2_WITH_TIMEOUT(whoIsOn(*m_open).players == 1, qPrintable(consoleLog().right(1500)),
                              30000);
    const QList<QByteArray> requests = relay.connectRequests();
    QVERIFY(!requests.isEmpty());
    for (const QByteArray &request : requests) {
        QVERIFY2(request.contains("\\name\\"), request.constData());
        QVERIFY2(!request.contains("\\password\\"), request.constData());
        QVERIFY2(!request.contains("letmein"), request.constData());
    }
    QCOMPARE(whoIsOn(*m_locked).players, 0);
}

QTEST_MAIN(TestJoinRealClient)
#include "test_join_realclient.moc"
