// The game window layer on a real X server, against the stand-in game:
// without a window manager, and with one that binds Alt+Space itself and
// keeps a client list.
#include "join/x11/x11gamewindow.h"
#include "openbox.h"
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
    void minimisedWindowIsFoundAndShown_data();
    void minimisedWindowIsFoundAndShown();
    void onlyTheGamesWindowTitledQuake_data();
    void onlyTheGamesWindowTitledQuake();
    void typesIntoAClientFoundByClass_data();
    void typesIntoAClientFoundByClass();
    void refusesLinesThatCannotBeTyped_data();
    void refusesLinesThatCannotBeTyped();
    void noKnownClient_data();
    void noKnownClient();

private:
    void addWindowManagerColumn();
    void startWindowManager();
    QProcess *startStandIn(const QStringList &args = {});
    QByteArray log() const;

    QTemporaryDir m_dir;
    TestPump m_pump;
    X11GameWindow *m_game = nullptr;
    Openbox m_wm;
    QList<QProcess *> m_standIns;
};

namespace {
// Lower-case hexadecimal with 0x in front is what the X tools take after -id and what xprop
// prints, so the result also serves to search their output.
QString hexId(unsigned long window)
{
    return u"0x"_s + QString::number(window, 16);
}

// X calls a window viewable when it and all its ancestors are mapped, so a window hidden through
// its frame counts as not shown.
bool isShown(unsigned long window)
{
    return Openbox::xTool(u"xwininfo"_s, {u"-id"_s, hexId(window)})
        .contains(u"Map State: IsViewable"_s);
}

// The process that owns the window, as the window says (_NET_WM_PID).
qint64 windowPid(unsigned long window)
{
    const QString text = Openbox::xTool(u"xprop"_s, {u"-id"_s, hexId(window), u"_NET_WM_PID"_s});
    return text.section(u'=', 1).trimmed().toLongLong();
}
} // namespace

void TestGameWindowX11::init()
{
    m_pump.realTimeDivisor = 1;
    m_game = new X11GameWindow(&m_pump);
    // The folder lives as long as the test object, so a log from the test before would otherwise
    // be compared with this test's text.
    QFile::remove(m_dir.filePath(u"game.log"_s));
}

void TestGameWindowX11::cleanup()
{
    for (QProcess *p : m_standIns) {
        // The process has to be gone before the next test, or its window could still be found by
        // title there.
        p->kill();
        p->waitForFinished(5000);
        delete p;
    }
    m_standIns.clear();
    m_wm.stop();
    delete m_game;
    // The next test starts from a screen without the window manager.
    QTRY_VERIFY(!X11GameWindow(&m_pump).hasWindowManager());
}

void TestGameWindowX11::addWindowManagerColumn()
{
    QTest::addColumn<bool>("windowManager");
}

void TestGameWindowX11::startWindowManager()
{
    QVERIFY(m_wm.start(*m_game));
}

// Starts the stand-in game with args and waits until its window is the
// one found by its title.
QProcess *TestGameWindowX11::startStandIn(const QStringList &args)
{
    // The window is looked for under the title passed in args, or under "quake" when args name
    // none.
    const qsizetype t = args.indexOf(u"--title"_s);
    const QString title = t < 0 ? u"quake"_s : args.at(t + 1);
    auto *stand = new QProcess;
    m_standIns.append(stand);
    stand->start(QStringLiteral(DRAVIMOR_BINARY_DIR "/tools/fakequake"),
                 QStringList{u"--log"_s, m_dir.filePath(u"game.log"_s)} + args);
    if (!stand->waitForStarted())
        return nullptr;
    const auto found = [&] {
        const unsigned long window = m_game->findWindow(title);
        return window && windowPid(window) == stand->processId();
    };
    // A window that does not appear within ten seconds gives null, which callers check with
    // QVERIFY.
    return QTest::qWaitFor(found, 10000) ? stand : nullptr;
}

QByteArray TestGameWindowX11::log() const
{
    QFile f(m_dir.filePath(u"game.log"_s));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestGameWindowX11::pastesThroughTheWindowMenu_data()
{
    addWindowManagerColumn();
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox, which binds Alt+Space") << true;
}

void TestGameWindowX11::pastesThroughTheWindowMenu()
{
    QFETCH(bool, windowManager);
    if (windowManager)
        startWindowManager();
    QProcess *stand = startStandIn();
    QVERIFY(stand);

    QVERIFY(m_game->activate(u"quake"_s, {stand->processId()}));
    m_game->clearClipboard();
    m_game->setClipboardText(u"connect 127.0.0.5:26000\r"_s);
    // In this key notation "%" holds Alt for the next key, so this is Alt+Space followed by e and
    // p. It works only if the keys reach the window's own menu, which the window manager row puts
    // to the test.
    m_game->sendKeys(u"% ep"_s);
    m_pump.yield();
    m_game->sendKeys(u"% r"_s);

    // The stand-in reads the clipboard from this program's event loop.
    QTRY_COMPARE_WITH_TIMEOUT(log(), QByteArray("connect 127.0.0.5:26000\r"), 10000);
    // Restore pastes nothing more: a paste after it logs only its own text.
    m_game->setClipboardText(u"say done\r"_s);
    m_game->sendKeys(u"% ep"_s);
    QTRY_COMPARE_WITH_TIMEOUT(log(), QByteArray("connect 127.0.0.5:26000\rsay done\r"), 10000);
}

void TestGameWindowX11::noGameWindow()
{
    QCOMPARE(m_game->findWindow(u"quake"_s), 0ul);
    // This process does run but has no window titled "quake", so a known process alone is not
    // enough to activate anything.
    QVERIFY(!m_game->activate(u"quake"_s, {QCoreApplication::applicationPid()}));
    m_game->sendKeys(u"% ep"_s); // nothing to send to: no effect, no crash
    QVERIFY(!m_game->typeConsoleLine(u"connect 127.0.0.1"_s));
}

void TestGameWindowX11::minimisedWindowIsFoundAndShown_data()
{
    addWindowManagerColumn();
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

void TestGameWindowX11::minimisedWindowIsFoundAndShown()
{
    QFETCH(bool, windowManager);
    if (windowManager)
        startWindowManager();
    QProcess *stand = startStandIn({u"--minimized"_s});
    QVERIFY(stand);
    // The window is looked up before it is activated, so finding it must not depend on its being
    // shown.
    const unsigned long window = m_game->findWindow(u"quake"_s);
    // A window manager keeps a minimised window hidden; without one the
    // request to minimise has no effect.
    QCOMPARE(isShown(window), !windowManager);

    QVERIFY(m_game->activate(u"quake"_s, {stand->processId()}));
    QTRY_VERIFY_WITH_TIMEOUT(isShown(window), 5000);
    // The root window's _NET_ACTIVE_WINDOW is kept by a window manager; without one there is
    // nothing to read.
    if (windowManager) {
        QTRY_VERIFY_WITH_TIMEOUT(Openbox::xTool(u"xprop"_s, {u"-root"_s, u"_NET_ACTIVE_WINDOW"_s})
                                     .contains(hexId(window)),
                                 5000);
    }
}

// The stand-ins start in this order, each above the one before; those
// listed in "games" count as started by the program. The paste goes to
// the topmost of the game's windows titled "quake", or to none.
void TestGameWindowX11::onlyTheGamesWindowTitledQuake_data()
{
    addWindowManagerColumn();
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("games");
    QTest::addColumn<int>("found"); // -1: none
    const QStringList exactFirst{u"quake"_s, u"quake2 console"_s};
    const QStringList exactLast{u"quake2 console"_s, u"QUAKE"_s};
    const QStringList twoLonger{u"quakeworld"_s, u"quake2 console"_s};
    const QStringList twoQuakes{u"quake"_s, u"quake"_s};
    // Every case runs without and with the window manager, since the stacking order is learnt
    // differently when a client list is kept.
    for (const bool wm : {false, true}) {
        const char *name = wm ? "openbox" : "no window manager";
        // "found" is an index into the titles. Here window 1 lies on top, but "quake2 console" is
        // not an exact match, so the answer is 0.
        QTest::addRow("%s: exact below a longer title", name)
            << wm << exactFirst << QList<int>{0, 1} << 0;
        QTest::addRow("%s: exact in other letter case", name)
            << wm << exactLast << QList<int>{0, 1} << 1;
        QTest::addRow("%s: longer titles are not the game's console", name)
            << wm << twoLonger << QList<int>{0, 1} << -1;
        // Both titles match and window 1 is on top, but only process 0 counts as the game's, so
        // the one below must be chosen.
        QTest::addRow("%s: another program's window titled quake on top", name)
            << wm << twoQuakes << QList<int>{0} << 0;
        // An empty set of processes means that no window qualifies; it does not mean that any
        // process will do.
        QTest::addRow("%s: no game started", name) << wm << twoQuakes << QList<int>{} << -1;
    }
}

void TestGameWindowX11::onlyTheGamesWindowTitledQuake()
{
    QFETCH(bool, windowManager);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, games);
    QFETCH(int, found);
    if (windowManager)
        startWindowManager();
    QList<qint64> pids;
    QSet<qint64> gamePids;
    for (const QString &title : titles) {
        QProcess *stand = startStandIn({u"--title"_s, title});
        QVERIFY(stand);
        if (games.contains(int(pids.size())))
            gamePids.insert(stand->processId());
        pids.append(stand->processId());
    }
    if (windowManager) {
        // The window manager gives a new window the focus once it has
        // placed it; asking before that is done could be undone by it.
        const QString last = hexId(m_game->findWindow(titles.constLast()));
        QTRY_VERIFY(
            Openbox::xTool(u"xprop"_s, {u"-root"_s, u"_NET_ACTIVE_WINDOW"_s}).contains(last));
    }
    // The result must be false when no window qualifies, even though windows titled "quake" may be
    // on the screen.
    QCOMPARE(m_game->activate(u"quake"_s, gamePids), found >= 0);
    if (found >= 0)
        QCOMPARE(windowPid(m_game->findWindow(u"quake"_s, &gamePids)), pids.at(found));
}

void TestGameWindowX11::typesIntoAClientFoundByClass_data()
{
    addWindowManagerColumn();
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line");
    const QStringList ezquake{u"--title"_s, u"ezQuake"_s, u"--class"_s, u"ezquake"_s};
    const QString connect = u"connect 127.0.0.1:27500"_s;
    QTest::newRow("no window manager") << false << ezquake << connect;
    QTest::newRow("openbox") << true << ezquake << connect;
    QTest::newRow("openbox, minimised")
        << true << ezquake + QStringList{u"--minimized"_s} << connect;
    // The class "darkplaces-sdl" must be recognised too. The line is full of characters that need
    // Shift on a common keyboard, so a lost or stuck modifier shows up in the log.
    QTest::newRow("a build variant; shifted characters")
        << false << QStringList{u"--title"_s, u"DarkPlaces"_s, u"--class"_s, u"darkplaces-sdl"_s}
        << u"say \"Hello, World!\" (1+1=2) {a_b} <%&*?@#$^|>"_s;
}

void TestGameWindowX11::typesIntoAClientFoundByClass()
{
    QFETCH(bool, windowManager);
    QFETCH(QStringList, args);
    QFETCH(QString, line);
    if (windowManager)
        startWindowManager();
    QProcess *stand = startStandIn(args);
    QVERIFY(stand);

    QVERIFY(m_game->activateClient());
    QCOMPARE(windowPid(m_game->findClient()), stand->processId());
    QVERIFY(m_game->typeConsoleLine(line));
    // A typed line ends with "\n" in the log, unlike the pasted text in the window menu test,
    // which keeps its own "\r".
    QTRY_COMPARE_WITH_TIMEOUT(log(), line.toUtf8() + '\n', 10000);
}

void TestGameWindowX11::refusesLinesThatCannotBeTyped_data()
{
    QTest::addColumn<QString>("line");
    // A line break would end the command early and run "quit" as a second one.
    QTest::newRow("newline") << u"connect 127.0.0.1\nquit"_s;
    QTest::newRow("carriage return") << u"connect 127.0.0.1\r"_s;
    // The console key would close the console, and the rest of the line would go to the game as
    // key presses.
    QTest::newRow("console key") << u"connect 127.0.0.1`quit"_s;
    QTest::newRow("not ASCII") << u"connect caf\u00e9"_s;
}

void TestGameWindowX11::refusesLinesThatCannotBeTyped()
{
    QFETCH(QString, line);
    QVERIFY(startStandIn({u"--title"_s, u"ezQuake"_s, u"--class"_s, u"ezquake"_s}));
    QVERIFY(m_game->activateClient());
    QVERIFY(!m_game->typeConsoleLine(line));
    // Nothing of the refused line arrives before the next one.
    QVERIFY(m_game->typeConsoleLine(u"connect 127.0.0.1"_s));
    // The whole log is compared, so even a part of the refused line typed before the refusal would
    // make this fail.
    QTRY_COMPARE_WITH_TIMEOUT(log(), QByteArray("connect 127.0.0.1\n"), 10000);
}

void TestGameWindowX11::noKnownClient_data()
{
    addWindowManagerColumn();
    QTest::addColumn<bool>("standIn");
    QTest::newRow("no window") << false << false;
    QTest::newRow("a window titled quake") << false << true;
    QTest::newRow("openbox, a window titled quake") << true << true;
}

void TestGameWindowX11::noKnownClient()
{
    QFETCH(bool, windowManager);
    QFETCH(bool, standIn);
    if (windowManager)
        startWindowManager();
    // Its title is still "quake", which is how startStandIn finds it, but its class is not one of
    // a known client. The lookup by class must therefore not fall back to the title.
    if (standIn)
        QVERIFY(startStandIn({u"--class"_s, u"quake"_s}));
    QCOMPARE(m_game->findClient(), 0ul);
    QVERIFY(!m_game->activateClient());
    QVERIFY(!m_game->typeConsoleLine(u"connect 127.0.0.1"_s));
}

QTEST_MAIN(TestGameWindowX11)
#include "test_gamewindow_x11.moc"
