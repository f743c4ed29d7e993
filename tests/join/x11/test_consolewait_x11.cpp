// Typing into a game client's console on a real X server, against the
// stand-in game run as a client whose frames take their time: the keys
// go only once the console is open, however slow the frames.
#include "busyloops.h"
#include "join/x11/x11gamewindow.h"
#include "testplatform.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestConsoleWaitX11 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void waitsForTheConsole_data();
    void waitsForTheConsole();
    void lineAfterLineWhileTheMachineIsBusy();
    void joinAfterJoin_data();
    void joinAfterJoin();

private:
    bool startClient(int frameMs);
    QByteArray log() const;

    QTemporaryDir m_dir;
    TestPump m_pump;
    std::unique_ptr<X11GameWindow> m_game;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

void TestConsoleWaitX11::init()
{
    m_pump.realTimeDivisor = 1;
    m_game = std::make_unique<X11GameWindow>(&m_pump);
    QFile::remove(m_dir.filePath(u"game.log"_s));
}

void TestConsoleWaitX11::cleanup()
{
    // timeout passes SIGTERM on to what it runs; a SIGKILL would end only
    // timeout itself and leave its child running without a limit.
    for (const auto &process : m_processes) {
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(5000);
    }
    m_processes.clear();
    m_game.reset();
}

// The stand-in as a client of class ezquake, its window found.
bool TestConsoleWaitX11::startClient(int frameMs)
{
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(DRAVIMOR_BINARY_DIR "/tools/fakequake"),
                   {u"--log"_s, m_dir.filePath(u"game.log"_s), u"--title"_s, u"ezQuake"_s,
                    u"--class"_s, u"ezquake"_s, u"--frame-ms"_s, QString::number(frameMs)});
    if (!process->waitForStarted())
        return false;
    m_processes.push_back(std::move(process));
    return QTest::qWaitFor([this] { return m_game->findClient() != 0; }, 10000) &&
           m_game->activateClient();
}

QByteArray TestConsoleWaitX11::log() const
{
    QFile f(m_dir.filePath(u"game.log"_s));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A frame of 400 ms outlasts a fixed wait of 200 ms: the line would land
// in the frame that opens the console, and go to the game.
void TestConsoleWaitX11::waitsForTheConsole_data()
{
    QTest::addColumn<int>("frameMs");
    QTest::newRow("30 frames a second") << 33;
    QTest::newRow("slow frames") << 400;
    QTest::newRow("very slow frames") << 900;
}

void TestConsoleWaitX11::waitsForTheConsole()
{
    QFETCH(int, frameMs);
    QVERIFY(startClient(frameMs));
    QVERIFY(m_game->typeConsoleLine(u"connect 127.0.0.1:27500"_s));
    // Right after a connect, a second line (and two in one go) still reach
    // the console.
    QVERIFY(m_game->typeConsoleLine(u"say hello"_s));
    QVERIFY(m_game->typeConsoleLines({u"spectator \"s3cret\""_s, u"observe 127.0.0.1:27500"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(log(),
                              QByteArray("connect 127.0.0.1:27500\nsay hello\nspectator "
                                         "\"s3cret\"\nobserve 127.0.0.1:27500\n"),
                              10000);
}

void TestConsoleWaitX11::lineAfterLineWhileTheMachineIsBusy()
{
    const BusyLoops busy(2, 120);
    QVERIFY(busy.isRunning());
    QVERIFY(startClient(33));
    QByteArray expected;
    for (int i = 0; i < 20; ++i) {
        const QString line = u"connect 127.0.0.1:"_s + QString::number(27500 + i);
        QVERIFY(m_game->typeConsoleLine(line));
        expected += line.toUtf8() + '\n';
    }
    QTRY_COMPARE_WITH_TIMEOUT(log(), expected, 20000);
}

// A join leaves the console down once the game is in (the console key did
// nothing while it connected): the next join must not close it with the
// console key, and when the player has closed it meanwhile, the next join
// opens it again.
void TestConsoleWaitX11::joinAfterJoin_data()
{
    QTest::addColumn<bool>("playerClosesTheConsole");
    QTest::newRow("console left down") << false;
    QTest::newRow("player closed the console") << true;
}

void TestConsoleWaitX11::joinAfterJoin()
{
    QFETCH(bool, playerClosesTheConsole);
    QVERIFY(startClient(33));
    QByteArray expected;
    for (int i = 0; i < 6; ++i) {
        const QString line = u"connect 127.0.0.1:"_s + QString::number(27500 + i);
        QVERIFY(m_game->typeConsoleLine(line));
        expected += line.toUtf8() + '\n';
        QTRY_COMPARE_WITH_TIMEOUT(log(), expected, 10000);
        // Well past the frames the stand-in takes to connect.
        QTest::qWait(1000);
        if (playerClosesTheConsole && i % 2 == 0) {
            QVERIFY(m_game->activateClient());
            m_game->sendKeys(u"`"_s);
            QTest::qWait(300);
        }
    }
}

QTEST_MAIN(TestConsoleWaitX11)
#include "test_consolewait_x11.moc"
