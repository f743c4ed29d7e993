// Ping All against what happens in the middle of it: another press of the
// button, a single probe under way, a resize, the window closing, and a
// script that answers after its server's probe has ended.
#include "pingallfixture.h"
#include "platform/processlauncher.h"
#include "probe/pingallrun.h"
#include "probe/pingprobe.h"
#include "ui/serverspage.h"

#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestPingAllGuards : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void oneRunAtATime_data();
    void oneRunAtATime();
    void recentRunHoldsBackTheListRun();
    void busyPointerLastsWhileEitherRuns();
    void rowPingsFollowTheRunAcrossResizes_data();
    void rowPingsFollowTheRunAcrossResizes();
    void closingStopsTheRunAtOnce();
    void lateAnswerOfARealScriptMissesTheNextServer();

private:
    void checkOwnTimes(int servers);

    std::optional<PingAllFixture> f;
};

void TestPingAllGuards::init()
{
    f.emplace();
}

void TestPingAllGuards::cleanup()
{
    f.reset();
}

// Every server shows its own time: 127.0.0.n answers in n ms.
void TestPingAllGuards::checkOwnTimes(int servers)
{
    for (int i = 0; i < servers; ++i)
        QCOMPARE(f->record(i).pingtext, QByteArray::number(i + 1) + "ms");
}

void TestPingAllGuards::oneRunAtATime_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("press"); // how Ping All is pressed again
    QTest::addColumn<int>("starts");

    QTest::newRow("handler from a yield") << 0 << u"handler"_s << 12;
    // ABORT lies over the Ping All button during the run.
    QTest::newRow("hidden button from a yield") << 0 << u"button"_s << 12;
    QTest::newRow("click while the list scrolls") << 0 << u"scroll"_s << 12;
    QTest::newRow("Recent page: button from a yield") << 2 << u"button"_s << 5;
}

void TestPingAllGuards::oneRunAtATime()
{
    QFETCH(int, tab);
    QFETCH(QString, press);
    QFETCH(int, starts);
    f->load(12);
    QStringList recent;
    if (tab == 2) {
        recent = f->setRecent({4, 0, 5, 2, 1});
        f->tabs()->setCurrentIndex(tab);
    }
    QPushButton *pingAllButton = f->button(u"pingAllButton"_s);
    bool pressed = false;
    bool enabledWhenPressed = false;
    f->onStart = [&] {
        if (pressed || f->starts() != 2)
            return;
        pressed = true;
        enabledWhenPressed = pingAllButton->isEnabled();
        if (press == u"handler")
            f->window->pingAll();
        else if (press == u"button")
            pingAllButton->click();
        else {
            // The click arrives while the list moves.
            QTimer::singleShot(0, pingAllButton, &QPushButton::click);
            f->listScrollBar()->setValue(3);
        }
    };
    pingAllButton->click();
    QVERIFY(pressed);
    QVERIFY(enabledWhenPressed);
    QCOMPARE(f->starts(), starts);
    if (tab == 2)
        QCOMPARE(f->record(4).pingtext, QByteArray("5ms"));
    else
        checkOwnTimes(12);
    QVERIFY(!f->window->pingAllRun().isActive());
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);

    // The next press makes a whole run again.
    f->onStart = nullptr;
    pingAllButton->click();
    QCOMPARE(f->starts(), 2 * starts);
}

// While the Recent tab's Ping All runs, the button is disabled on the
// Servers tab, where a press would do nothing; an update that ends
// meanwhile has its Ping All over the list run once the Recent one is over.
void TestPingAllGuards::recentRunHoldsBackTheListRun()
{
    f->load(12);
    f->setRecent({4, 0, 5, 2, 1});
    f->checkBox(u"pingAllAfterUpdateCheck"_s)->setChecked(true);
    f->tabs()->setCurrentIndex(2);
    QPushButton *pingAll = f->button(u"pingAllButton"_s);
    bool updated = false;
    bool enabledOnServers = true;
    bool enabledOnRecent = false;
    f->onStart = [&] {
        if (updated || f->starts() != 2)
            return;
        updated = true;
        f->tabs()->setCurrentIndex(0);
        enabledOnServers = pingAll->isEnabled();
        f->tabs()->setCurrentIndex(2);
        enabledOnRecent = pingAll->isEnabled();
        f->tabs()->setCurrentIndex(0);
        // The update's end, as the list it loaded is shown.
        emit f->window->updater().finished();
    };
    pingAll->click();

    QVERIFY(updated);
    QVERIFY(!enabledOnServers);
    QVERIFY(enabledOnRecent);
    QCOMPARE(f->starts(), 5 + 12);
    checkOwnTimes(12);
    QVERIFY(pingAll->isEnabled());
    QVERIFY(!f->window->pingAllRun().isActive());
}

void TestPingAllGuards::busyPointerLastsWhileEitherRuns()
{
    // Ping All pressed while row 1's probe waits: the pointer stays busy
    // until both are over.
    f->load(12);
    f->script.delayYields = 2;
    bool pressed = false;
    bool busyThroughout = true;
    bool runSeen = false;
    const auto base = f->test.pump.onYield;
    f->test.pump.onYield = [&] {
        if (!pressed && f->record(1).pingtext == "***") {
            pressed = true;
            QTimer::singleShot(0, f->button(u"pingAllButton"_s), &QPushButton::click);
        }
        if (pressed) {
            busyThroughout = busyThroughout && f->window->cursor().shape() == Qt::BusyCursor;
            runSeen = runSeen || f->window->pingAllRun().isActive();
        }
        base();
    };
    f->button(u"listFrame/pingButton"_s, 1)->click();
    QVERIFY(runSeen);
    QVERIFY(busyThroughout);
    QCOMPARE(f->starts(), 1 + 12);
    QCOMPARE(f->test.processes.started[0].args.last(), u"127.0.0.2"_s);
    checkOwnTimes(12);
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);
}

void TestPingAllGuards::rowPingsFollowTheRunAcrossResizes_data()
{
    // Window heights: 4965 shows five rows, 6315 eight.
    QTest::addColumn<int>("loadHeight");
    QTest::addColumn<int>("runHeight");    // when the run starts
    QTest::addColumn<int>("duringHeight"); // set during the run
    QTest::newRow("grow: new rows") << 4965 << 4965 << 6315;
    QTest::newRow("grow into rows made earlier") << 6315 << 4965 << 6315;
    QTest::newRow("shrink") << 6315 << 6315 << 4965;
}

void TestPingAllGuards::rowPingsFollowTheRunAcrossResizes()
{
    QFETCH(int, loadHeight);
    QFETCH(int, runHeight);
    QFETCH(int, duringHeight);
    f->load(20, loadHeight);
    f->window->setWindowHeight(runHeight);
    int rowsDuring = 0;
    bool disabledDuring = true;
    f->onStart = [&] {
        if (f->starts() != 2)
            return;
        f->window->setWindowHeight(duringHeight);
        rowsDuring = f->visibleRows();
        for (int i = 0; i < rowsDuring; ++i)
            disabledDuring =
                disabledDuring && !f->button(u"listFrame/pingButton"_s, i)->isEnabled();
    };
    f->button(u"pingAllButton"_s)->click();
    QCOMPARE(rowsDuring, duringHeight == 6315 ? 8 : 5);
    QVERIFY(disabledDuring);
    QCOMPARE(f->starts(), 20);

    // Every row a user can see after the run is usable.
    f->window->setWindowHeight(6315);
    QCOMPARE(f->visibleRows(), 8);
    QCOMPARE(f->rowsMade(), 8);
    for (int i = 0; i < 8; ++i) {
        QVERIFY(f->button(u"listFrame/pingButton"_s, i)->isEnabled());
        QVERIFY(f->button(u"listFrame/connectButton"_s, i)->isEnabled());
    }
}

void TestPingAllGuards::closingStopsTheRunAtOnce()
{
    // The window is closed while server 2's probe waits: its script is
    // killed, nothing more is probed or sorted, no message shows.
    f->load(20);
    f->checkBox(u"sortAfterPingAllCheck"_s)->setChecked(true);
    f->checkBox(u"sortByMapCheck"_s)->setChecked(true);
    f->script.delayYields = 5;
    bool killed = false;
    int yieldsAtClose = -1;
    f->onStart = [&] {
        if (f->starts() != 3)
            return;
        FakeChild *child = f->test.processes.started[2].fake;
        QVERIFY(child && child->isRunning());
        // A fake child ends only when killed.
        QObject::connect(child, &ChildProcess::finished, [&] { killed = true; });
        yieldsAtClose = f->test.pump.yields;
        f->window->close();
    };
    f->button(u"pingAllButton"_s)->click();
    QVERIFY(killed);
    QCOMPARE(f->test.pump.yields, yieldsAtClose);
    QCOMPARE(f->starts(), 3);
    QVERIFY(!f->window->pingAllRun().isActive());
    QVERIFY(!f->window->probe().isProbing());
    QVERIFY(f->test.dialogs.shown.isEmpty());
    checkOwnTimes(2);
    for (int i = 0; i < f->serverCount(); ++i)
        QCOMPARE(f->record(i).address, loopbackAddress(i));
    for (int i = 3; i < f->serverCount(); ++i)
        QCOMPARE(f->record(i).pingtext, QByteArray());
}

void TestPingAllGuards::lateAnswerOfARealScriptMissesTheNextServer()
{
    // Real scripts: server 1 answers at once, then stays and answers again
    // once the test says "go", which it does when server 2's probe starts;
    // server 2 answers a moment after "go". The first script is killed
    // when its probe ends, so its late answer never reaches server 2.
    f->load(2);
    f->test.pump.realTimeDivisor = 5;
    f->test.processes.runForReal = true;
    writeScript(f->dir,
                "answer() {\n"
                "  printf 'Reply from %s: bytes=32 time=%s TTL=64\\n' \"$1\" \"$2\" > part.$$\n"
                "  mv part.$$ qping.tmp\n"
                "}\n"
                "wait_go() {\n" // five seconds at most
                "  i=0\n"
                "  while [ ! -e go ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i + 1)); done\n"
                "}\n"
                "if [ \"$1\" = 127.0.0.1 ]; then\n"
                "  answer \"$1\" 101ms; wait_go; echo late > late; answer \"$1\" 999ms\n"
                "else\n"
                "  wait_go; sleep 0.2; answer \"$1\" 202ms\n"
                "fi\n");
    f->test.pump.onYield = [&] {
        if (f->starts() >= 2 && !f->dir.exists(u"go"_s))
            f->dir.write(u"go"_s, QByteArray());
    };
    f->button(u"pingAllButton"_s)->click();
    QCOMPARE(f->starts(), 2);
    QCOMPARE(f->record(0).pingtext, QByteArray("101ms"));
    QCOMPARE(f->record(1).pingtext, QByteArray("202ms"));
    QVERIFY(!f->dir.exists(u"late"_s));
    QVERIFY(!f->dir.exists(u"qping.tmp"_s));
}

QTEST_MAIN(TestPingAllGuards)
#include "test_pingall_guards.moc"
