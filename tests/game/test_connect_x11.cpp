// The whole path on a real X server: Quake! starts the stand-in game
// through q95.bat, and Connect on a list row makes it paste the command.
#include "platform/x11gamewindow.h"
#include "testplatform.h"
#include "ui/quake.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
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

private:
    QByteArray log() const { return m_dir->read(u"quake/game.log"_s); }

    TestPlatform *m_test = nullptr;
    TempAppDir *m_dir = nullptr;
    X11GameWindow *m_game = nullptr;
    Quake *m_window = nullptr;
    QProcess *m_wm = nullptr;
};

void TestConnectX11::init()
{
    m_test = new TestPlatform;
    m_test->pump.realTimeDivisor = 1;
    m_test->processes.runForReal = true;
    m_dir = new TempAppDir;
    m_game = new X11GameWindow(&m_test->pump);
    Platform platform = m_test->platform();
    platform.game = m_game;

    QVERIFY(QDir(m_dir->path()).mkdir(u"quake"_s));
    // The script notes the game's process id so the test can end it.
    m_dir->write(u"quake/q95.bat"_s, "echo $$ > game.pid\nexec '" DRAVIMOR_BINARY_DIR
                                     "/tools/fakequake' --log game.log\n");
    m_dir->write(u"slist.txt"_s, "127.0.1.1,Loc,Alpha,dm1,1,16\r\n"
                                 "127.0.0.7:26000,Loc,Beta,dm2,2,16\r\n");
    m_window = new Quake(platform, m_dir->path());
    m_window->quakecommand->setText(u"quake"_s);
    m_window->startquest->setChecked(false);
    m_window->setWindowHeight(4965);
    m_window->LoadServerList();
}

void TestConnectX11::cleanup()
{
    const QByteArray pid = m_dir->read(u"quake/game.pid"_s).trimmed();
    if (!pid.isEmpty())
        ::kill(pid_t(pid.toInt()), SIGTERM);
    if (m_wm) {
        m_wm->kill();
        m_wm->waitForFinished(5000);
        delete m_wm;
        m_wm = nullptr;
    }
    delete m_window;
    QTRY_VERIFY(!m_game->hasWindowManager());
    QTRY_COMPARE(m_game->findWindow(u"quake"_s), 0ul);
    delete m_game;
    delete m_dir;
    delete m_test;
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
    if (windowManager) {
        m_wm = new QProcess;
        m_wm->start(u"openbox"_s, {u"--sm-disable"_s});
        QVERIFY(m_wm->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_game->hasWindowManager(), 10000);
    }
    m_window->show();
    m_window->quakestart_Click();
    QVERIFY(m_test->dialogs.shown.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(m_game->findWindow(u"quake"_s) != 0, 10000);

    m_window->rows[1].connect->click();

    // The event loop runs on, so the game can read the clipboard.
    QTRY_COMPARE_WITH_TIMEOUT(log(), QByteArray("connect 127.0.0.7:26000\r"), 10000);
    QCOMPARE(m_window->RecentList[0], u"127.0.0.7:26000"_s);
    QVERIFY(m_test->dialogs.shown.isEmpty());
}

QTEST_MAIN(TestConnectX11)
#include "test_connect_x11.moc"
