// A real game client, Debian's ezQuake, started with made-up client data
// under Xvfb: Connect on a server's row finds it by its window class and
// makes it join that real QuakeWorld server on loopback by a console line
// typed into its window, with and without a window manager.
#include "busyloops.h"
#include "ezquakeclient.h"
#include "game/gamecontrol.h"
#include "gamerig.h"
#include "join/x11/x11gamewindow.h"
#include "openbox.h"
#include "windowfixture.h"
#include "x11keywatch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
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

// Dravimor's window with these QuakeWorld servers listed, in list order,
// whose Connect types into the game through the given game window.
class ListedServersWindow
{
public:
    // pipeFolder: where the game's command pipe is; empty: a folder of the
    // test's, where none is.
    ListedServersWindow(GameWindow *game, const QList<Endpoint> &servers,
                        const QString &pipeFolder = {})
    {
        test.pump.realTimeDivisor = 1;
        Platform platform = test.platform();
        m_link = std::make_unique<GameLink>(
            &test.pump, game, pipeFolder.isEmpty() ? test.pipeFolder.path() : pipeFolder);
        platform.gameLink = m_link.get();
        QByteArray list;
        for (const Endpoint &server : servers)
            list += server.text() + ",QuakeWorld,Dravimor test,test,0,8\r\n";
        m_dir.write(u"slist.txt"_s, list);
        window = std::make_unique<MainWindow>(platform, m_dir.path());
        window->updater().loadServerList();
        window->show();
    }

    // The Connect buttons of the shown rows, top to bottom.
    QList<QPushButton *> connectButtons() const
    {
        return window->findChild<QWidget *>(u"listFrame"_s)
            ->findChildren<QPushButton *>(u"connectButton"_s);
    }

    TestPlatform test;
    std::unique_ptr<GameLink> m_link;
    std::unique_ptr<MainWindow> window;

private:
    TempAppDir m_dir;
};
} // namespace

class TestGameClientX11 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void joinsAServerThroughItsConsole_data();
    void joinsAServerThroughItsConsole();
    void joinsTwentyTimesInARowOnABusyMachine();
    void terminalTitledQuakeGetsNothing();

private:
    bool startClient(int secondsLimit = kClientLimit);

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
bool TestGameClientX11::startClient(int secondsLimit)
{
    m_client = std::make_unique<EzQuakeClient>(secondsLimit);
    return m_client->start() &&
           QTest::qWaitFor([this] { return m_game->findClient() != 0; }, 30000);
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
    ListedServersWindow listed(m_game.get(), {*server});
    QVERIFY(QTest::qWaitForWindowExposed(listed.window.get()));
    QVERIFY(!listed.connectButtons().isEmpty());
    listed.connectButtons().constFirst()->click();
    QVERIFY2(listed.test.dialogs.shown.isEmpty(),
             qPrintable(listed.test.dialogs.shown.value(0).text));
    QCOMPARE(listed.window->game().recentList().value(0), QString::fromLatin1(server->text()));
    QTRY_VERIFY2_WITH_TIMEOUT(players(*server) == 1, qPrintable(m_client->consoleTail()), 30000);

    // The player is in the game once the client has the models the
    // server asked for.
    QTRY_VERIFY2_WITH_TIMEOUT(m_client->consoleLog().contains(u"dravimor entered the game"_s),
                              qPrintable(m_client->consoleTail()), 30000);
}

// Connect after Connect, from one server to the other and back, each typed
// into the running client while two busy loops hold both cores: a join
// leaves the client's console down, so each next line must go into that
// console rather than close it; after the player has closed it, the next
// Connect opens it again.
void TestGameClientX11::joinsTwentyTimesInARowOnABusyMachine()
{
    GameRig rig(kClientLimit * 2);
    const std::optional<Endpoint> first = rig.startQuakeWorld(u"Dravimor one"_s);
    QVERIFY2(first, qPrintable(rig.error()));
    const std::optional<Endpoint> second = rig.startQuakeWorld(u"Dravimor two"_s);
    QVERIFY2(second, qPrintable(rig.error()));
    const BusyLoops busy(2, kClientLimit * 2);
    QVERIFY(busy.isRunning());
    QVERIFY2(startClient(kClientLimit * 2), qPrintable(m_client->error()));

    ListedServersWindow listed(m_game.get(), {*first, *second});
    QVERIFY(QTest::qWaitForWindowExposed(listed.window.get()));
    const QList<QPushButton *> connectButtons = listed.connectButtons();
    QVERIFY(connectButtons.size() >= 2);

    const auto entered = [this] {
        return m_client->consoleLog().count(u"dravimor entered the game"_s);
    };
    for (int join = 0; join < 20; ++join) {
        connectButtons[join % 2]->click();
        QVERIFY2(listed.test.dialogs.shown.isEmpty(),
                 qPrintable(listed.test.dialogs.shown.value(0).text));
        const QString joined = listed.window->game().recentList().value(0);
        const Endpoint &there = joined == QString::fromLatin1(first->text()) ? *first : *second;
        const Endpoint &elsewhere = &there == &*first ? *second : *first;
        const QByteArray why = "join " + QByteArray::number(join + 1) + " to " + there.text() +
                               ": " + m_client->consoleTail().toUtf8();
        QTRY_VERIFY2_WITH_TIMEOUT(entered() == join + 1, why.constData(), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(players(there) == 1 && players(elsewhere) == 0, why.constData(),
                                  10000);
        // Now and then the player closes the console to play: the next
        // Connect opens it again.
        if (join % 5 == 4) {
            QTest::qWait(500);
            QVERIFY(m_game->activateClient());
            m_game->sendKeys(u"`"_s);
            QTest::qWait(500);
        }
    }
}

// A terminal titled "quake" (a shell in a folder named quake) beside a
// running ezQuake: Connect joins through the client's command pipe, no key
// reaches the terminal's windows (a client of our own watches them for
// any), and the user's clipboard is left as it was.
void TestGameClientX11::terminalTitledQuakeGetsNothing()
{
    GameRig rig(kClientLimit);
    const std::optional<Endpoint> server = rig.startQuakeWorld(u"Dravimor test"_s);
    QVERIFY2(server, qPrintable(rig.error()));
    QVERIFY(m_wm.start(*m_game));
    QProcess terminal;
    terminal.start(u"timeout"_s, {u"--kill-after=2"_s, QString::number(kClientLimit), u"xterm"_s,
                                  u"-T"_s, u"quake"_s, u"-e"_s, u"cat"_s});
    QVERIFY(terminal.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_game->findWindow(u"quake"_s) != 0, 10000);
    X11KeyWatch keys(m_game->findWindow(u"quake"_s));
    QVERIFY(keys.isValid());
    QVERIFY2(startClient(), qPrintable(m_client->error()));
    QGuiApplication::clipboard()->setText(u"the user's"_s);

    ListedServersWindow listed(m_game.get(), {*server}, GameLink::defaultPipeFolder());
    QVERIFY(QTest::qWaitForWindowExposed(listed.window.get()));
    listed.connectButtons().constFirst()->click();
    QVERIFY2(listed.test.dialogs.shown.isEmpty(),
             qPrintable(listed.test.dialogs.shown.value(0).text));
    QTRY_VERIFY2_WITH_TIMEOUT(players(*server) == 1, qPrintable(m_client->consoleTail()), 30000);
    QTest::qWait(500);
    QCOMPARE(keys.keysSeen(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"the user's"_s);

    // Keys sent to the terminal are seen: its silence above counts.
    QVERIFY(m_game->activate(u"quake"_s, {terminal.processId()}));
    m_game->sendKeys(u"x"_s);
    QTRY_VERIFY_WITH_TIMEOUT(keys.keysSeen() > 0, 10000);
    terminal.terminate();
    terminal.waitForFinished(5000);
}

QTEST_MAIN(TestGameClientX11)
#include "test_gameclient_x11.moc"
