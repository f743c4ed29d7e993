// A real game client, Debian's ezQuake, started with made-up client data
// under Xvfb: Connect on a server's row finds it by its window class and
// makes it join that real QuakeWorld server on loopback by a console line
// typed into its window, with and without a window manager.
#include "ezquakeclient.h"
#include "gamerig.h"
#include "openbox.h"
#include "platform/x11gamewindow.h"
#include "game/gamecontrol.h"
#include "windowfixture.h"

#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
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

    std::unique_ptr<EzQuakeClient> m_client;
    TestPump m_pump;
    std::unique_ptr<X11GameWindow> m_game;
    Openbox m_wm;
};

void TestGameClientX11::init()
{
    m_pump.realTimeDivisor = 1;
    m_game = std::make_unique<X11GameWindow>(&m_pump);
}

void TestGameClientX11::cleanup()
{
    m_client.reset();
    m_wm.stop();
    m_game.reset();
    QTRY_VERIFY(!X11GameWindow(&m_pump).hasWindowManager());
}

// Starts the client and waits until its window is found.
bool TestGameClientX11::startClient()
{
    m_client = std::make_unique<EzQuakeClient>(kClientLimit);
    return m_client->start()
           && QTest::qWaitFor([this] { return m_game->findClient() != 0; }, 30000);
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
    QVERIFY2(startClient(), qPrintable(m_client->error()));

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
    QTRY_VERIFY2_WITH_TIMEOUT(players(*server) == 1, qPrintable(m_client->consoleTail()), 30000);

    // The player is in the game once the client has the models the
    // server asked for.
    QTRY_VERIFY2_WITH_TIMEOUT(m_client->consoleLog().contains(u"dravimor entered the game"_s),
                              qPrintable(m_client->consoleTail()), 30000);
}

QTEST_MAIN(TestGameClientX11)
#include "test_gameclient_x11.moc"
