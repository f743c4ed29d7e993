// Connect from the Servers list, the Recent page and the User Servers page:
// the clipboard text, the recent list, the game's window and its keys.
#include "game/gamecontrol.h"
#include "widgets/controls.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtTest>
#include <csignal>
#include <sys/types.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gone, or only a zombie its new parent has not reaped yet.
bool hasEnded(pid_t pid)
{
    // Signal 0 is not delivered; it only asks whether the process exists. A zombie still does,
    // hence the look into /proc below.
    if (::kill(pid, 0) != 0)
        return true;
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    // The process can go between the two steps, and then its file is gone as well.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The name stands in brackets and may hold brackets itself, so the last one counts. In "412
    // (a) b) Z 1" the state is two characters after it: Z.
    const qsizetype paren = line.lastIndexOf(')');
    return paren >= 0 && line.mid(paren + 2, 1) == "Z";
}
// The whole course of a paste: the window is activated, then two key sequences follow. Tests
// compare the full list, so an extra call or another order fails.
const QStringList kGameCalls{u"activate quake"_s, u"keys % ep"_s, u"keys % r"_s};
// The recent list has five slots, and "-1" marks an unused one.
const QStringList kNoRecent(5, u"-1"_s);

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}
} // namespace

class TestConnect : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fromServersRow();
    void yieldsBetweenTheTwoSequences();
    void joinsPushTheRecentList();
    void ignoredWhilePingAllRuns();
    void fromRecentPage();
    void recentRowWithoutServerIgnoresConnect();
    void fromUserServersLeavesRecentListAlone();
    void refusedAddresses_data();
    void refusedAddresses();
    void refusedListAddress();
    void knownClientGetsTheLineTyped();
    void startedGameJoins();
    void noGameWindow_data();
    void noGameWindow();

private:
    TabControl *tabs() const { return f->control<TabControl>(u"tabs"_s); }
    QStringList recentList() const { return f->window->game().recentList(); }
    // The recent list as a session left it.
    void setRecent(const QStringList &list);
    void typeAddress(int k, const QString &address);
    // Optional so that init() can build a new window and cleanup() can destroy it around each
    // test.
    std::optional<WindowFixture> f;
};

void TestConnect::init()
{
    f.emplace();
    // Four servers; the second has a port, the last a second command.
    f->dir.write(u"slist.txt"_s, listOfServers(4, [](auto &r) {
                     r[1].address += ":26001";
                     r[3].address += ";quit";
                 }));
    f->window->setWindowHeight(6000);
    f->window->updater().loadServerList();
    // A marker: if it is still there after a click, nothing was copied.
    QGuiApplication::clipboard()->setText(u"before"_s);
}

void TestConnect::cleanup()
{
    // The hooks of a test may hold its locals.
    f->test.pump.onYield = nullptr;
    f.reset();
}

void TestConnect::setRecent(const QStringList &list)
{
    // Starts from the present values so that other settings and the slots beyond the given list
    // stay as they are. A list of one address leaves four slots at "-1"; more than five would not
    // fit.
    AppSettings::Values values = f->window->settings().values();
    for (int i = 0; i < list.size(); ++i)
        values.recentServers[i] = list[i];
    f->window->settings().setValues(values);
}

void TestConnect::typeAddress(int k, const QString &address)
{
    QLineEdit *box = f->textBox(u"userServersPage/addressEdit"_s, k);
    box->clear();
    // Key by key, as a user types, so the box sends its edit signals; setText() would not send
    // textEdited.
    QTest::keyClicks(box, address);
}

void TestConnect::fromServersRow()
{
    f->button(u"listFrame/connectButton"_s, 1)->click();

    QCOMPARE(clipboard(), u"connect 127.0.0.2:26001\r"_s);
    QCOMPARE(recentList(), QStringList({u"127.0.0.2:26001"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s}));
    QCOMPARE(f->test.game.calls, kGameCalls);
    // The Recent page is refilled.
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 0)), u"Server 1"_s);
    QCOMPARE(f->label(u"recentPage/addressBox"_s, 1)->text(), u"--"_s);
    QVERIFY(f->test.dialogs.shown.isEmpty());
}

void TestConnect::yieldsBetweenTheTwoSequences()
{
    QList<int> yieldsAtKeys;
    // Notes how often the pump had yielded at the time of each key sequence. Counts of 7 and 8,
    // for example, mean one yield in between, which is what the test asks for.
    f->test.game.onKeys = [&](const QString &) { yieldsAtKeys.append(f->test.pump.yields); };
    f->button(u"listFrame/connectButton"_s, 0)->click();
    // Checked first because the next line reads both entries.
    QCOMPARE(yieldsAtKeys.size(), 2);
    QCOMPARE(yieldsAtKeys[1] - yieldsAtKeys[0], 1);
}

void TestConnect::joinsPushTheRecentList()
{
    setRecent({u"o0"_s, u"o1"_s, u"o2"_s, u"o3"_s, u"o4"_s});
    // With A for row 0 and B for row 1, the list goes from o0 o1 o2 o3 o4 to A o0 o1 o2 o3, then B
    // A o0 o1 o2, then A B A o0 o1. A repeated address lower down is kept, and the oldest entries
    // fall off the end.
    for (int row : {0, 1, 0})
        f->button(u"listFrame/connectButton"_s, row)->click();
    const QStringList pushed{u"127.0.0.1"_s, u"127.0.0.2:26001"_s, u"127.0.0.1"_s, u"o0"_s,
                             u"o1"_s};
    QCOMPARE(recentList(), pushed);
    // The address is already on top, so joining it again pushes nothing.
    f->button(u"listFrame/connectButton"_s, 0)->click();
    QCOMPARE(recentList(), pushed);
}

void TestConnect::ignoredWhilePingAllRuns()
{
    // Connect is pressed while Ping All waits for its first server; ABORT
    // then ends the run.
    bool pressed = false;
    f->test.pump.onYield = [&] {
        // Yields before the first ping process has started are passed over, so the click lands in
        // the middle of the run.
        if (pressed || f->test.processes.started.isEmpty())
            return;
        // Set before the clicks, since a yield during them would enter this hook again.
        pressed = true;
        f->button(u"listFrame/connectButton"_s, 0)->click();
        f->button(u"abortButton"_s)->click();
    };
    f->button(u"pingAllButton"_s)->click();
    // Without this the checks below would also pass if the hook had never clicked anything.
    QVERIFY(pressed);
    QCOMPARE(clipboard(), u"before"_s);
    QCOMPARE(recentList(), kNoRecent);
    QVERIFY(f->test.game.calls.isEmpty());
    QVERIFY(f->test.dialogs.shown.isEmpty());
}

void TestConnect::fromRecentPage()
{
    setRecent({u"127.0.0.3"_s, u"127.0.0.1"_s});
    tabs()->setCurrentIndex(2);
    f->button(u"recentPage/connectButton"_s, 1)->click();

    QCOMPARE(clipboard(), u"connect 127.0.0.1\r"_s);
    // The old entry stays where the push moves it: 3, 1 becomes 1, 3, 1.
    QCOMPARE(recentList(),
             QStringList({u"127.0.0.1"_s, u"127.0.0.3"_s, u"127.0.0.1"_s, u"-1"_s, u"-1"_s}));
    QCOMPARE(f->test.game.calls, kGameCalls);
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 0)), u"Server 0"_s);
}

void TestConnect::recentRowWithoutServerIgnoresConnect()
{
    setRecent({u"127.0.0.3"_s, u"127.0.9.9"_s});
    tabs()->setCurrentIndex(2);
    f->button(u"recentPage/connectButton"_s, 1)->click();
    f->button(u"recentPage/connectButton"_s, 4)->click();
    QCOMPARE(clipboard(), u"before"_s);
    QVERIFY(f->test.game.calls.isEmpty());
    QVERIFY(f->test.dialogs.shown.isEmpty());
}

void TestConnect::fromUserServersLeavesRecentListAlone()
{
    setRecent({u"127.0.0.3"_s});
    tabs()->setCurrentIndex(1);
    // An address outside the loaded list, which this page accepts all the same.
    typeAddress(2, u"127.0.0.9:26005"_s);
    // The Recent page has not been filled yet.
    QCOMPARE(f->button(u"recentPage/connectButton"_s, 0)->text(), u"Connect"_s);
    f->button(u"userServersPage/connectButton"_s, 2)->click();

    QCOMPARE(clipboard(), u"connect 127.0.0.9:26005\r"_s);
    QCOMPARE(recentList(), QStringList({u"127.0.0.3"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s}));
    QCOMPARE(f->test.game.calls, kGameCalls);
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 0)), u"Server 2"_s);
}

void TestConnect::refusedAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("placeholder") << u"IP Address"_s;
    // A semicolon separates commands in the Quake console, so this text would run quit after
    // connect.
    QTest::newRow("second command") << u"127.0.0.5;quit"_s;
    QTest::newRow("blank") << u"127.0.0.5 "_s;
    QTest::newRow("quotes") << u"\"127.0.0.5\""_s;
    QTest::newRow("empty") << QString();
}

void TestConnect::refusedAddresses()
{
    QFETCH(QString, address);
    tabs()->setCurrentIndex(1);
    typeAddress(0, address);
    f->button(u"userServersPage/connectButton"_s, 0)->click();

    // Exactly one message, and checked before its entry is read.
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QCOMPARE(f->test.dialogs.shown[0].title, u"Dravimor"_s);
    QVERIFY(f->test.dialogs.shown[0].text.startsWith(u"This is not a server address"_s));
    // A refusal has to come before any effect: the clipboard, the recent list and the game are all
    // untouched.
    QCOMPARE(clipboard(), u"before"_s);
    QCOMPARE(recentList(), kNoRecent);
    QVERIFY(f->test.game.calls.isEmpty());
    // Nothing refilled the Recent page.
    QCOMPARE(f->button(u"recentPage/connectButton"_s, 0)->text(), u"Connect"_s);
}

void TestConnect::refusedListAddress()
{
    // Shows that the list keeps the odd address as loaded, so it is Connect that refuses it.
    QCOMPARE(f->label(u"listFrame/addressBox"_s, 3)->text(), u"127.0.0.4;quit"_s);
    f->button(u"listFrame/connectButton"_s, 3)->click();
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QCOMPARE(clipboard(), u"before"_s);
    QCOMPARE(recentList(), kNoRecent);
    QVERIFY(f->test.game.calls.isEmpty());
}

void TestConnect::noGameWindow_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("quakeDir");
    QTest::addColumn<QStringList>("started"); // the arguments of /bin/sh, if any
    // An empty last column means that no process is started, either because the answer is No or
    // because the folder is wrong; noGameWindow() tells the two apart by the answer.
    QTest::newRow("No: nothing starts") << false << u"quake\\"_s << QStringList();
    QTest::newRow("Yes: the game starts and joins")
        << true << u"quake\\"_s << QStringList{u"q95.bat"_s, u"+connect"_s, u"127.0.0.3"_s};
    // The test makes only the quake folder, so this one does not exist.
    QTest::newRow("Yes with no q95.bat: the Settings tab")
        << true << u"nowhere\\"_s << QStringList();
}

// No window titled "quake", but a game client of today: the connect line is
// typed into its console; the recent list as for the paste.
void TestConnect::knownClientGetsTheLineTyped()
{
    f->test.game.windowExists = false;
    f->test.game.clientExists = true;
    f->button(u"listFrame/connectButton"_s, 1)->click();
    QCOMPARE(f->test.game.calls,
             (QStringList{u"activate quake"_s, u"activateClient"_s, u"type password \"\""_s,
                          u"type spectator \"\""_s, u"type cl_proxyaddr \"\""_s,
                          u"type connect 127.0.0.2:26001"_s}));
    QVERIFY(f->test.dialogs.shown.isEmpty());
    // The clipboard is the user's: only the pasting way sets it.
    QCOMPARE(clipboard(), u"before"_s);
    QCOMPARE(recentList().value(0), u"127.0.0.2:26001"_s);
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 0)), u"Server 1"_s);
}

// The game started for a join gets exactly "+connect ADDRESS" from
// q95.bat: the demo game, started for real, logs the command it ran.
void TestConnect::startedGameJoins()
{
    QVERIFY(QDir(f->dir.path()).mkpath(u"quake"_s));
    const QString log = f->dir.file(u"quake.log"_s);
    const QString pidFile = f->dir.file(u"quake.pid"_s);
    // The stand-in game runs detached: bounded in time, and its PID kept
    // so that the test ends exactly it.
    f->dir.write(u"quake/q95.bat"_s, "echo $$ > '" + pidFile.toUtf8() +
                                         "'\nexec timeout --kill-after=2 60 '" DRAVIMOR_BINARY_DIR
                                         "/tools/fakequake' --log '" +
                                         log.toUtf8() + "' \"$@\"\n");
    f->textBox(u"quakeDirEdit"_s)->setText(u"quake\\"_s);
    f->test.game.windowExists = false;
    f->test.dialogs.nextAnswer = true;
    f->test.processes.runForReal = true;
    f->button(u"listFrame/connectButton"_s, 1)->click();
    QTRY_COMPARE_WITH_TIMEOUT(f->dir.read(u"quake.log"_s), QByteArray("connect 127.0.0.2:26001\n"),
                              10000);
    // The stand-in game runs on by itself: stopped here, by its PID.
    const pid_t game = pid_t(f->dir.read(u"quake.pid"_s).trimmed().toInt());
    QVERIFY(game > 1);
    ::kill(game, SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(hasEnded(game), 5000);
}

// With no game window the user is offered to start the game and join;
// the address goes to q95.bat as arguments of its own.
void TestConnect::noGameWindow()
{
    QFETCH(bool, yes);
    QFETCH(QString, quakeDir);
    QFETCH(QStringList, started);
    QVERIFY(QDir(f->dir.path()).mkpath(u"quake"_s));
    f->dir.write(u"quake/q95.bat"_s, "#!/bin/sh\n");
    f->textBox(u"quakeDirEdit"_s)->setText(quakeDir);
    f->test.game.windowExists = false;
    f->test.dialogs.nextAnswer = yes;
    f->button(u"listFrame/connectButton"_s, 2)->click();

    QCOMPARE(clipboard(), u"before"_s);
    QCOMPARE(recentList().value(0), u"127.0.0.3"_s);
    QCOMPARE(f->test.game.calls, (QStringList{u"activate quake"_s, u"activateClient"_s}));
    QVERIFY(!f->test.dialogs.shown.isEmpty());
    QCOMPARE(f->test.dialogs.shown[0].title, u"Dravimor"_s);
    QCOMPARE(f->test.dialogs.shown[0].text,
             u"Quake is not running. Start it and join 127.0.0.3?"_s);
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 0)), u"Server 2"_s);
    if (started.isEmpty()) {
        QVERIFY(f->test.processes.started.isEmpty());
    } else {
        QCOMPARE(f->test.processes.started.size(), 1);
        const RecordingLauncher::Started &s = f->test.processes.started[0];
        QCOMPARE(s.program, u"/bin/sh"_s);
        QCOMPARE(QFileInfo(s.args.value(0)).fileName(), started[0]);
        QCOMPARE(s.args.mid(1), started.mid(1));
        QCOMPARE(QFileInfo(s.workingDirectory).fileName(), u"quake"_s);
    }
    const bool invalidDir = yes && started.isEmpty();
    QCOMPARE(f->test.dialogs.shown.size(), invalidDir ? 2 : 1);
    if (invalidDir)
        QCOMPARE(tabs()->currentIndex(), 3);
}

QTEST_MAIN(TestConnect)
#include "test_connect.moc"
