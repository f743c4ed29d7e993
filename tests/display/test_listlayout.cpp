/*
 * Checks the list's height arithmetic without any widget. rows() chains two steps, window height
 * to frame height and frame height to visible rows, so a mistake in either shows as a wrong row
 * count. The other tests check the single heights and the end of the scroll range.
 */
#include "display/listlayout.h"

#include <QtTest>

class TestListLayout : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void heights();
    void scrollMaximum();
};

void TestListLayout::rows_data()
{
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("servers");
    QTest::addColumn<int>("rows");

    QTest::newRow("4650") << 4650 << 100 << 5;
    QTest::newRow("4965") << 4965 << 100 << 5;
    QTest::newRow("5280") << 5280 << 100 << 6;
    // 4650 + 3 * 555 = 6315, so three rows join the five of the smallest window.
    QTest::newRow("one row more per 555") << 4650 + 3 * 555 << 100 << 8;
    // 3000 is treated as 4650, which still gives five rows.
    QTest::newRow("below the minimum") << 3000 << 100 << 5;
    QTest::newRow("3 servers, room for 6") << 5280 << 3 << 3;
    QTest::newRow("no servers") << 5280 << 0 << 0;
}

void TestListLayout::rows()
{
    QFETCH(int, windowHeight);
    QFETCH(int, servers);
    QFETCH(int, rows);
    const ListLayout::Heights h = ListLayout::heightsFor(windowHeight);
    QCOMPARE(ListLayout::visibleRows(h.frame, servers), rows);
}

void TestListLayout::heights()
{
    // 4000 lies below the minimum too, so every height here is that of a 4650 window.
    const ListLayout::Heights h = ListLayout::heightsFor(4000);
    QCOMPARE(h.window, 4650);
    QCOMPARE(h.tab, 3520);
    QCOMPARE(h.frame, 3120);
    QCOMPARE(h.scrollBar, 2770);
    QCOMPARE(h.progressTop, 4050);
}

void TestListLayout::scrollMaximum()
{
    QCOMPARE(ListLayout::scrollMaximum(100, 5), 95);
    QCOMPARE(ListLayout::scrollMaximum(3, 3), 0);
    // 3 - 6 would be negative; the range stops at 0.
    QCOMPARE(ListLayout::scrollMaximum(3, 6), 0);
}

QTEST_APPLESS_MAIN(TestListLayout)
#include "test_listlayout.moc"
