// Joining a real ezQuake to real mvdsv servers on loopback without the X
// server: Dravimor runs with no display at all and reaches the client
// through its command pipe. One client serves every case, in order: a
// qw:// link joins it to play, a second start hands an /observe link over
// to the first (and ends within a second), xdg-open delivers a link
// through the desktop entry, and a server with passwords lets the right
// password in and turns a wrong one away.
#include "clientdata.h"
#include "game/gamecontrol.h"
#include "gamerig.h"
#include "gameworld.h"
#include "ui/mainwindow.h"
#include "windowfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kClient = u"/usr/lib/games/ezquake/ezquake"_s;
const QString kDravimor = QStringLiteral(DRAVIMOR_BINARY_DIR "/src/app/dravimor");
constexpr int kLimit = 240;

struct Who
{
    int players = 0;
    int spectators = 0;
};

// Who is on server, from its status reply: a spectator has frags "S" or
// -9999, or a negative ping.
Who whoIsOn(const Endpoint &server)
{
    QUdpSocket socket;
    socket.writeDatagram(QByteArray("\xff\xff\xff\xffstatus 23\n", 14),
                         QHostAddress(server.ip), server.port);
    Who who;
    if (!socket.waitForReadyRead(500))
        return {-1, -1};
    QByteArray reply(int(socket.pendingDatagramSize()), '\0');
    socket.readDatagram(reply.data(), reply.size());
    const QList<QByteArray> lines = reply.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 4)
            continue;
        const bool spectator = fields[1] == "S" || fields[1] == "-9999" || fields[3].startsWith('-');
        ++(spectator ? who.spectators : who.players);
    }
    return who;
}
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

private:
    bool startClient();
    QString consoleLog() const;
    QProcessEnvironment dravimorEnvironment() const;
    std::unique_ptr<QProcess> startDravimor(const QStringList &args);

    std::unique_ptr<GameRig> m_rig;
    std::optional<Endpoint> m_open;
    std::optional<Endpoint> m_locked;
    QTemporaryDir m_base;
    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_client;
    std::unique_ptr<QProcess> m_dravimor;
};

void TestJoinRealClient::initTestCase()
{
    if (!QFile::exists(kClient) || !QFile::exists(GameRig::mvdsvProgram()))
        QSKIP("ezQuake and mvdsv are needed");
    m_rig = std::make_unique<GameRig>(kLimit);
    m_open = m_rig->startQuakeWorld(u"Dravimor open"_s);
    QVERIFY2(m_open, qPrintable(m_rig->error()));
    m_locked = m_rig->startQuakeWorld(u"Dravimor locked"_s, {}, 0,
                                      {u"+password"_s, u"letmein"_s});
    QVERIFY2(m_locked, qPrintable(m_rig->error()));
    QCOMPARE(ClientData::write(m_base.path(), GameWorld::mapBytes()), QString());
    QVERIFY(QDir(m_base.path()).mkpath(u"id1/maps"_s));
    QVERIFY(QDir(m_base.path()).mkpath(u"qw"_s));
    QFile map(m_base.filePath(u"id1/maps/%1.bsp"_s.arg(QLatin1StringView(GameWorld::kMapName))));
    QVERIFY(map.open(QIODevice::WriteOnly));
    QVERIFY(map.write(GameWorld::mapBytes()) > 0);
    map.close();
    for (const QString &folder : {u"config"_s, u"runtime"_s, u"data"_s, u"app"_s, u"bin"_s})
        QVERIFY(QDir(m_home.path()).mkpath(folder));
    QVERIFY(QFile::setPermissions(m_home.filePath(u"runtime"_s),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A list host nobody answers on: the first update fails at once.
    QFile conf(m_home.filePath(u"config/Dravimor/Dravimor.conf"_s));
    QVERIFY(QDir(m_home.path()).mkpath(u"config/Dravimor"_s));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[Network]\nlisthost=127.0.0.1:9\n");
    conf.close();
    QVERIFY2(startClient(), qPrintable(consoleLog()));
}

void TestJoinRealClient::cleanupTestCase()
{
    for (auto *process : {m_dravimor.get(), m_client.get()}) {
        if (!process)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000))
            process->kill();
        process->waitForFinished(5000);
    }
}

QString TestJoinRealClient::consoleLog() const
{
    QFile log(m_base.filePath(u"qw/qconsole.log"_s));
    return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
}

// The client on the test's X server, with its command pipe.
bool TestJoinRealClient::startClient()
{
    m_client = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, m_base.path());
    m_client->setProcessEnvironment(env);
    m_client->setWorkingDirectory(m_base.path());
    m_client->setProcessChannelMode(QProcess::MergedChannels);
    m_client->setStandardOutputFile(m_base.filePath(u"client.out"_s));
    const QStringList args{u"--kill-after=5"_s, QString::number(kLimit), kClient,
                           u"-basedir"_s, m_base.path(), u"-window"_s, u"-nosound"_s,
                           u"-condebug"_s, u"-width"_s, u"320"_s, u"-height"_s, u"240"_s,
                           u"+set"_s, u"qtv_api_url"_s, u"http://127.0.0.1:1/"_s,
                           u"+vid_fullscreen"_s, u"0"_s, u"+name"_s, u"dravimor"_s,
                           u"+cl_maxfps"_s, u"30"_s, u"+sys_yieldcpu"_s, u"1"_s};
    m_client->start(u"timeout"_s, args);
    return m_client->waitForStarted()
           && QTest::qWaitFor([this] { return consoleLog().contains(u"Initialized"_s); }, 30000);
}

// Dravimor as a user without any display runs it, in folders of the test.
QProcessEnvironment TestJoinRealClient::dravimorEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, m_home.filePath(u"config"_s));
    env.insert(u"XDG_RUNTIME_DIR"_s, m_home.filePath(u"runtime"_s));
    env.insert(u"XDG_DATA_HOME"_s, m_home.filePath(u"data"_s));
    env.insert(u"PATH"_s, m_home.filePath(u"bin"_s) + u':' + env.value(u"PATH"_s));
    return env;
}

std::unique_ptr<QProcess> TestJoinRealClient::startDravimor(const QStringList &args)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(dravimorEnvironment());
    process->setWorkingDirectory(m_home.filePath(u"app"_s));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(u"timeout"_s,
                   QStringList{u"--kill-after=5"_s, QString::number(kLimit), kDravimor} + args);
    return process;
}

// A link that is anything more than a server is refused, with a message,
// and joins nothing.
void TestJoinRealClient::badLinkRefused()
{
    QProcess bad;
    bad.setProcessEnvironment(dravimorEnvironment());
    bad.setProcessChannelMode(QProcess::MergedChannels);
    bad.start(u"timeout"_s, {u"--kill-after=2"_s, u"20"_s, kDravimor,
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
    QElapsedTimer clock;
    clock.start();
    auto second = startDravimor({u"qw://"_s + QString::fromLatin1(m_open->text()) + u"/observe"_s});
    QVERIFY(second->waitForFinished(5000));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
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
    QVERIFY(QDir(m_home.path()).mkpath(u"data/applications"_s));
    QVERIFY(QFile::copy(QStringLiteral(DRAVIMOR_SOURCE_DIR "/packaging/dravimor.desktop"),
                        m_home.filePath(u"data/applications/dravimor.desktop"_s)));
    QFile::remove(m_home.filePath(u"bin/dravimor"_s));
    QVERIFY(QFile::link(kDravimor, m_home.filePath(u"bin/dravimor"_s)));
    QProcess tool;
    tool.setProcessEnvironment(dravimorEnvironment());
    tool.start(u"timeout"_s, {u"--kill-after=5"_s, u"20"_s, u"xdg-mime"_s, u"default"_s, u"dravimor.desktop"_s,
                              u"x-scheme-handler/qw"_s});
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
    test.pump.realTimeDivisor = 1;
    test.game.windowExists = false;
    test.game.clientExists = false;
    test.dialogs.passwords = {password};
    Platform platform = test.platform();
    platform.commandPipeFolder = u"/tmp"_s;
    TempAppDir dir;
    MainWindow window(platform, dir.path());
    const QString before = consoleLog();
    window.game().connectTo(QString::fromLatin1(m_locked->text()), JoinKind::Play, 1, true);
    QCOMPARE(test.dialogs.shown.size(), 1);
    if (players == 0) {
        QTRY_VERIFY2_WITH_TIMEOUT(consoleLog().mid(before.size()).contains(u"password"_s,
                                                                              Qt::CaseInsensitive),
                                  qPrintable(consoleLog().right(1500)), 30000);
        QCOMPARE(whoIsOn(*m_locked).players, 0);
    } else {
        QTRY_VERIFY2_WITH_TIMEOUT(whoIsOn(*m_locked).players == 1,
                                  qPrintable(consoleLog().right(1500)), 30000);
    }
}

QTEST_MAIN(TestJoinRealClient)
#include "test_join_realclient.moc"
