// A real game client, Debian's ezQuake, started with made-up client data
// under Xvfb: Connect on a server's row finds it by its window class and
// makes it join that real QuakeWorld server on loopback by a console line
// typed into its window, with and without a window manager.
#include "clientdata.h"
#include "gamerig.h"
#include "gameworld.h"
#include "openbox.h"
#include "platform/x11gamewindow.h"
#include "game/gamecontrol.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kClient = u"/usr/lib/games/ezquake/ezquake"_s;
// Seconds the client may run at most.
constexpr int kClientLimit = 120;

int players(const Endpoint &server)
{
    const std::optional<ServerStatus> status = GameRig::askStatus(server, Protocol::QuakeWorld);
    return status ? status->players : -1;
}
} // namespace

class TestGameClientX11 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void joinsAServerThroughItsConsole_data();
    void joinsAServerThroughItsConsole();

private:
    bool startClient();
    QString consoleLog() const;

    std::unique_ptr<QTemporaryDir> m_base;
    std::unique_ptr<QProcess> m_client;
    TestPump m_pump;
    std::unique_ptr<X11GameWindow> m_game;
    Openbox m_wm;
};

void TestGameClientX11::init()
{
    m_pump.realTimeDivisor = 1;
    m_game = std::make_unique<X11GameWindow>(&m_pump);
    m_base = std::make_unique<QTemporaryDir>();
    QVERIFY(m_base->isValid());
    QCOMPARE(ClientData::write(m_base->path(), GameWorld::mapBytes()), QString());
    // The server's map, as the client must have it.
    QVERIFY(QDir(m_base->path()).mkpath(u"id1/maps"_s));
    // The client writes its console to qw/qconsole.log when the folder exists.
    QVERIFY(QDir(m_base->path()).mkpath(u"qw"_s));
    QFile map(m_base->filePath(u"id1/maps/%1.bsp"_s.arg(QLatin1StringView(GameWorld::kMapName))));
    QVERIFY(map.open(QIODevice::WriteOnly));
    QVERIFY(map.write(GameWorld::mapBytes()) > 0);
}

void TestGameClientX11::cleanup()
{
    if (m_client) {
        // timeout passes the signal on to the client.
        m_client->terminate();
        if (!m_client->waitForFinished(10000))
            m_client->kill();
        m_client->waitForFinished(5000);
        m_client.reset();
    }
    m_wm.stop();
    m_game.reset();
    QTRY_VERIFY(!X11GameWindow(&m_pump).hasWindowManager());
}

QString TestGameClientX11::consoleLog() const
{
    QFile log(m_base->filePath(u"qw/qconsole.log"_s));
    return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
}

// Starts the client under a time limit, its console written to
// qw/qconsole.log, and waits until it has started and its window is found.
bool TestGameClientX11::startClient()
{
    m_client = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, m_base->path());
    m_client->setProcessEnvironment(env);
    m_client->setWorkingDirectory(m_base->path());
    m_client->setProcessChannelMode(QProcess::MergedChannels);
    m_client->setStandardOutputFile(m_base->filePath(u"client.out"_s));
    // The client fetches a list of broadcasts from the Internet as it
    // starts: the address set early points it to loopback instead.
    const QStringList options{u"-basedir"_s, m_base->path(), u"-window"_s,
                              u"-nosound"_s, u"-condebug"_s, u"-width"_s,
                              u"320"_s,      u"-height"_s,   u"240"_s};
    const QStringList settings{u"+set"_s,
                               u"qtv_api_url"_s,
                               u"http://127.0.0.1:1/"_s,
                               u"+vid_fullscreen"_s,
                               u"0"_s,
                               u"+name"_s,
                               u"dravimor"_s,
                               u"+cl_maxfps"_s,
                               u"30"_s,
                               u"+sys_yieldcpu"_s,
                               u"1"_s};
    m_client->start(u"timeout"_s,
                    QStringList{u"--kill-after=5"_s, QString::number(kClientLimit), kClient} +
                        options + settings);
    if (!m_client->waitForStarted())
        return false;
    return QTest::qWaitFor(
        [this] { return consoleLog().contains(u"Initialized"_s) && m_game->findClient() != 0; },
        30000);
}

void TestGameClientX11::joinsAServerThroughItsConsole_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

void TestGameClientX11::joinsAServerThroughItsConsole()
{
    QFETCH(bool, windowManager);
    GameRig rig(kClientLimit);
    const std::optional<Endpoint> server = rig.startQuakeWorld(u"Dravimor test"_s);
    QVERIFY2(server, qPrintable(rig.error()));
    QCOMPARE(players(*server), 0);
    if (windowManager)
        QVERIFY(m_wm.start(*m_game));
    QVERIFY2(startClient(), qPrintable(consoleLog()));

    // The server in the list, joined from its row as a user does.
    TestPlatform test;
    test.pump.realTimeDivisor = 1;
    Platform platform = test.platform();
    platform.game = m_game.get();
    TempAppDir dir;
    dir.write(u"slist.txt"_s, server->text() + ",QuakeWorld,Dravimor test,test,0,8\r\n");
    MainWindow window(platform, dir.path());
    window.updater().loadServerList();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QWidget *>(u"listFrame"_s)
        ->findChildren<QPushButton *>(u"connectButton"_s)
        .value(0)
        ->click();
    QVERIFY2(test.dialogs.shown.isEmpty(), qPrintable(test.dialogs.shown.value(0).text));
    QCOMPARE(window.game().recentList().value(0), QString::fromLatin1(server->text()));
    QTRY_VERIFY2_WITH_TIMEOUT(players(*server) == 1, qPrintable(consoleLog()), 30000);

    // The player is in the game once the client has the models the
    // server asked for.
    QTRY_VERIFY2_WITH_TIMEOUT(consoleLog().contains(u"dravimor entered the game"_s),
                              qPrintable(consoleLog().right(2000)), 30000);
}

QTEST_MAIN(TestGameClientX11)
#include "test_gameclient_x11.moc"
