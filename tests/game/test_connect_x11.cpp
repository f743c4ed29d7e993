// The game on a real X server: Quake! starts the stand-in game through
// q95.bat and Connect on a list row makes it paste the command; under a
// window manager the start box opens in the middle of the screen.
#include "game/gamecontrol.h"
#include "game/startgamedialog.h"
#include "join/x11/x11gamewindow.h"
#include "windowfixture.h"
#include "x11frame.h"

#include <QProcess>
#include <QScreen>
#include <QtTest>
#include <csignal>
#include <sys/types.h>

using namespace Qt::Literals::StringLiterals;

class TestConnectX11 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void connectOnARowReachesTheGame_data();
    void connectOnARowReachesTheGame();
    void startBoxOpensCentred();

private:
    QByteArray log() const { return f->dir.read(u"quake/game.log"_s); }
    void startWindowManager();

    std::optional<WindowFixture> f;
    X11GameWindow *m_game = nullptr;
    std::unique_ptr<GameLink> m_link;
    QProcess *m_wm = nullptr;
};

void TestConnectX11::init()
{
    f.emplace();
    f->test.pump.realTimeDivisor = 1;
    f->test.processes.runForReal = true;
    m_game = new X11GameWindow(&f->test.pump);
    m_link = std::make_unique<GameLink>(&f->test.pump, m_game, f->test.pipeFolder.path());
    Platform platform = f->test.platform();
    platform.gameLink = m_link.get();
    f->window = std::make_unique<MainWindow>(platform, f->dir.path());
    f->window->buildOtherPages();

    QVERIFY(QDir(f->dir.path()).mkdir(u"quake"_s));
    // The script notes the game's process id so the test can end it.
    f->dir.write(u"quake/q95.bat"_s, "echo $$ > game.pid\nexec '" DRAVIMOR_BINARY_DIR
                                     "/tools/fakequake' --log game.log\n");
    f->dir.write(u"slist.txt"_s, listOfServers(2, [](auto &r) { r[1].address += ":26000"; }));
    QLineEdit *dir = f->textBox(u"quakeDirEdit"_s);
    dir->clear();
    QTest::keyClicks(dir, u"quake"_s);
    f->checkBox(u"showStartBoxCheck"_s)->click();
    QVERIFY(!f->checkBox(u"showStartBoxCheck"_s)->isChecked());
    f->window->setWindowHeight(4965);
    f->window->updater().loadServerList();
}

void TestConnectX11::cleanup()
{
    const QByteArray pid = f->dir.read(u"quake/game.pid"_s).trimmed();
    if (!pid.isEmpty())
        ::kill(pid_t(pid.toInt()), SIGTERM);
    if (m_wm) {
        // timeout passes the signal on to the window manager.
        m_wm->terminate();
        if (!m_wm->waitForFinished(5000))
            m_wm->kill();
        m_wm->waitForFinished(5000);
        delete m_wm;
        m_wm = nullptr;
    }
    f->window.reset();
    QTRY_VERIFY(!m_game->hasWindowManager());
    QTRY_COMPARE(m_game->findWindow(u"quake"_s), 0ul);
    delete m_game;
    f.reset();
}

void TestConnectX11::startWindowManager()
{
    m_wm = new QProcess;
    m_wm->start(u"timeout"_s, {u"--kill-after=5"_s, u"120"_s, u"openbox"_s, u"--sm-disable"_s});
    QVERIFY(m_wm->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_game->hasWindowManager(), 10000);
}

void TestConnectX11::connectOnARowReachesTheGame_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox with its stock key bindings") << true;
}

void TestConnectX11::connectOnARowReachesTheGame()
{
    QFETCH(bool, windowManager);
    if (windowManager)
        startWindowManager();
    f->window->show();
    f->button(u"startGameButton"_s)->click();
    QVERIFY(f->test.dialogs.shown.isEmpty());
    // Generous: another test may hold both cores with busy loops meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(m_game->findWindow(u"quake"_s) != 0, 30000);

    f->button(u"listFrame/connectButton"_s, 1)->click();

    // The event loop runs on, so the game can read the clipboard.
    QTRY_COMPARE_WITH_TIMEOUT(log(), QByteArray("connect 127.0.0.2:26000\r"), 30000);
    QCOMPARE(f->window->game().recentList().value(0), u"127.0.0.2:26000"_s);
    QVERIFY(f->test.dialogs.shown.isEmpty());
}

// The box is centred by its frame, which the window manager adds only
// once the box is shown: the first opening must be centred too.
void TestConnectX11::startBoxOpensCentred()
{
    startWindowManager();
    // Openbox can miss a window mapped while it is still starting up: the
    // main window is shown again until the window manager has framed it.
    const unsigned long main = f->window->winId();
    const auto framed = [](unsigned long window, const QWidget *w) {
        return X11Frame::outerRect(window).height() > w->height();
    };
    for (int tries = 0; tries < 5 && !framed(main, f->window.get()); ++tries) {
        f->window->hide();
        f->window->show();
        (void)QTest::qWaitFor([&] { return framed(main, f->window.get()); }, 2000);
    }
    QVERIFY(framed(main, f->window.get()));

    f->checkBox(u"showStartBoxCheck"_s)->click();
    f->button(u"startGameButton"_s)->click();
    StartGameDialog *box = f->window->game().startBox();
    QVERIFY(box);
    const unsigned long window = box->winId();
    QTRY_VERIFY_WITH_TIMEOUT(framed(window, box), 10000);

    const QPoint centre = box->screen()->geometry().center();
    const auto offCentre = [&] {
        const QPoint d = X11Frame::outerRect(window).center() - centre;
        return qMax(qAbs(d.x()), qAbs(d.y()));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(offCentre() <= 3,
                              qPrintable(QString::number(offCentre()) + u" px off centre"_s), 5000);
    QVERIFY(f->test.processes.started.isEmpty());
}

QTEST_MAIN(TestConnectX11)
#include "test_connect_x11.moc"
