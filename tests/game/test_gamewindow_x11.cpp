// The game window layer on a real X server, against the stand-in game:
// without a window manager, and with one that binds Alt+Space itself.
#include "platform/x11gamewindow.h"
#include "testplatform.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestGameWindowX11 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pastesThroughTheWindowMenu_data();
    void pastesThroughTheWindowMenu();
    void noGameWindow();

private:
    void startWindowManager();
    void startGame();
    QByteArray log() const;

    QTemporaryDir m_dir;
    TestPump m_pump;
    X11GameWindow *m_game = nullptr;
    QProcess *m_wm = nullptr;
    QProcess *m_stand = nullptr;
};

void TestGameWindowX11::init()
{
    m_pump.realTimeDivisor = 1;
    m_game = new X11GameWindow(&m_pump);
    // The directory lives as long as the test object, so a log left by the row before would pass
    // for this row's paste.
    QFile::remove(m_dir.filePath(u"game.log"_s));
}

void TestGameWindowX11::cleanup()
{
    // Either pointer can be null: a row may run without a window manager, and noGameWindow starts
    // neither process.
    for (QProcess *p : {m_stand, m_wm}) {
        if (p) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    delete m_stand;
    delete m_wm;
    // Cleared so that a later test which starts no process does not kill or delete these again.
    m_stand = m_wm = nullptr;
    delete m_game;
    // The next test starts from a screen without the window manager.
    QTRY_VERIFY(!X11GameWindow(&m_pump).hasWindowManager());
}

void TestGameWindowX11::startWindowManager()
{
    m_wm = new QProcess;
    m_wm->start(u"openbox"_s, {u"--sm-disable"_s});
    QVERIFY(m_wm->waitForStarted());
    // A running process does not yet manage the screen, so wait until the layer itself sees the
    // window manager.
    QTRY_VERIFY_WITH_TIMEOUT(m_game->hasWindowManager(), 10000);
}

void TestGameWindowX11::startGame()
{
    m_stand = new QProcess;
    m_stand->start(QStringLiteral(DRAVIMOR_BINARY_DIR "/tools/fakequake"),
                   {u"--log"_s, m_dir.filePath(u"game.log"_s)});
    QVERIFY(m_stand->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_game->findWindow(u"quake"_s) != 0, 10000);
}

QByteArray TestGameWindowX11::log() const
{
    QFile f(m_dir.filePath(u"game.log"_s));
    // A log that does not exist yet reads as empty, which lets the caller poll until the text
    // arrives.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestGameWindowX11::pastesThroughTheWindowMenu_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox, which binds Alt+Space") << true;
}

void TestGameWindowX11::pastesThroughTheWindowMenu()
{
    QFETCH(bool, windowManager);
    // The window manager comes first, so that it already manages the screen when the game's window
    // appears.
    if (windowManager)
        startWindowManager();
    startGame();

    m_game->clearClipboard();
    m_game->setClipboardText(u"connect 127.0.0.5:26000\r"_s);
    QVERIFY(m_game->activate(u"quake"_s));
    // The percent sign stands for Alt: Alt+Space opens the window menu, then e and p choose Edit
    // and Paste.
    m_game->sendKeys(u"% ep"_s);
    m_pump.yield();
    m_game->sendKeys(u"% r"_s);

    // The stand-in reads the clipboard from this program's event loop.
    QTRY_COMPARE_WITH_TIMEOUT(log(), QByteArray("connect 127.0.0.5:26000\r"), 10000);
    // Restore pastes nothing more.
    QTest::qWait(300);
    // The log already matched before the wait, so this comparison can fail only if the second key
    // sequence changed it.
    QCOMPARE(log(), QByteArray("connect 127.0.0.5:26000\r"));
}

void TestGameWindowX11::noGameWindow()
{
    QCOMPARE(m_game->findWindow(u"quake"_s), 0ul);
    QVERIFY(!m_game->activate(u"quake"_s));
    m_game->sendKeys(u"% ep"_s); // nothing to send to: no effect, no crash
}

QTEST_MAIN(TestGameWindowX11)
#include "test_gamewindow_x11.moc"
