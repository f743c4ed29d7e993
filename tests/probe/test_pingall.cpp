// Ping All with its abort, and the sort as the window runs it.
#include "pingallfixture.h"
#include "probe/pingallrun.h"
#include "widgets/statusbar.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Where a control lies among its siblings: higher is nearer the front.
qsizetype stackPlace(const QWidget *w)
{
    // QWidget::raise() moves a widget to the end of its parent's child list. Two places can be
    // compared only for widgets with the same parent.
    return w->parent()->children().indexOf(w);
}

// What the window shows while a run is under way.
struct RunState
{
    // Starts true because every row at every start is ANDed into it: one enabled Ping button turns
    // it false for good. The flags below start false and are set anew at each start, so a hook
    // that never ran fails the test.
    bool pingsDisabled = true;
    bool othersDisabled = false;
    bool progressShown = false;
    bool abortInFront = false;
    bool busy = false;
    bool active = false;
    QString abortCaption;
};
} // namespace

class TestPingAll : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void runProbesEveryServerAndPutsTheControlsBack();
    void fiveRowsPageAlong();
    void fewServersNeverScroll();
    void noServersPutsEverythingBackAtOnce();
    void abortStopsAfterTheProbeUnderWay_data();
    void abortStopsAfterTheProbeUnderWay();
    void newRunAfterAnAbortStartsAgain();
    void settingsTabMakesTheFullRun();
    void recentTabPingsTheFiveEntries();
    void liveRecordsWithoutAPortStillMoveTheBar();
    void sortShowsTheTopOfTheSortedList();
    void sortWithNothingToDo_data();
    void sortWithNothingToDo();

private:
    // The controls the run disables or hides are back as before it.
    void checkControlsBack();
    void setSort(bool byMap, bool bySpeed);

    // Optional, so that each test and each data row gets a window of its own, with no list, scroll
    // offset or run left over from the one before.
    std::optional<PingAllFixture> f;
};

void TestPingAll::init()
{
    f.emplace();
}

void TestPingAll::cleanup()
{
    f.reset();
}

void TestPingAll::setSort(bool byMap, bool bySpeed)
{
    f->checkBox(u"sortByMapCheck"_s)->setChecked(byMap);
    f->checkBox(u"sortByPingCheck"_s)->setChecked(bySpeed);
}

// A QVERIFY that fails in here leaves only this helper: the test counts as failed, but the
// caller's remaining lines still run.
void TestPingAll::checkControlsBack()
{
    for (int i = 0; i < f->visibleRows(); ++i) {
        QVERIFY(f->button(u"listFrame/pingButton"_s, i)->isEnabled());
        QVERIFY(f->button(u"listFrame/connectButton"_s, i)->isEnabled());
    }
    QVERIFY(f->button(u"startGameButton"_s)->isEnabled());
    QVERIFY(f->button(u"updateButton"_s)->isEnabled());
    QVERIFY(f->button(u"sortButton"_s)->isEnabled());
    QVERIFY(f->tabs()->tabsEnabled());
    QVERIFY(f->control<QProgressBar>(u"pingAllProgress"_s)->isHidden());
    QVERIFY(!f->control<StatusBar>(u"statusBar"_s)->isHidden());
    QVERIFY(stackPlace(f->button(u"abortButton"_s)) < stackPlace(f->button(u"pingAllButton"_s)));
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!f->window->pingAllRun().isActive());
}

void TestPingAll::runProbesEveryServerAndPutsTheControlsBack()
{
    f->load(12);
    MainWindow &w = *f->window;
    w.setStatusText(u"a hint"_s);
    const auto *progressBar = f->control<QProgressBar>(u"pingAllProgress"_s);
    RunState during;
    QList<int> progress;
    // Called at each start of the script, from inside the click() below, which returns once the
    // run is over.
    f->onStart = [&] {
        for (int i = 0; i < f->visibleRows(); ++i)
            during.pingsDisabled =
                during.pingsDisabled && !f->button(u"listFrame/pingButton"_s, i)->isEnabled();
        // The scroll bar and the Connect button stay usable during a run, so these two are
        // expected to be enabled.
        during.othersDisabled = !f->button(u"startGameButton"_s)->isEnabled() &&
                                !f->button(u"updateButton"_s)->isEnabled() &&
                                !f->button(u"sortButton"_s)->isEnabled() &&
                                !f->tabs()->tabsEnabled() && f->listScrollBar()->isEnabled() &&
                                f->button(u"listFrame/connectButton"_s, 0)->isEnabled();
        during.progressShown =
            !progressBar->isHidden() && f->control<StatusBar>(u"statusBar"_s)->isHidden();
        during.abortInFront =
            stackPlace(f->button(u"abortButton"_s)) > stackPlace(f->button(u"pingAllButton"_s));
        during.busy = w.cursor().shape() == Qt::BusyCursor;
        during.active = w.pingAllRun().isActive();
        during.abortCaption = f->button(u"abortButton"_s)->text();
        progress.append(progressBar->value());
    };
    f->button(u"pingAllButton"_s)->click();

    QCOMPARE(f->starts(), 12);
    for (int i = 0; i < 12; ++i) {
        // Server i has the address 127.0.0.(i + 1) and the script answers with its last part, so
        // record 0 reads 1ms and record 11 reads 12ms.
        QCOMPARE(f->test.processes.started[i].args.last(), QString::fromLatin1(loopbackAddress(i)));
        QCOMPARE(f->record(i).pingtext, QByteArray::number(i + 1) + "ms");
    }
    QVERIFY(during.pingsDisabled);
    QVERIFY(during.othersDisabled);
    QVERIFY(during.progressShown);
    QVERIFY(during.abortInFront);
    QVERIFY(during.busy);
    QVERIFY(during.active);
    QCOMPARE(during.abortCaption, u"ABORT"_s);
    // At each start the bar shows how many probes came before it. The last of 12 starts at 11,
    // which is also the maximum.
    QCOMPARE(progress, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    QCOMPARE(progressBar->maximum(), 11);

    checkControlsBack();
    // The hint is cleared by the run, not put back after it.
    QCOMPARE(w.statusText(), QString());
    QCOMPARE(f->scrollOffset(), 7); // the end of the list, as the run left it
}

void TestPingAll::fiveRowsPageAlong()
{
    f->load(30);
    QCOMPARE(f->visibleRows(), 5);
    QCOMPARE(f->listScrollBar()->maximum(), 25);
    f->button(u"pingAllButton"_s)->click();
    // Repeats of one offset are folded, but an offset returned to later would be listed again, so
    // a jump back would show.
    QList<int> distinct;
    for (int offset : std::as_const(f->offsetsAtStarts))
        if (distinct.isEmpty() || distinct.last() != offset)
            distinct.append(offset);
    // A page moves on by 4 of the 5 rows, so the bottom row of one page is the top row of the
    // next. The last step goes from 20 straight to the maximum, 30 - 5 = 25.
    QCOMPARE(distinct, QList<int>({0, 4, 8, 12, 16, 20, 25}));
    QCOMPARE(f->offsetsAtStarts.indexOf(4), 5); // paged after record 4 was probed
    QCOMPARE(f->scrollOffset(), 25);
}

void TestPingAll::fewServersNeverScroll()
{
    f->load(4);
    QCOMPARE(f->visibleRows(), 4);
    // Spied on only after load(), so that changes made while loading do not count.
    QSignalSpy moved(f->listScrollBar(), &QScrollBar::valueChanged);
    f->button(u"pingAllButton"_s)->click();
    QCOMPARE(f->starts(), 4);
    QCOMPARE(f->offsetsAtStarts, QList<int>({0, 0, 0, 0}));
    QCOMPARE(moved.size(), 0);
}

void TestPingAll::noServersPutsEverythingBackAtOnce()
{
    // With no probe to end the run, the controls have to be put back by the click itself.
    f->load(0);
    f->window->setStatusText(u"a hint"_s);
    f->button(u"pingAllButton"_s)->click();
    QCOMPARE(f->starts(), 0);
    checkControlsBack();
    QCOMPARE(f->window->statusText(), QString());
}

void TestPingAll::abortStopsAfterTheProbeUnderWay_data()
{
    QTest::addColumn<bool>("sortAfter");
    QTest::newRow("sort after Ping All") << true;
    QTest::newRow("no sort") << false;
}

void TestPingAll::abortStopsAfterTheProbeUnderWay()
{
    QFETCH(bool, sortAfter);
    f->load(20);
    // Has to follow load(), which unticks this box.
    f->checkBox(u"sortAfterPingAllCheck"_s)->setChecked(sortAfter);
    // Both keys are on in either row, so without the sort it is only the box above that keeps the
    // list in its order.
    setSort(true, true);
    // ABORT pressed while record 3 is being probed.
    f->onStart = [&] {
        // The fourth start is record 3. Its probe still finishes and its answer is kept; no fifth
        // one starts.
        if (f->starts() == 4)
            f->button(u"abortButton"_s)->click();
    };
    f->button(u"pingAllButton"_s)->click();

    QCOMPARE(f->starts(), 4);
    // The caption and the abort request outlast the run; the next run resets them.
    QCOMPARE(f->button(u"abortButton"_s)->text(), u"Wait"_s);
    QVERIFY(f->window->pingAllRun().abortRequested());
    checkControlsBack();

    // Collected by address, since the sort may have moved the records, and then ordered so that
    // both data rows expect the same list.
    QByteArrayList probed;
    for (int i = 0; i < f->serverCount(); ++i)
        if (!f->record(i).pingtext.isEmpty())
            probed.append(f->record(i).address);
    std::sort(probed.begin(), probed.end());
    QCOMPARE(probed, QByteArrayList({"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"}));
    if (sortAfter) {
        // By map, then the measured servers first within their map.
        QCOMPARE(f->record(0).map, QByteArray("dm0"));
        // Server 0 is measured and leads dm0; servers 7 and 14 are not and follow in their old
        // order. Record 3 is then the first of dm1: server 1, measured, with an address ending in
        // 2.
        QCOMPARE(f->record(0).address, QByteArray("127.0.0.1"));
        QCOMPARE(f->record(1).address, QByteArray("127.0.0.8"));
        QCOMPARE(f->record(3).map, QByteArray("dm1"));
        QCOMPARE(f->record(3).address, QByteArray("127.0.0.2"));
    } else {
        for (int i = 0; i < f->serverCount(); ++i)
            QCOMPARE(f->record(i).address, loopbackAddress(i));
    }
    // Four probes are too few for the first page turn, and a sort shows the list from its top as
    // well.
    QCOMPARE(f->scrollOffset(), 0);
}

void TestPingAll::newRunAfterAnAbortStartsAgain()
{
    f->load(8);
    f->onStart = [&] {
        if (f->starts() == 2)
            f->button(u"abortButton"_s)->click();
    };
    f->button(u"pingAllButton"_s)->click();
    QCOMPARE(f->starts(), 2);

    QString captionDuringSecondRun;
    f->onStart = [&] { captionDuringSecondRun = f->button(u"abortButton"_s)->text(); };
    f->button(u"pingAllButton"_s)->click();
    QCOMPARE(captionDuringSecondRun, u"ABORT"_s);
    // 2 starts of the aborted run plus a full 8: the new run begins at the first server again
    // instead of going on from record 2.
    QCOMPARE(f->starts(), 2 + 8);
    QCOMPARE(f->test.processes.started[2].args.last(), u"127.0.0.1"_s);
    QVERIFY(!f->window->pingAllRun().abortRequested());
}

void TestPingAll::settingsTabMakesTheFullRun()
{
    f->load(6);
    // On tab 2 Ping All pings the recent entries; on tab 3 it takes the whole list.
    f->tabs()->setCurrentIndex(3);
    f->window->setStatusText(u"a hint"_s);
    f->button(u"pingAllButton"_s)->click();
    QCOMPARE(f->starts(), 6);
    QCOMPARE(f->window->statusText(), QString());
}

// A live Ping All asks nothing of a record whose address is not ip:port:
// it ends as "Error" and counts as probed, so the bar still fills up.
void TestPingAll::liveRecordsWithoutAPortStillMoveTheBar()
{
    // Three ways to miss ip:port: no port, port 0, and plain words.
    f->dir.write(u"slist.txt"_s, "127.0.0.1,Loc,No port,dm1,1,8\r\n"
                                 "127.0.0.2:0,Loc,Port 0,dm2,1,8\r\n"
                                 "not an address,Loc,Words,dm3,1,8\r\n");
    f->window->setWindowHeight(4965);
    f->window->updater().loadServerList();
    QCOMPARE(f->serverCount(), 3);
    auto *bar = f->control<QProgressBar>(u"pingAllProgress"_s);
    PingAllRun &run = f->window->pingAllRun();
    run.setAtOnce(true);
    run.setLive(true);

    QVERIFY(run.run());

    for (int i = 0; i < 3; ++i)
        QCOMPARE(f->record(i).pingtext, QByteArray("Error"));
    // A live run's bar goes up to the number of servers, here 3, while a run of the script ends at
    // one less.
    QCOMPARE(bar->maximum(), 3);
    QCOMPARE(bar->value(), 3);
    // The live run does not start the script for these records.
    QCOMPARE(f->starts(), 0);
}

void TestPingAll::recentTabPingsTheFiveEntries()
{
    f->load(6);
    MainWindow &w = *f->window;
    // The entries go in from the last index to the first, 1, 2, 5, 0 and then 4, so server 4 is on
    // top and pinged first.
    const QStringList recent = f->setRecent({4, 0, 5, 2, 1});
    f->tabs()->setCurrentIndex(2);
    w.setStatusText(u"a hint"_s);
    bool quiet = true;
    // Pinging the recent entries does not count as a run: no progress bar, tabs free, nothing
    // active. One start that sees otherwise leaves quiet false.
    f->onStart = [&] {
        quiet = quiet && f->control<QProgressBar>(u"pingAllProgress"_s)->isHidden() &&
                f->tabs()->tabsEnabled() && !w.pingAllRun().isActive();
        // Set midway, so the check at the end shows that the text is cleared after the pings and
        // not just before them.
        w.setStatusText(u"hint during the ping"_s);
    };
    f->button(u"pingAllButton"_s)->click();
    QStringList pinged;
    // value(1) gives an empty string when the argument is missing, so a short argument list fails
    // the comparison below instead of asserting.
    for (const RecordingLauncher::Started &s : std::as_const(f->test.processes.started))
        pinged << s.args.value(1);
    QCOMPARE(pinged, recent);
    // The answer for a recent entry also reaches the server's record in the main list: server 4 is
    // 127.0.0.5.
    QCOMPARE(f->record(4).pingtext, QByteArray("5ms"));
    QVERIFY(quiet);
    QCOMPARE(w.statusText(), QString());
}

void TestPingAll::sortShowsTheTopOfTheSortedList()
{
    f->load(20);
    // Server i answers in 100 - i ms.
    f->script.answer = [](int, const QStringList &args) {
        // The address ends in i + 1: server 14 ends in 15 and answers in 101 - 15 = 86 ms.
        return replyOutput(QByteArray::number(101 - args.last().section(u'.', 3).toInt()) + "ms");
    };
    f->button(u"pingAllButton"_s)->click();
    QCOMPARE(f->record(14).pingtext, QByteArray("86ms"));
    setSort(true, true);
    // Moved off the top first, or the return to offset 0 would not show.
    f->listScrollBar()->setValue(7);
    QString captionDuring;
    // Takes the place of the fixture's own hook, which is no longer needed as the sort runs no
    // script. The caption can be caught only while the sort yields.
    f->test.pump.onYield = [&] { captionDuring = f->button(u"sortButton"_s)->text(); };
    f->button(u"sortButton"_s)->click();
    QCOMPARE(captionDuring, u"Sorting"_s);
    QCOMPARE(f->button(u"sortButton"_s)->text(), u"Sort"_s);
    QCOMPARE(f->scrollOffset(), 0);
    // dm0 holds servers 0, 7 and 14; the fastest of them is 14.
    QCOMPARE(f->record(0).name, QByteArray("Server 14"));
    // Within dm0 the order is server 14 with 86 ms, 7 with 93 and 0 with 100.
    QCOMPARE(f->record(2).name, QByteArray("Server 0"));
    QCOMPARE(f->button(u"listFrame/connectButton"_s, 0)->text(), u"Server 14"_s);
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 0)->text(), u"86ms"_s);
    // The entry just past the 20 records must still be blank: the sort may move only records in
    // use.
    QCOMPARE(*f->window->table().at(20), ServerRecord());
}

void TestPingAll::sortWithNothingToDo_data()
{
    QTest::addColumn<int>("servers");
    QTest::addColumn<bool>("boxes");
    QTest::newRow("both boxes unticked") << 20 << false;
    QTest::newRow("no servers") << 0 << true;
}

void TestPingAll::sortWithNothingToDo()
{
    QFETCH(int, servers);
    QFETCH(bool, boxes);
    f->load(servers);
    setSort(boxes, boxes);
    if (servers > 0) {
        f->button(u"listFrame/pingButton"_s, 0)->click();
        QCOMPARE(f->record(0).pingtext, QByteArray("1ms"));
        // Sort goes to the top even when it has nothing to sort; from offset 0 that could not be
        // seen.
        f->listScrollBar()->setValue(3);
    }
    // The 20 servers are loaded with their maps mixed, so a sort by map would bring server 7 up
    // behind server 0 and the snapshots would differ.
    const QList<ServerRecord> before = f->window->table().snapshot();
    f->button(u"sortButton"_s)->click();
    QCOMPARE(f->window->table().snapshot(), before);
    QCOMPARE(f->scrollOffset(), 0);
    QCOMPARE(f->button(u"sortButton"_s)->text(), u"Sort"_s);
}

QTEST_MAIN(TestPingAll)
#include "test_pingall.moc"
