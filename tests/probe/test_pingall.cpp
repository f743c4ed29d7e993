// Ping All with its abort, and the sort as the window runs it.
#include "windowfixture.h"
#include "widgets/statusbar.h"
#include "widgets/tabcontrol.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Where a control lies among its siblings: higher is nearer the front.
qsizetype stackPlace(const QWidget *w)
{
    return w->parent()->children().indexOf(w);
}

// What the window shows while a run is under way.
struct RunState
{
    bool pingsDisabled = true;
    bool topButtonsDisabled = false;
    bool progressShown = false;
    bool abortInFront = false;
    bool busy = false;
    qint16 active = 0;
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
    void oneRowMovesOnByOne();
    void fewServersNeverScroll();
    void noServersPutsEverythingBackAtOnce();
    void abortStopsAfterTheProbeUnderWay_data();
    void abortStopsAfterTheProbeUnderWay();
    void newRunAfterAnAbortStartsAgain();
    void settingsTabMakesTheFullRun();
    void recentTabPingsTheFiveEntries();
    void rowsAddedDuringTheRunFollowRowZero();
    void sortShowsTheTopOfTheSortedList();
    void sortWithNothingToDo_data();
    void sortWithNothingToDo();

private:
    void load(int n, int height = 4965);
    // The scroll offset at each start of the script, in order.
    QList<int> offsetsAtStarts;
    std::function<void()> onStart;

    WindowFixture *f = nullptr;
    FakeScript *script = nullptr;
};

void TestPingAll::init()
{
    f = new WindowFixture;
    script = new FakeScript(f->test, f->dir);
    // Server 127.0.0.n answers in n ms.
    script->answer = [](int, const QStringList &args) {
        return replyOutput(args.last().section(u'.', 3).toLatin1() + "ms");
    };
    offsetsAtStarts.clear();
    onStart = nullptr;
    f->test.pump.onYield = [this] {
        while (offsetsAtStarts.size() < f->test.processes.started.size()) {
            offsetsAtStarts.append(f->window->scrollOffset());
            if (onStart)
                onStart();
        }
        script->onYield();
    };
}

void TestPingAll::cleanup()
{
    delete script;
    delete f;
}

void TestPingAll::load(int n, int height)
{
    f->load(n, height);
}

void TestPingAll::runProbesEveryServerAndPutsTheControlsBack()
{
    load(12);
    Quake &w = *f->window;
    w.sortquest->setChecked(false);
    w.setStatusText(u"a hint"_s);
    RunState during;
    QList<int> progress;
    onStart = [&] {
        for (int i = 0; i < w.VisibleRows; ++i)
            during.pingsDisabled = during.pingsDisabled && !w.rows[i].ping->isEnabled();
        during.topButtonsDisabled = !w.quakestart->isEnabled() && !w.serverget->isEnabled() &&
                                    !w.sort_button->isEnabled() && !w.maintab->tabsEnabled() &&
                                    w.scroller->isEnabled() && w.rows[0].connect->isEnabled();
        during.progressShown = !w.pingprogress->isHidden() && w.sbar->isHidden();
        during.abortInFront = stackPlace(w.abortbutton) > stackPlace(w.pingall);
        during.busy = w.cursor().shape() == Qt::BusyCursor;
        during.active = w.PingAllActive;
        during.abortCaption = w.abortbutton->text();
        progress.append(w.pingprogress->value());
    };
    w.pingall->click();

    QCOMPARE(f->test.processes.started.size(), 12);
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(f->test.processes.started[i].args.last(), QString::fromLatin1(loopbackAddress(i)));
        QCOMPARE(f->record(i).pingtext, QByteArray::number(i + 1) + "ms");
    }
    QVERIFY(during.pingsDisabled);
    QVERIFY(during.topButtonsDisabled);
    QVERIFY(during.progressShown);
    QVERIFY(during.abortInFront);
    QVERIFY(during.busy);
    QCOMPARE(during.active, qint16(1));
    QCOMPARE(during.abortCaption, u"ABORT"_s);
    QCOMPARE(progress, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    QCOMPARE(w.pingprogress->maximum(), 11);

    for (int i = 0; i < w.VisibleRows; ++i) {
        QVERIFY(w.rows[i].ping->isEnabled());
        QVERIFY(w.rows[i].connect->isEnabled());
    }
    QVERIFY(w.quakestart->isEnabled() && w.serverget->isEnabled() && w.sort_button->isEnabled());
    QVERIFY(w.maintab->tabsEnabled());
    QVERIFY(w.pingprogress->isHidden());
    QVERIFY(!w.sbar->isHidden());
    QVERIFY(stackPlace(w.abortbutton) < stackPlace(w.pingall));
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(w.PingAllActive, qint16(0));
    QCOMPARE(w.statusText(), QString());
    QCOMPARE(w.scrollOffset(), 7); // the end of the list, as the run left it
}

void TestPingAll::fiveRowsPageAlong()
{
    load(30);
    Quake &w = *f->window;
    w.sortquest->setChecked(false);
    QCOMPARE(w.VisibleRows, qint16(5));
    QCOMPARE(w.scroller->maximum(), 25);
    w.pingall_Click();
    QList<int> distinct;
    for (int offset : offsetsAtStarts)
        if (distinct.isEmpty() || distinct.last() != offset)
            distinct.append(offset);
    QCOMPARE(distinct, QList<int>({0, 4, 8, 12, 16, 20, 25}));
    QCOMPARE(offsetsAtStarts.indexOf(4), 5); // paged after record 4 was probed
    QCOMPARE(w.scrollOffset(), 25);
}

void TestPingAll::oneRowMovesOnByOne()
{
    load(10);
    Quake &w = *f->window;
    w.sortquest->setChecked(false);
    // A window that shows a single row of a long list.
    w.VisibleRows = 1;
    w.scroller->setMaximum(9);
    w.pingall_Click();
    QCOMPARE(offsetsAtStarts, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(w.scrollOffset(), 9);
}

void TestPingAll::fewServersNeverScroll()
{
    load(4);
    Quake &w = *f->window;
    w.sortquest->setChecked(false);
    QCOMPARE(w.VisibleRows, qint16(4));
    QSignalSpy moved(w.scroller, &QScrollBar::valueChanged);
    w.pingall_Click();
    QCOMPARE(f->test.processes.started.size(), 4);
    QCOMPARE(offsetsAtStarts, QList<int>({0, 0, 0, 0}));
    QCOMPARE(moved.size(), 0);
}

void TestPingAll::noServersPutsEverythingBackAtOnce()
{
    load(0);
    Quake &w = *f->window;
    w.setStatusText(u"a hint"_s);
    w.pingall_Click();
    QVERIFY(f->test.processes.started.isEmpty());
    QVERIFY(w.pingprogress->isHidden());
    QVERIFY(!w.sbar->isHidden());
    QVERIFY(w.quakestart->isEnabled() && w.serverget->isEnabled() && w.sort_button->isEnabled());
    QVERIFY(w.maintab->tabsEnabled());
    QVERIFY(stackPlace(w.abortbutton) < stackPlace(w.pingall));
    QCOMPARE(w.PingAllActive, qint16(0));
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(w.statusText(), QString());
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
    load(20);
    Quake &w = *f->window;
    w.sortquest->setChecked(sortAfter);
    w.sortbymap->setChecked(true);
    w.sortbyspeed->setChecked(true);
    // ABORT pressed while record 3 is being probed.
    onStart = [&] {
        if (f->test.processes.started.size() == 4)
            w.abortbutton->click();
    };
    w.pingall_Click();

    QCOMPARE(f->test.processes.started.size(), 4);
    QCOMPARE(w.abortbutton->text(), u"Wait"_s);
    QCOMPARE(w.AbortRequested, qint16(1));
    QCOMPARE(w.PingAllActive, qint16(0));
    QVERIFY(w.pingprogress->isHidden());
    QVERIFY(w.sort_button->isEnabled() && w.maintab->tabsEnabled());
    QVERIFY(stackPlace(w.abortbutton) < stackPlace(w.pingall));

    QByteArrayList probed;
    for (int i = 0; i < w.ServerCount(); ++i)
        if (!f->record(i).pingtext.isEmpty())
            probed.append(f->record(i).address);
    std::sort(probed.begin(), probed.end());
    QCOMPARE(probed, QByteArrayList({"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"}));
    if (sortAfter) {
        // By map, then the measured servers first within their map.
        QCOMPARE(f->record(0).map, QByteArray("dm0"));
        QCOMPARE(f->record(0).address, QByteArray("127.0.0.1"));
        QCOMPARE(f->record(1).address, QByteArray("127.0.0.8"));
        QCOMPARE(f->record(3).map, QByteArray("dm1"));
        QCOMPARE(f->record(3).address, QByteArray("127.0.0.2"));
    } else {
        for (int i = 0; i < w.ServerCount(); ++i)
            QCOMPARE(f->record(i).address, loopbackAddress(i));
    }
    QCOMPARE(w.scrollOffset(), 0);
}

void TestPingAll::newRunAfterAnAbortStartsAgain()
{
    load(8);
    Quake &w = *f->window;
    w.sortquest->setChecked(false);
    onStart = [&] {
        if (f->test.processes.started.size() == 2)
            w.abortbutton_Click();
    };
    w.pingall_Click();
    QCOMPARE(f->test.processes.started.size(), 2);

    QString captionDuringSecondRun;
    onStart = [&] { captionDuringSecondRun = w.abortbutton->text(); };
    w.pingall_Click();
    QCOMPARE(captionDuringSecondRun, u"ABORT"_s);
    QCOMPARE(f->test.processes.started.size(), 2 + 8);
    QCOMPARE(f->test.processes.started[2].args.last(), u"127.0.0.1"_s);
    QCOMPARE(w.AbortRequested, qint16(0));
}

void TestPingAll::settingsTabMakesTheFullRun()
{
    load(6);
    Quake &w = *f->window;
    w.maintab->setCurrentIndex(3);
    w.setStatusText(u"a hint"_s);
    w.pingall_Click();
    QCOMPARE(f->test.processes.started.size(), 6);
    QCOMPARE(w.statusText(), QString());
}

void TestPingAll::recentTabPingsTheFiveEntries()
{
    load(6);
    Quake &w = *f->window;
    w.RecentList = {QString::fromLatin1(loopbackAddress(4)), QString::fromLatin1(loopbackAddress(0)),
                    QString::fromLatin1(loopbackAddress(5)), QString::fromLatin1(loopbackAddress(2)),
                    QString::fromLatin1(loopbackAddress(1))};
    w.maintab->setCurrentIndex(2);
    w.setStatusText(u"a hint"_s);
    bool quiet = true;
    onStart = [&] {
        quiet = quiet && w.pingprogress->isHidden() && w.maintab->tabsEnabled()
                && w.PingAllActive == 0;
        w.setStatusText(u"hint during the ping"_s);
    };
    w.pingall_Click();
    QStringList pinged;
    for (const RecordingLauncher::Started &s : f->test.processes.started)
        pinged << s.args.value(1);
    QCOMPARE(pinged, w.RecentList);
    QVERIFY(quiet);
    QCOMPARE(w.statusText(), QString());
}

void TestPingAll::rowsAddedDuringTheRunFollowRowZero()
{
    // The window grows during the run: its new rows come disabled like
    // row 0, and all rows of the new layout are enabled at the end.
    load(20);
    Quake &w = *f->window;
    w.sortquest->setChecked(false);
    int grownRows = 0;
    bool newRowsDisabled = true;
    onStart = [&] {
        if (f->test.processes.started.size() == 2) {
            w.setWindowHeight(6315);
            grownRows = w.VisibleRows;
            for (int i = 5; i < grownRows; ++i)
                newRowsDisabled = newRowsDisabled && !w.rows[i].ping->isEnabled();
        }
    };
    w.pingall_Click();
    QCOMPARE(grownRows, 8);
    QVERIFY(newRowsDisabled);
    for (int i = 0; i < 8; ++i)
        QVERIFY(w.rows[i].ping->isEnabled());
}

void TestPingAll::sortShowsTheTopOfTheSortedList()
{
    load(20);
    Quake &w = *f->window;
    for (int i = 0; i < 20; ++i)
        f->record(i).pingtext = QByteArray::number(100 - i) + "ms";
    w.sortbymap->setChecked(true);
    w.sortbyspeed->setChecked(true);
    w.setScrollOffset(7);
    QString captionDuring;
    f->test.pump.onYield = [&] { captionDuring = w.sort_button->text(); };
    w.sort_button->click();
    QCOMPARE(captionDuring, u"Sorting"_s);
    QCOMPARE(w.sort_button->text(), u"Sort"_s);
    QCOMPARE(w.scrollOffset(), 0);
    // dm0 holds servers 0, 7 and 14; the fastest of them is 14.
    QCOMPARE(f->record(0).name, QByteArray("Server 14"));
    QCOMPARE(f->record(2).name, QByteArray("Server 0"));
    QCOMPARE(w.rows[0].connect->text(), u"Server 14"_s);
    QCOMPARE(w.rows[0].pingtime->text(), u"86ms"_s);
    QCOMPARE(*w.table.at(20), ServerRecord());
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
    load(servers);
    Quake &w = *f->window;
    w.sortbymap->setChecked(boxes);
    w.sortbyspeed->setChecked(boxes);
    f->record(0).pingtext = "5ms";
    const QVector<ServerRecord> before = w.table.records();
    if (servers > 0)
        w.setScrollOffset(3);
    w.SortServers();
    QCOMPARE(w.table.records(), before);
    QCOMPARE(w.scrollOffset(), 0);
    QCOMPARE(w.sort_button->text(), u"Sort"_s);
}

QTEST_MAIN(TestPingAll)
#include "test_pingall.moc"
