#include "display/pingcolour.h"

#include <QtTest>

// The table's columns are held through Qt's metatype system, so Rgb has to be known there.
Q_DECLARE_METATYPE(Rgb)

class TestPingColour : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
};

void TestPingColour::rule_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<Rgb>("colour");

    QTest::newRow("199ms") << QByteArray("199ms") << QByteArray("199ms") << Colours::DarkGreen;
    // Both ends belong to yellow: 199 is still green, 200 and 300 are yellow, 301 is red.
    QTest::newRow("200ms") << QByteArray("200ms") << QByteArray("200ms") << Colours::DarkYellow;
    QTest::newRow("300ms") << QByteArray("300ms") << QByteArray("300ms") << Colours::DarkYellow;
    QTest::newRow("301ms") << QByteArray("301ms") << QByteArray("301ms") << Colours::DarkRed;
    QTest::newRow("one digit with trailing text")
        << QByteArray("5ms T") << QByteArray("5ms T") << Colours::DarkGreen;
    QTest::newRow("10ms and a blank")
        << QByteArray("10ms ") << QByteArray("10ms ") << Colours::DarkGreen;
    QTest::newRow("1234m") << QByteArray("1234m") << QByteArray("1234m") << Colours::DarkRed;
    QTest::newRow("less than one") << QByteArray("1ms") << QByteArray("1ms") << Colours::DarkGreen;
    QTest::newRow("Error") << QByteArray("Error") << QByteArray("Error") << Colours::DarkRed;
    QTest::newRow("empty") << QByteArray() << QByteArray("???") << Colours::DarkCyan;
    QTest::newRow("under way") << QByteArray("***") << QByteArray("???") << Colours::DarkCyan;
    QTest::newRow("no m at all") << QByteArray("12345") << QByteArray("12345") << Colours::DarkRed;
    QTest::newRow("m first") << QByteArray("ms") << QByteArray("ms") << Colours::DarkRed;
    // Read as 1 this would be green, so red shows that everything before the m has to be a number.
    QTest::newRow("not a number before m")
        << QByteArray("a1ms") << QByteArray("a1ms") << Colours::DarkRed;
    // Taken as 12 this would be green; red shows that only a lower-case m ends the number.
    QTest::newRow("upper-case M is no unit")
        << QByteArray("12MS") << QByteArray("12MS") << Colours::DarkRed;
    QTest::newRow("error in lower case is a text")
        << QByteArray("error") << QByteArray("error") << Colours::DarkRed;
}

void TestPingColour::rule()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, caption);
    QFETCH(Rgb, colour);
    const PingShown shown = pingColourRule(text);
    QCOMPARE(shown.caption, caption);
    // Compared channel by channel, so a failure names the channel that differs.
    QCOMPARE(shown.colour.r, colour.r);
    QCOMPARE(shown.colour.g, colour.g);
    QCOMPARE(shown.colour.b, colour.b);
}

QTEST_APPLESS_MAIN(TestPingColour)
#include "test_pingcolour.moc"
