// The server table announces its changes: a new list as a whole (reset),
// new texts of one record (recordChanged), nothing while a load is under
// way and nothing for a change that changes nothing.
#include "serverlist/servertable.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// The last character of the name becomes the last part of the address: "Server 2" gets 127.0.0.2.
// Names that end alike would share an address.
ServerRecord server(const QByteArray &name, const QByteArray &map, const QByteArray &ping)
{
    ServerRecord r;
    r.name = name;
    r.address = "127.0.0." + name.right(1);
    r.map = map;
    r.users = "1";
    r.maxusers = "8";
    r.pingtext = ping;
    return r;
}

// Three servers: 1 on e1m2 (30ms), 2 on dm3 (10ms), 3 on e1m1 (20ms).
void loadThree(ServerTable &table)
{
    // Records are appended between beginLoad() and endLoad(). Their indexes start at 0, so "Server
    // 1" is record 0.
    table.beginLoad();
    table.append(server("Server 1", "e1m2", "30ms"));
    table.append(server("Server 2", "dm3", "10ms"));
    table.append(server("Server 3", "e1m1", "20ms"));
    table.endLoad();
}

// The name and address match no record of the table, so a setStatus() that took them over would
// show. maxusers is the 8 that server() gives as well, which leaves ping text, map and users to
// make a difference.
ServerRecord status(const QByteArray &ping, const QByteArray &map, const QByteArray &users)
{
    ServerRecord r;
    r.name = "ignored";
    r.address = "127.0.0.99";
    r.pingtext = ping;
    r.map = map;
    r.users = users;
    r.maxusers = "8";
    return r;
}
} // namespace

// Signals are caught with QSignalSpy, which keeps one entry of arguments for each emission.
class TestServerTable : public QObject
{
    Q_OBJECT
private slots:
    void announces_data();
    void announces();
    void loadIsAnnouncedOnceAtItsEnd();
    void loadShowsOnlyTheRecordsReadSoFar();
    void statusKeepsNameAndAddress();
    void sortMovesRecordsWithTheirSerials();
    void backToUnloadedIsEmptyEverywhere_data();
    void backToUnloadedIsEmptyEverywhere();
};

// A change is a line of words: "ping index text", "status index ping map users", "sort" or
// "unload". announces() splits it and makes the matching call.
void TestServerTable::announces_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("resets");
    QTest::addColumn<QList<int>>("changed");

    // Record 1 is "Server 2", loaded with 10ms: 42ms is new to it, while the 10ms of the next row
    // is what it already holds.
    QTest::newRow("new ping text") << u"ping 1 42ms"_s << 0 << QList<int>{1};
    QTest::newRow("same ping text") << u"ping 1 10ms"_s << 0 << QList<int>{};
    QTest::newRow("index past the table") << u"ping 9 42ms"_s << 0 << QList<int>{};
    QTest::newRow("negative index") << u"ping -1 42ms"_s << 0 << QList<int>{};
    // Record 2 was loaded with 20ms, e1m1 and 1 user. This row alters the users alone, the next
    // one the map alone, and either is enough for one signal.
    QTest::newRow("new status") << u"status 2 20ms e1m1 5"_s << 0 << QList<int>{2};
    QTest::newRow("new map only") << u"status 2 20ms dm6 1"_s << 0 << QList<int>{2};
    // The status carries another name and address than the record, yet nothing is announced, as
    // those two are not taken from it.
    QTest::newRow("status as it was") << u"status 2 20ms e1m1 1"_s << 0 << QList<int>{};
    // A sort can move every record, so it is announced as one reset and not record by record.
    QTest::newRow("sort") << u"sort"_s << 1 << QList<int>{};
    QTest::newRow("back to unloaded") << u"unload"_s << 1 << QList<int>{};
}

void TestServerTable::announces()
{
    QFETCH(QString, change);
    QFETCH(int, resets);
    QFETCH(QList<int>, changed);
    ServerTable table;
    // The table is loaded before the spies exist, so the reset of this load is not counted.
    loadThree(table);
    QSignalSpy resetSpy(&table, &ServerTable::reset);
    QSignalSpy changedSpy(&table, &ServerTable::recordChanged);

    // The words are used by position without a check, so a ping row needs three of them and a
    // status row five.
    const QStringList words = change.split(u' ');
    if (words[0] == u"ping")
        table.setPingText(words[1].toInt(), words[2].toLatin1());
    else if (words[0] == u"status")
        table.setStatus(words[1].toInt(),
                        status(words[2].toLatin1(), words[3].toLatin1(), words[4].toLatin1()));
    else if (words[0] == u"sort")
        table.sort(true, true);
    else
        table.resetUnloaded();

    QCOMPARE(resetSpy.size(), resets);
    QList<int> indexes;
    // An entry of the spy is the argument list of one signal, and the first argument of
    // recordChanged is the record's index. as_const keeps the loop from detaching the list.
    for (const QList<QVariant> &args : std::as_const(changedSpy))
        indexes.append(args.at(0).toInt());
    QCOMPARE(indexes, changed);
}

void TestServerTable::loadIsAnnouncedOnceAtItsEnd()
{
    ServerTable table;
    QSignalSpy resetSpy(&table, &ServerTable::reset);
    QSignalSpy changedSpy(&table, &ServerTable::recordChanged);
    table.beginLoad();
    table.append(server("Server 1", "e1m2", QByteArray()));
    table.append(server("Server 2", "dm3", QByteArray()));
    // Two records are in by now, but a listener must not hear of a half-loaded list.
    QCOMPARE(resetSpy.size(), 0);
    table.endLoad();
    QCOMPARE(resetSpy.size(), 1);
    QCOMPARE(changedSpy.size(), 0);
    QCOMPARE(table.count(), 2);
}

// A list parsed whole joins the table one record at a time: what is not
// read yet can be neither seen nor written, and the empty record follows
// the last one read.
void TestServerTable::loadShowsOnlyTheRecordsReadSoFar()
{
    ServerTable table;
    loadThree(table);
    const RecordView old = table.at(0);
    RecordList list;
    list.append(server("Server 7", "dm6", QByteArray()));
    list.append(server("Server 8", "dm4", QByteArray()));
    // The list is moved into the table and must not be used here afterwards.
    table.beginLoad(std::move(list));
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.upperIndex(), 0);
    // With nothing read yet, index 0 is already a valid view, that of the empty record; a view
    // past the empty record tests false, as at(2) does below.
    QVERIFY(table.at(0));
    QCOMPARE(table.at(0), RecordView::empty());
    QVERIFY(table.loadNext());
    QCOMPARE(table.at(0).name, QByteArrayView("Server 7"));
    QCOMPARE(table.at(1), RecordView::empty());
    QVERIFY(!table.at(2));
    QSignalSpy changedSpy(&table, &ServerTable::recordChanged);
    // Index 1 is the empty record at this point, though "Server 8" waits behind it. The write must
    // be lost: no signal now, and no ping text once that record has been read.
    table.setPingText(1, "5ms");
    QCOMPARE(changedSpy.size(), 0);
    QVERIFY(table.loadNext());
    // loadNext() returns true for each record it brings in and false when none is left, so a
    // caller can loop on it.
    QVERIFY(!table.loadNext());
    table.endLoad();
    QCOMPARE(table.count(), 2);
    QCOMPARE(table.upperIndex(), 2);
    QCOMPARE(table.at(1).pingtext, QByteArrayView());
    QCOMPARE(table.at(2), RecordView::empty());
    // Index 0 held a record before this load too; the serial tells the new one from the old.
    QVERIFY(table.at(0).serial != old.serial);
}

void TestServerTable::statusKeepsNameAndAddress()
{
    ServerTable table;
    loadThree(table);
    table.setStatus(0, status("55ms", "dm4", "7"));
    const RecordView r = table.at(0);
    QCOMPARE(r.name, QByteArray("Server 1"));
    QCOMPARE(r.address, QByteArray("127.0.0.1"));
    QCOMPARE(r.pingtext, QByteArray("55ms"));
    QCOMPARE(r.map, QByteArray("dm4"));
    QCOMPARE(r.users, QByteArray("7"));
}

// After a sort a record is found again by its serial, and the empty record
// still follows the list.
void TestServerTable::sortMovesRecordsWithTheirSerials()
{
    ServerTable table;
    loadThree(table);
    // Record 1 is "Server 2" with 10ms. The serial is taken before the sort because the index will
    // not hold: "Server 2" goes from 1 to 0 and "Server 1" from 0 to 2.
    const quint32 fastest = table.at(1)->serial;
    table.sort(false, true);
    QCOMPARE(table.at(0)->name, QByteArray("Server 2"));
    QCOMPARE(table.at(2)->name, QByteArray("Server 1"));
    QCOMPARE(table.indexOf(fastest), 0);
    QCOMPARE(*table.at(3), ServerRecord());
    // The index is looked up at the moment of writing. The old index 1 would now put the text on
    // "Server 3".
    table.setPingText(table.indexOf(fastest), "5ms");
    QCOMPARE(table.at(0)->pingtext, QByteArray("5ms"));
}

void TestServerTable::backToUnloadedIsEmptyEverywhere_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("a new table") << u"new"_s;
    QTest::newRow("a list") << u"load"_s;
    QTest::newRow("a ping on the unloaded table") << u"ping"_s;
    QTest::newRow("a status on the unloaded table") << u"status"_s;
    QTest::newRow("unloaded twice") << u"unload"_s;
}

// Whatever the table held, unloaded it holds records 0..9999, all empty.
void TestServerTable::backToUnloadedIsEmptyEverywhere()
{
    QFETCH(QString, before);
    ServerTable table;
    // "new" matches no branch and leaves the table as constructed.
    if (before == u"load")
        loadThree(table);
    else if (before == u"ping")
        table.setPingText(kNotLoaded, "***");
    else if (before == u"status")
        table.setStatus(0, status("55ms", "dm4", "7"));
    else if (before == u"unload")
        table.resetUnloaded();
    table.resetUnloaded();

    QCOMPARE(table.count(), kNotLoaded);
    QCOMPARE(table.upperIndex(), kNotLoaded);
    // The bound is inclusive: count() is kNotLoaded, and the record at that index must exist and
    // be empty as well. The "ping" row wrote to exactly that one.
    for (int i = 0; i <= kNotLoaded; ++i)
        QVERIFY2(*table.at(i) == ServerRecord(), qPrintable(QString::number(i)));
}

QTEST_GUILESS_MAIN(TestServerTable)
#include "test_servertable.moc"
