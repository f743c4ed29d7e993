// Reading the ping output, and which addresses go to the script.
#include "probe/pingoutput.h"

#include <QtTest>

// Checks two functions on plain byte arrays: one picks the time text out of raw ping output, the
// other decides whether an address may be handed to the ping script. Each check is a table: Qt
// Test calls the _data slot first, then runs the slot of the same name once per row, with QFETCH
// reading that row's cells by column name. The two tables share no state, so their order does not
// matter, and no process or window is needed.
class TestPingOutput : public QObject
{
    Q_OBJECT
private slots:
    void firstPingText_data();
    void firstPingText();
    void addresses_data();
    void addresses();
};

void TestPingOutput::firstPingText_data()
{
    // The cell types must match the columns exactly, hence the explicit QByteArray around each
    // literal.
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("time= 123ms and a blank")
        << QByteArray("Reply from 127.0.0.1: bytes=32 time=123ms TTL=128\r\n") << true
        << QByteArray("123ms");
    QTest::newRow("time< 10ms keeps the blank")
        << QByteArray("Reply from 127.0.0.1: bytes=32 time<10ms TTL=128\r\n") << true
        << QByteArray("10ms ");
    // The text is up to five bytes, starting one byte after the word "time", whatever they are:
    // "5ms" is followed by " T" here, and "123ms" fills all five.
    QTest::newRow("one digit takes two more")
        << QByteArray("Reply from 127.0.0.1: bytes=32 time=5ms TTL=128\r\n") << true
        << QByteArray("5ms T");
    // The "time=" makes this a reply line, but the cut is made at the first "time" in it: skipping
    // "timeo" leaves "ut 2 ".
    QTest::newRow("first time before the marker")
        << QByteArray("timeout 2 time=12ms\n") << true << QByteArray("ut 2 ");
    QTest::newRow("line ends right after time=")
        << QByteArray("Reply from 127.0.0.1: time=\r\nReply time=9ms\r\n") << true << QByteArray();
    QTest::newRow("short rest of the line")
        << QByteArray("x time=12\n") << true << QByteArray("12");
    QTest::newRow("upper-case markers are no reply")
        << QByteArray("Reply TIME=12ms\nReply Time<3ms\n") << false << QByteArray();
    QTest::newRow("first marker line wins")
        << QByteArray("PING 127.0.0.1\nfrom a: time=12ms\nfrom b: time=99ms\n") << true
        << QByteArray("12ms");
    QTest::newRow("CR LF is no part of the text")
        << QByteArray("a time<1ms\r\n") << true << QByteArray("1ms");
    QTest::newRow("last line without its end")
        << QByteArray("head\na time=77ms") << true << QByteArray("77ms");
    // "time" is followed by a blank here, not by = or <, so the line does not count as a reply.
    QTest::newRow("statistics line is no reply")
        << QByteArray("1 packets transmitted, 0 received, time 0ms\n") << false << QByteArray();
    QTest::newRow("empty output") << QByteArray() << false << QByteArray();
}

void TestPingOutput::firstPingText()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, found);
    QFETCH(QByteArray, text);
    const auto got = PingOutput::firstPingText(output);
    // A failed QCOMPARE returns from the slot, so got is dereferenced below only when it holds a
    // value.
    QCOMPARE(got.has_value(), found);
    if (found) {
        QCOMPARE(*got, text);
        // QByteArray compares a null array equal to an empty one, so the comparison above cannot
        // tell them apart.
        QVERIFY(!got->isNull()); // an empty text, not a missing one
    }
}

void TestPingOutput::addresses_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("pingable");

    QTest::newRow("IPv4") << QByteArray("127.0.0.1") << true;
    QTest::newRow("IPv4 with port") << QByteArray("127.0.113.12:26000") << true;
    QTest::newRow("host name") << QByteArray("quake-1.loopback_lane.local") << true;
    QTest::newRow("host name with port") << QByteArray("localhost:27500") << true;
    QTest::newRow("empty goes to the script") << QByteArray() << true;
    QTest::newRow("semicolon") << QByteArray("127.0.0.1;touch x") << false;
    QTest::newRow("ampersand") << QByteArray("127.0.0.1&x") << false;
    QTest::newRow("pipe") << QByteArray("127.0.0.1|x") << false;
    QTest::newRow("single quotes") << QByteArray("'127.0.0.1'") << false;
    QTest::newRow("double quotes") << QByteArray("\"127.0.0.1\"") << false;
    QTest::newRow("backquote") << QByteArray("`id`") << false;
    QTest::newRow("dollar") << QByteArray("$(id)") << false;
    QTest::newRow("inner blank") << QByteArray("127.0.0.1 -f") << false;
    QTest::newRow("trailing blank") << QByteArray("127.0.0.1 ") << false;
    // A minus is fine inside a name, as in "quake-1" above; in front, the address would read as an
    // option.
    QTest::newRow("leading minus") << QByteArray("-f") << false;
    QTest::newRow("leading dot") << QByteArray(".local") << false;
    QTest::newRow("newline") << QByteArray("127.0.0.1\nx") << false;
    QTest::newRow("control byte") << QByteArray("127.0.0.1\x01") << false;
    // The hex escape ends at the dot; a hex digit in its place would be taken into the escape.
    QTest::newRow("8-bit byte") << QByteArray("caf\xe9.local") << false;
    QTest::newRow("empty port") << QByteArray("127.0.0.1:") << false;
    QTest::newRow("port not a number") << QByteArray("127.0.0.1:abc") << false;
    // Six digits are refused, while the five of 26000 pass above.
    QTest::newRow("port too long") << QByteArray("127.0.0.1:123456") << false;
    QTest::newRow("two ports") << QByteArray("127.0.0.1:26:27") << false;
    QTest::newRow("port only") << QByteArray(":26000") << false;
    // Letters alone are acceptable in a name, so the length of 254 is what refuses this one.
    QTest::newRow("too long") << QByteArray(254, 'a') << false;
}

void TestPingOutput::addresses()
{
    QFETCH(QByteArray, address);
    QFETCH(bool, pingable);
    QCOMPARE(isPingableAddress(address), pingable);
}

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestPingOutput)
#include "test_pingoutput.moc"
