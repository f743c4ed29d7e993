/*
 * Checks how server list files are read and written: one server a line, its fields parted by
 * commas. The table feeds raw bytes to the parser and compares the number of records and one
 * chosen record; further tests cover the size limit, a line written and read back, and the count
 * in the caption.
 */
#include "serverlist/listfile.h"

#include <QtTest>

using Fields = QList<QByteArray>;
Q_DECLARE_METATYPE(Fields)

namespace {
// Puts the fields in the order of the file, which is not that of ServerRecord. The ping text comes
// last; the file has no column for it, so rows expect it empty.
Fields fieldsOf(const RecordView &r)
{
    return {r.address.toByteArray(), r.location.toByteArray(), r.name.toByteArray(),
            r.map.toByteArray(),     r.users.toByteArray(),    r.maxusers.toByteArray(),
            r.pingtext.toByteArray()};
}
} // namespace

class TestListFile : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void cutsAtTheLimit();
    void formatLineRoundTrips();
    void captionCarriesTheCountOnce();
};

void TestListFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    // Picks the record to compare; -1 compares none, as for the empty file.
    QTest::addColumn<int>("index");
    QTest::addColumn<Fields>("expected"); // address..maxusers, pingtext

    const Fields first{"127.0.0.1", "Here", "One", "e1m1", "3", "16", ""};
    QTest::newRow("empty file") << QByteArray() << 0 << -1 << Fields();
    QTest::newRow("three CR LF lines, second")
        << QByteArray("127.0.0.1,Here,One,e1m1,3,16\r\n127.0.0.2,There,Two,dm3,0,8\r\n"
                      "127.0.0.3,,Three,start,1,4\r\n")
        << 3 << 1 << Fields{"127.0.0.2", "There", "Two", "dm3", "0", "8", ""};
    QTest::newRow("only an address and five commas") << QByteArray("127.0.0.9,,,,,\r\n") << 1 << 0
                                                     << Fields{"127.0.0.9", "", "", "", "", "", ""};
    // Fields missing at the end of a line come out empty, and the line still counts as a server.
    QTest::newRow("short last line without line end")
        << QByteArray("127.0.0.1,Here,One,e1m1,3,16\r\n127.0.0.5,Loc,Name") << 2 << 1
        << Fields{"127.0.0.5", "Loc", "Name", "", "", "", ""};
    QTest::newRow("LF only") << QByteArray("127.0.0.1,Here,One,e1m1,3,16\n127.0.0.2,a,b,c,d,e\n")
                             << 2 << 0 << first;
    QTest::newRow("CR only") << QByteArray("127.0.0.1,Here,One,e1m1,3,16\r127.0.0.2,a,b,c,d,e\r")
                             << 2 << 1 << Fields{"127.0.0.2", "a", "b", "c", "d", "e", ""};
    QTest::newRow("extra fields ignored")
        << QByteArray("127.0.0.1,Here,One,e1m1,3,16,extra,more\r\n") << 1 << 0 << first;
    // Quotes do not group: the comma after "Here still splits, and the quotes stay in the fields.
    QTest::newRow("field beginning with a quote is plain text")
        << QByteArray("127.0.0.1,\"Here,\"One\",e1m1,3,16\r\n") << 1 << 0
        << Fields{"127.0.0.1", "\"Here", "\"One\"", "e1m1", "3", "16", ""};
    // The length 31 is given because the NUL inside the name would otherwise end the array there.
    QTest::newRow("NUL and 8-bit bytes kept")
        << QByteArray("127.0.0.1,H\xe9r\xff,O\0ne,e1m1,3,16\r\n", 31) << 1 << 0
        << Fields{"127.0.0.1", "H\xe9r\xff", QByteArray("O\0ne", 4), "e1m1", "3", "16", ""};
    QTest::newRow("empty lines are no servers")
        << QByteArray("\r\n127.0.0.1,Here,One,e1m1,3,16\r\n\r\n\n") << 1 << 0 << first;
}

void TestListFile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(Fields, expected);

    const ListFile::Contents c = ListFile::parse(bytes);
    QCOMPARE(c.records.size(), count);
    QCOMPARE(c.leftOut, 0);
    if (index >= 0)
        QCOMPARE(fieldsOf(c.records[index]), expected);
}

void TestListFile::cutsAtTheLimit()
{
    QByteArray bytes;
    for (int i = 0; i < 10005; ++i)
        bytes += "127.0.0.1,l,n" + QByteArray::number(i) + ",m,1,2\r\n";
    const ListFile::Contents c = ListFile::parse(bytes);
    // 10005 lines with 7 left out make the limit 9998. Names count from n0, so the last one kept
    // is n9997: the cut is at the end of the file.
    QCOMPARE(c.records.size(), kMaxServers);
    QCOMPARE(c.leftOut, 7);
    QCOMPARE(c.records[kMaxServers - 1].name, QByteArray("n9997"));
    QVERIFY(ListFile::leftOutMessage(7).contains(QStringLiteral("7")));
}

void TestListFile::formatLineRoundTrips()
{
    // The ping text is empty on purpose: the written line does not carry it, so any other value
    // would be lost and the last comparison would fail.
    ServerRecord r{"dm3", "4", "16", "A \"quoted\" one", "127.1.2.3:26001", "", "Here"};
    const QByteArray line = ListFile::formatLine(r);
    QCOMPARE(line, QByteArray("127.1.2.3:26001,Here,A \"quoted\" one,dm3,4,16\r\n"));
    QCOMPARE(ListFile::parse(line).records.at(0), RecordView(r));
}

void TestListFile::captionCarriesTheCountOnce()
{
    // The base comes without a count, and its angle brackets have to survive unchanged.
    const QString base = QStringLiteral("Quake Servers: <Last update unknown>");
    QCOMPARE(ListFile::captionWithCount(57, base),
             QStringLiteral("57: Quake Servers: <Last update unknown>"));
}

QTEST_APPLESS_MAIN(TestListFile)
#include "test_listfile.moc"
