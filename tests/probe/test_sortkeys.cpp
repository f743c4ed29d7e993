// Sort keys and the order of the sort, checked against the exchange sort
// it replaces.
#include "exchangesort_reference.h"
#include "probe/scrollalong.h"
#include "serverlist/sortkeys.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// Records from "map/ping" texts; each name is its index in the input.
QVector<ServerRecord> table(const QList<QByteArray> &texts)
{
    // Only the first count records take part in a sort, so callers pass the number of texts as the
    // count, not the size of this table, which is one larger.
    QVector<ServerRecord> records;
    for (const QByteArray &text : texts) {
        // The first slash splits the text: "dm2/50ms" gives map "dm2" and ping "50ms", and "/"
        // alone leaves both empty.
        const qsizetype slash = text.indexOf('/');
        ServerRecord r;
        r.map = text.left(slash);
        r.pingtext = text.mid(slash + 1);
        // The size is taken before the append, so the first record is named "0".
        r.name = QByteArray::number(records.size());
        records.append(r);
    }
    records.append(ServerRecord()); // the empty record after the loaded ones
    return records;
}

// Joins the names of the first count records. After a sort they read as a permutation of the
// input: "3 1 0 2" means that input record 3 now comes first.
QByteArray names(const QVector<ServerRecord> &records, int count)
{
    QByteArrayList out;
    for (int i = 0; i < count; ++i)
        out.append(records[i].name);
    return out.join(' ');
}
} // namespace

class TestSortKeys : public QObject
{
    Q_OBJECT
private slots:
    void pingKey_data();
    void pingKey();
    void mapKey();
    void order_data();
    void order();
    void sameOrderAsTheExchangeSort();
    void scrollAlong_data();
    void scrollAlong();
};

// The expected key is the whole number in front of the first lower-case m. A text with no such
// number, or one too large for a signed 16-bit value such as 40000, gets 9999 and so sorts behind
// the real times in these rows.
void TestSortKeys::pingKey_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("key");
    QTest::newRow("123ms") << QByteArray("123ms") << 123;
    QTest::newRow("10ms and a blank") << QByteArray("10ms ") << 10;
    QTest::newRow("one digit with what followed") << QByteArray("5ms T") << 5;
    QTest::newRow("1234m") << QByteArray("1234m") << 1234;
    QTest::newRow("empty") << QByteArray() << 9999;
    QTest::newRow("under way") << QByteArray("***") << 9999;
    QTest::newRow("Error") << QByteArray("Error") << 9999;
    QTest::newRow("no m") << QByteArray("12") << 9999;
    QTest::newRow("m first") << QByteArray("ms") << 9999;
    QTest::newRow("not a number") << QByteArray("1.5ms") << 9999;
    QTest::newRow("upper-case M only") << QByteArray("12MS") << 9999;
    QTest::newRow("beyond 16 bits") << QByteArray("40000m") << 9999;
    QTest::newRow("negative") << QByteArray("-3ms") << -3;
}

void TestSortKeys::pingKey()
{
    QFETCH(QByteArray, text);
    QFETCH(int, key);
    QCOMPARE(int(SortKeys::pingKey(text)), key);
}

// An empty map gets a key behind ordinary names, and "start" gets "e1", which puts it just before
// "e1m1". The match is exact: "Start" keeps its own spelling.
void TestSortKeys::mapKey()
{
    QCOMPARE(SortKeys::mapKey(""), QByteArray("zzzzzz"));
    QCOMPARE(SortKeys::mapKey("start"), QByteArray("e1"));
    QCOMPARE(SortKeys::mapKey("Start"), QByteArray("Start"));
    QCOMPARE(SortKeys::mapKey("e1m1"), QByteArray("e1m1"));
}

void TestSortKeys::order_data()
{
    QTest::addColumn<QList<QByteArray>>("records");
    QTest::addColumn<bool>("byMap");
    QTest::addColumn<bool>("byPing");
    QTest::addColumn<QByteArray>("order");

    // The keys are 9999, 123, 9999 and 10. Records 0 and 2 tie, and a tie must keep the input
    // order, hence 3 1 0 2.
    QTest::newRow("ping: 10, 123, then Error and empty as they were")
        << QList<QByteArray>{"/", "/123ms", "/Error", "/10ms "} << false << true
        << QByteArray("3 1 0 2");
    QTest::newRow("start just before e1m1")
        << QList<QByteArray>{"e1m1/", "dm3/", "start/"} << true << false << QByteArray("1 2 0");
    QTest::newRow("e1 and start keep their order")
        << QList<QByteArray>{"start/", "e1/", "dm1/", "e1/"} << true << false
        << QByteArray("2 0 1 3");
    // The empty map counts as "zzzzzz": it follows "zzzzz" but comes before "zzzzzza", so it isn't
    // last in every list.
    QTest::newRow("empty map after every map below zzzzzz")
        << QList<QByteArray>{"/", "zzzzz/", "e1m1/", "zzzzzza/"} << true << false
        << QByteArray("2 1 0 3");
    // Keys compare by byte value: '2' is 0x32, 'D' is 0x44 and 'd' is 0x64.
    QTest::newRow("upper case before lower case")
        << QList<QByteArray>{"dm1/", "DM1/", "2fort/"} << true << false << QByteArray("2 1 0");
    // '{' is the byte after 'z', so "{x" sorts behind the "zzzzzz" of an empty map. A sort that
    // took in the empty record at the end would move that record in front of "{x".
    QTest::newRow("map starting with { stays in the list")
        << QList<QByteArray>{"{x/", "dm1/", "/"} << true << true << QByteArray("1 2 0");
    // Ping decides only between equal maps: dm1 holds 20, 90 and 9999 (records 3, 1, 4), then dm2
    // holds 10 and 50 (records 2, 0).
    QTest::newRow("both: by map, then fastest first")
        << QList<QByteArray>{"dm2/50ms", "dm1/90ms", "dm2/10ms", "dm1/20ms", "dm1/Error"} << true
        << true << QByteArray("3 1 4 2 0");
    QTest::newRow("neither: nothing moves") << QList<QByteArray>{"dm2/50ms", "dm1/90ms", "/10ms"}
                                            << false << false << QByteArray("0 1 2");
    // The table still holds its one empty record here, with a count of 0.
    QTest::newRow("no servers") << QList<QByteArray>{} << true << true << QByteArray();
    QTest::newRow("already in order") << QList<QByteArray>{"dm1/10ms", "dm1/20ms", "dm2/5ms"}
                                      << true << true << QByteArray("0 1 2");
}

void TestSortKeys::order()
{
    QFETCH(QList<QByteArray>, records);
    QFETCH(bool, byMap);
    QFETCH(bool, byPing);
    QFETCH(QByteArray, order);
    QVector<ServerRecord> t = table(records);
    const int count = int(records.size());
    SortKeys::sortRecords(t, count, byMap, byPing);
    QCOMPARE(names(t, count), order);
    QCOMPARE(t.size(), count + 1);
    QCOMPARE(t[count], ServerRecord()); // the empty record stays last
}

// Sorts 400 random tables with both sorts under all four option pairs and stops at the first
// difference. This also pins the order of ties, which the hand-written rows cover only in part.
void TestSortKeys::sameOrderAsTheExchangeSort()
{
    // Several maps share a key on purpose: "start" with "e1", and "" with "zzzzzz". The last one
    // starts with a byte above 127, whose place depends on whether bytes compare as signed or
    // unsigned.
    static const QByteArrayList maps = {"start", "e1",    "e1m1",  "",       "DM1",
                                        "dm1",   "dm2",   "{x",    "zzzzzz", "zzzzzzz",
                                        "E1M1",  "2fort", "e1m10", "\xe9t"};
    static const QByteArrayList pings = {"",      "***",   "Error", "12ms", "5ms T",  "10ms ",
                                         "123ms", "1234m", "m",     "abc",  "99999m", "-3ms",
                                         " 8ms",  "1.5ms", "0ms",   "12MS"};
    // The fixed seed gives the same tables on each run, so a round named in a failure can be
    // repeated.
    QRandomGenerator random(20261213);
    for (int round = 0; round < 400; ++round) {
        // The count runs from 0 to 39, so empty and one-record tables turn up too.
        const int count = int(random.bounded(40));
        QVector<ServerRecord> records;
        for (int i = 0; i < count; ++i) {
            ServerRecord r;
            r.name = QByteArray::number(i);
            r.map = maps[random.bounded(int(maps.size()))];
            // About one record in four gets a time from 0ms to 399ms; the others draw from the odd
            // texts above, which makes ties on 9999 frequent.
            r.pingtext = random.bounded(4) == 0 ? QByteArray::number(random.bounded(400)) + "ms"
                                                : pings[random.bounded(int(pings.size()))];
            records.append(r);
        }
        records.append(ServerRecord());
        for (const bool byMap : {false, true}) {
            for (const bool byPing : {false, true}) {
                // Both sorts work in place, so each needs its own copy of the same input.
                QVector<ServerRecord> fast = records;
                QVector<ServerRecord> reference = records;
                SortKeys::sortRecords(fast, count, byMap, byPing);
                exchangeSortRecords(reference, count, byMap, byPing);
                if (fast != reference)
                    QFAIL(qPrintable(QStringLiteral("round %1, map %2, ping %3: %4 instead of %5")
                                         .arg(round)
                                         .arg(byMap)
                                         .arg(byPing)
                                         .arg(QString::fromLatin1(names(fast, count)),
                                              QString::fromLatin1(names(reference, count)))));
            }
        }
    }
}

// Nothing scrolls until the probed index reaches the last shown row, value + rows - 1. Then the
// list moves on by rows - 1, but at least by 1, and stops at the maximum: 92 + 4 = 96 is cut to
// 95.
void TestSortKeys::scrollAlong_data()
{
    QTest::addColumn<int>("pingIndex");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected"); // -1: no scrolling

    QTest::newRow("above the last row") << 3 << 0 << 5 << 95 << -1;
    QTest::newRow("last row probed: it becomes the top row") << 4 << 0 << 5 << 95 << 4;
    QTest::newRow("next page") << 8 << 4 << 5 << 95 << 8;
    QTest::newRow("near the end: to the maximum") << 96 << 92 << 5 << 95 << 95;
    QTest::newRow("at the maximum: stays") << 99 << 95 << 5 << 95 << 95;
    QTest::newRow("one row moves by one") << 0 << 0 << 1 << 9 << 1;
    QTest::newRow("one row, at the maximum") << 9 << 9 << 1 << 9 << 9;
}

void TestSortKeys::scrollAlong()
{
    QFETCH(int, pingIndex);
    QFETCH(int, value);
    QFETCH(int, rows);
    QFETCH(int, maximum);
    QFETCH(int, expected);
    // An empty result becomes -1, which can't be mistaken for one of the scroll values expected
    // here.
    QCOMPARE(scrollAlongValue(pingIndex, value, rows, maximum).value_or(-1), expected);
}

// The tests call plain functions only, so no application object is created.
QTEST_APPLESS_MAIN(TestSortKeys)
#include "test_sortkeys.moc"
