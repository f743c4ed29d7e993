// The compact record list: texts kept byte for byte in one buffer that
// never moves, views that stay valid while the list lives, short texts
// kept once however often they are written.
#include "serverlist/recordlist.h"

#include <QtTest>

namespace {
ServerRecord server(int i)
{
    ServerRecord r;
    r.name = "Server " + QByteArray::number(i);
    r.address = "127.0.0." + QByteArray::number(i + 1);
    r.map = "e1m1";
    r.users = "3";
    r.maxusers = "16";
    r.location = "Loopback Lane";
    return r;
}
} // namespace

class TestRecordList : public QObject
{
    Q_OBJECT
private slots:
    void textsAreKeptByteForByte_data();
    void textsAreKeptByteForByte();
    void viewsOutliveLaterWrites();
    void repeatedTextsAreKeptOnce();
    void fieldsKeepTheirOwnTexts();
};

void TestRecordList::textsAreKeptByteForByte_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("NUL and 8-bit bytes")
        << QByteArray("a\0b\xff\xe9", 5) << QByteArray("a\0b\xff\xe9", 5);
    const QByteArray longest(RecordList::kMaxText, 'x');
    QTest::newRow("the longest text") << longest << longest;
    QTest::newRow("a longer one is cut") << longest + "yz" << longest;
}

// Every field, shared (map) or not (name), short and long.
void TestRecordList::textsAreKeptByteForByte()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, kept);
    RecordList list;
    list.append(server(0));
    ServerRecord r = server(1);
    r.name = text;
    r.map = text;
    list.append(r);
    list.setText(0, RecordField::PingText, text);
    QCOMPARE(list.at(1).name.toByteArray(), kept);
    QCOMPARE(list.at(1).map.toByteArray(), kept);
    QCOMPARE(list.at(0).pingtext.toByteArray(), kept);
    QCOMPARE(list.at(0).toRecord().name, QByteArray("Server 0"));
}

// Views handed out before thousands of writes (a Ping All, status
// answers) still read what they read: the buffer grows without moving.
void TestRecordList::viewsOutliveLaterWrites()
{
    RecordList list;
    list.reserve(2, 64);
    list.append(server(0));
    list.append(server(1));
    list.setText(0, RecordField::PingText, "12ms");
    const RecordView before = list.at(0);
    const RecordView other = list.at(1);
    for (int i = 0; i < 20000; ++i) {
        list.setText(0, RecordField::PingText, QByteArray(QByteArray::number(i) + "ms"));
        list.setText(1, RecordField::Map, QByteArray("map" + QByteArray::number(i)));
    }
    QCOMPARE(before.pingtext, QByteArrayView("12ms"));
    QCOMPARE(before.name, QByteArrayView("Server 0"));
    QCOMPARE(other.map, QByteArrayView("e1m1"));
    QCOMPARE(list.at(0).pingtext, QByteArrayView("19999ms"));
    QCOMPARE(list.at(1).map, QByteArrayView("map19999"));
}

// A full list of servers alike and Ping All after Ping All hold each
// short text once: the buffer does not grow with the writes.
void TestRecordList::repeatedTextsAreKeptOnce()
{
    RecordList list;
    for (int i = 0; i < kMaxServers; ++i)
        list.append(server(i));
    const QByteArrayList pings = {"***", "12ms", "Error", "345ms"};
    for (const QByteArray &ping : pings)
        list.setText(0, RecordField::PingText, ping);
    const qsizetype held = list.textBytes();
    for (int run = 0; run < 20; ++run)
        for (int i = 0; i < list.size(); ++i)
            list.setText(i, RecordField::PingText, pings[(i + run) % pings.size()]);
    QCOMPARE(list.textBytes(), held);
    // The names and addresses, and the shared texts once.
    qsizetype unique = 0;
    for (const RecordView &r : list)
        unique += r.name.size() + r.address.size();
    QCOMPARE(held, unique + qsizetype(strlen("e1m1316Loopback Lane***12msError345ms")));
}

// The same text in two shared fields, and a field given more distinct
// texts than it numbers: each record reads what it was given, and past the
// bound a new text reads as empty while those kept stay.
void TestRecordList::fieldsKeepTheirOwnTexts()
{
    RecordList list;
    ServerRecord r = server(0);
    r.users = "16";
    list.append(r);
    list.append(server(1));
    QCOMPARE(list.at(0).users.toByteArray(), QByteArray("16"));
    QCOMPARE(list.at(0).maxusers.toByteArray(), QByteArray("16"));
    QCOMPARE(list.at(1).users.toByteArray(), QByteArray("3"));

    for (int i = 1; i <= RecordList::kMaxSharedTexts; ++i)
        list.setText(1, RecordField::PingText, QByteArray(QByteArray::number(i) + "ms"));
    QCOMPARE(list.at(1).pingtext.toByteArray(),
             QByteArray::number(RecordList::kMaxSharedTexts) + "ms");
    list.setText(1, RecordField::PingText, "1ms");
    QCOMPARE(list.at(1).pingtext.toByteArray(), QByteArray("1ms"));
    list.setText(0, RecordField::PingText, "one too many");
    QCOMPARE(list.at(0).pingtext.toByteArray(), QByteArray());
    QCOMPARE(list.at(0).map.toByteArray(), QByteArray("e1m1"));
}

QTEST_GUILESS_MAIN(TestRecordList)
#include "test_recordlist.moc"
