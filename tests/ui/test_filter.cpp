// The Servers page under a list filter: what it shows, what its caption
// counts, what Ping All and Sort act on, and what is stored.
#include "../probe/pingallfixture.h"
#include "filter/listfilter.h"
#include "ui/filterwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Twelve servers; the even ones are empty.
QByteArray halfEmptyList()
{
    // Indexes 0, 2 .. 10 get no players, so hiding empty servers leaves 1, 3, 5, 7, 9 and 11: six
    // servers, the one at shown position k having index 2 * k + 1. The tests below count on that.
    return listOfServers(12, [](QVector<ServerRecord> &records) {
        for (int i = 0; i < records.size(); i += 2)
            records[i].users = "0";
    });
}

// The other fields keep their defaults, so this is the only condition until a test adds another,
// as with maxPing or mode.
ListFilter hideEmpty()
{
    ListFilter f;
    f.hideEmpty = true;
    return f;
}
} // namespace

// Each test builds its own fixture, so no filter, ping time or stored setting passes from one test
// to the next.
class TestFilter : public QObject
{
    Q_OBJECT
private slots:
    void offShowsTheWholeList();
    void showsOnlyMatchingServers();
    void pingAllAndSortActOnWhatIsShown();
    void nothingMatching();
    void windowControlsApplyAtOnce();
    void storedAfterTheOtherKeys();
};

namespace {
// Loads the half-empty list into f's window.
void load(PingAllFixture &f)
{
    // The list must be on disk before loadServerList() reads it. The window height gives five list
    // rows, which the row and scroll numbers in the tests depend on.
    f.dir.write(u"slist.txt"_s, halfEmptyList());
    f.window->setWindowHeight(4965);
    f.window->updater().loadServerList();
    // Without this, Ping All could sort the list when it ends, and the tests that find servers by
    // index would look at the wrong ones.
    f.checkBox(u"sortAfterPingAllCheck"_s)->setChecked(false);
}

QString caption(const WindowFixture &f)
{
    return f.control<QGroupBox>(u"listFrame"_s)->title();
}

// The row is a position on screen, not an index in the list: after scrolling or filtering, the
// same row shows another server.
QString shownAddress(const WindowFixture &f, int row)
{
    return f.label(u"listFrame/addressBox"_s, row)->text();
}
} // namespace

void TestFilter::offShowsTheWholeList()
{
    PingAllFixture f;
    load(f);
    // Taken before any filter is set, so the comparison shows that a default filter leaves the
    // caption without the "of" form.
    const QString before = caption(f);
    QVERIFY(before.startsWith(u"12: "_s));
    f.window->setListFilter(ListFilter{});
    QCOMPARE(caption(f), before);
    QCOMPARE(f.visibleRows(), 5);
    QCOMPARE(shownAddress(f, 0), QString::fromLatin1(loopbackAddress(0)));
    // Twelve servers less five rows leaves seven steps.
    QCOMPARE(f.listScrollBar()->maximum(), 7);
}

void TestFilter::showsOnlyMatchingServers()
{
    PingAllFixture f;
    load(f);
    const QByteArray listFile = f.dir.read(u"slist.txt"_s);
    f.window->setListFilter(hideEmpty());
    QVERIFY2(caption(f).startsWith(u"6 of 12: "_s), qPrintable(caption(f)));
    // Row 0 shows index 1 and row 4 shows index 9; the sixth match, index 11, does not fit until
    // the list is scrolled.
    for (int row = 0; row < 5; ++row)
        QCOMPARE(shownAddress(f, row), QString::fromLatin1(loopbackAddress(2 * row + 1)));
    // Rows are numbered among the shown servers: the second row holds index 3 but is numbered 2.
    QCOMPARE(f.label(u"listFrame/rowNumber"_s, 1)->text(), u"2"_s);
    // Paging covers the six shown servers: one step, and the last row is
    // the last shown server.
    QCOMPARE(f.listScrollBar()->maximum(), 1);
    f.listScrollBar()->setValue(1);
    QCOMPARE(shownAddress(f, 4), QString::fromLatin1(loopbackAddress(11)));
    // The row's menu and its Connect act on the server the row shows.
    QSignalSpy connects(&f.window->servers(), &ServersPage::connectRequested);
    f.window->servers().connectRow(0);
    // After one step of scrolling, row 0 is the second shown server, index 3. If no signal came,
    // value(0) gives an empty default, so the comparison fails instead of reading out of range.
    QCOMPARE(connects.value(0).value(0).toString(), QString::fromLatin1(loopbackAddress(3)));
    // Filtering changes only what is shown; the list on disk stays byte for byte the same.
    QCOMPARE(f.dir.read(u"slist.txt"_s), listFile);
}

void TestFilter::pingAllAndSortActOnWhatIsShown()
{
    PingAllFixture f;
    load(f);
    f.window->setListFilter(hideEmpty());
    QList<int> progress;
    // Samples the bar at each start, so the order of its steps can be checked as well as its end.
    f.onStart = [&] { progress.append(f.control<QProgressBar>(u"pingAllProgress"_s)->value()); };
    f.button(u"pingAllButton"_s)->click();
    QCOMPARE(f.starts(), 6);
    for (int k = 0; k < 6; ++k)
        QCOMPARE(f.test.processes.started[k].args.last(),
                 QString::fromLatin1(loopbackAddress(2 * k + 1)));
    // The bar counts positions among the shown servers from zero, so the sixth start is at 5,
    // which is also the maximum.
    QCOMPARE(progress, (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(f.control<QProgressBar>(u"pingAllProgress"_s)->maximum(), 5);
    QCOMPARE(f.record(0).pingtext, QByteArray());
    QCOMPARE(f.record(1).pingtext, QByteArray("2ms"));

    // Servers 127.0.0.n answer in n ms: a maximum ping of 6 ms keeps the
    // first three shown; the sort keeps the filter.
    ListFilter fast = hideEmpty();
    // Indexes 1, 3 and 5 answered in 2, 4 and 6 ms, so the limit itself still passes; index 7, at
    // 8 ms, drops out.
    fast.maxPing = 6;
    f.window->setListFilter(fast);
    QVERIFY2(caption(f).startsWith(u"3 of 12: "_s), qPrintable(caption(f)));
    // Read after Ping All, so the comparison at the end covers the sort alone.
    const QByteArray listFile = f.dir.read(u"slist.txt"_s);
    f.button(u"sortButton"_s)->click();
    QVERIFY2(caption(f).startsWith(u"3 of 12: "_s), qPrintable(caption(f)));
    QCOMPARE(shownAddress(f, 0), QString::fromLatin1(loopbackAddress(1)));
    QCOMPARE(shownAddress(f, 2), QString::fromLatin1(loopbackAddress(5)));
    QCOMPARE(f.dir.read(u"slist.txt"_s), listFile);
}

void TestFilter::nothingMatching()
{
    PingAllFixture f;
    load(f);
    ListFilter none;
    none.text = u"aerowalk"_s;
    f.window->setListFilter(none);
    QVERIFY2(caption(f).startsWith(u"0 of 12: "_s), qPrintable(caption(f)));
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
    // false if the window were not on screen.
    QVERIFY(f.button(u"listFrame/connectButton"_s, 0)->isHidden());
    f.button(u"pingAllButton"_s)->click();
    QCOMPARE(f.starts(), 0);
    // Rows hidden for want of a match must come back once the filter is off.
    f.window->setListFilter(ListFilter{});
    QVERIFY(!f.button(u"listFrame/connectButton"_s, 0)->isHidden());
    QCOMPARE(shownAddress(f, 0), QString::fromLatin1(loopbackAddress(0)));
}

void TestFilter::windowControlsApplyAtOnce()
{
    PingAllFixture f;
    load(f);
    f.button(u"filterButton"_s)->click();
    FilterWindow *w = f.window->filterWindow();
    QVERIFY(w && w->isVisible());
    w->findChild<QCheckBox *>(u"hideEmptyCheck"_s)->setChecked(true);
    QVERIFY2(caption(f).startsWith(u"6 of 12: "_s), qPrintable(caption(f)));
    // Server names are "Server <i>": "server 1" is in 1, 10 and 11, of
    // which 1 and 11 have players.
    QTest::keyClicks(w->findChild<QLineEdit *>(u"filterTextBox"_s), u"SERVER 1"_s);
    // Typing in capitals shows that case is ignored. The text narrows what the check box left
    // instead of replacing it: 10 has the text but is empty.
    QVERIFY2(caption(f).startsWith(u"2 of 12: "_s), qPrintable(caption(f)));
    // One click has to clear both the check box's condition and the text.
    w->findChild<QPushButton *>(u"showAllButton"_s)->click();
    QVERIFY(f.window->listFilter().isOff());
    QVERIFY(caption(f).startsWith(u"12: "_s));
}

void TestFilter::storedAfterTheOtherKeys()
{
    ListFilter stored = hideEmpty();
    stored.mode = u"4on4"_s;
    {
        PingAllFixture f;
        load(f);
        f.window->setListFilter(stored);
        // Drops whatever was written up to here, so the order checked is that of saveSettings()
        // alone.
        f.test.settings.writes.clear();
        f.window->saveSettings();
        const QStringList writes = f.test.settings.writes;
        const qsizetype first = writes.indexOf(u"Filter/hideempty"_s);
        // indexOf() gives -1 for a missing key and 0 for the first one, so this asks both that the
        // key is written and that something precedes it.
        QVERIFY(first > 0);
        // No key the program had before comes after them.
        for (qsizetype i = first; i < writes.size(); ++i)
            QVERIFY2(!writes[i].startsWith(u"Startup/"_s) && !writes[i].startsWith(u"Network/"_s),
                     qPrintable(writes[i]));
        // A round trip through the settings, with a flag and a text set so that both kinds of
        // value are compared.
        QCOMPARE(readListFilter(f.test.settings), stored);
    }
}

QTEST_MAIN(TestFilter)
#include "test_filter.moc"
