/*
 * Checks the functions that turn the text of startup settings into numbers and back. Data rows
 * feed readPlace and readCheck with good and bad text and pass a fallback that no good row uses,
 * so a refused value is easy to tell from a read one. The other tests call clampPlace, formatPlace
 * and writeOrder directly with fixed values. The tests share no state, so they can run in any
 * order.
 */
#include "settings/settingsvalues.h"

#include <QtTest>

using namespace StartupSettings;

class TestSettingsValues : public QObject
{
    Q_OBJECT
private slots:
    void place_data();
    void place();
    void check_data();
    void check();
    void clamp();
    void formatsWholeTwipsAsDigits();
    void writeOrderHasTheTwentyFiveKeys();
};

void TestSettingsValues::place_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::newRow("digits") << QStringLiteral("5280") << 5280.0f;
    QTest::newRow("negative") << QStringLiteral("-300") << -300.0f;
    QTest::newRow("fraction") << QStringLiteral("1234.5") << 1234.5f;
    QTest::newRow("blank around") << QStringLiteral(" 42 ") << 42.0f;
    QTest::newRow("not a number") << QStringLiteral("tall") << 77.0f;
    QTest::newRow("empty") << QString() << 77.0f;
    QTest::newRow("infinite") << QStringLiteral("inf") << 77.0f;
    QTest::newRow("too large for single") << QStringLiteral("1e60") << 77.0f;
    // 1e60 does not fit a float at all, while 3e9 does and is refused for its size; both end in
    // the fallback.
    QTest::newRow("beyond any screen") << QStringLiteral("3e9") << 77.0f;
    QTest::newRow("far above any screen") << QStringLiteral("-1e30") << 77.0f;
}

void TestSettingsValues::place()
{
    QFETCH(QString, text);
    QFETCH(float, value);
    QCOMPARE(readPlace(text, 77.0f), value);
}

void TestSettingsValues::check_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("1") << QStringLiteral("1") << 1;
    // Just 0 and 1 are taken; other numbers are refused like words, not read as "on".
    QTest::newRow("2") << QStringLiteral("2") << 9;
    QTest::newRow("-1") << QStringLiteral("-1") << 9;
    QTest::newRow("word") << QStringLiteral("yes") << 9;
}

void TestSettingsValues::check()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(readCheck(text, 9), value);
}

void TestSettingsValues::clamp()
{
    // A place above the limit becomes 10, not the limit itself. A place equal to the limit stays,
    // and so does a negative one.
    QCOMPARE(clampPlace(20000, 11520), 10.0f);
    QCOMPARE(clampPlace(11520, 11520), 11520.0f);
    QCOMPARE(clampPlace(-500, 11520), -500.0f);
}

void TestSettingsValues::formatsWholeTwipsAsDigits()
{
    QCOMPARE(formatPlace(5280), QStringLiteral("5280"));
    QCOMPARE(formatPlace(-15), QStringLiteral("-15"));
    QCOMPARE(formatPlace(1234.5f), QStringLiteral("1234.5"));
}

void TestSettingsValues::writeOrderHasTheTwentyFiveKeys()
{
    const QStringList keys = writeOrder();
    QCOMPARE(keys.size(), 25);
    QCOMPARE(keys.mid(0, 12),
             QStringLiteral("Top Left quakedir Height startquest sortbyspeed sortbymap sortquest "
                            "startupquest updatetime updatequest pingall")
                 .split(u' '));
    // The twelve names fill places 0 to 11, which leaves 12 to 16 for five keys from recentlist0
    // on, and uaddress3 is the last.
    QCOMPARE(keys[12], QStringLiteral("recentlist0"));
    QCOMPARE(keys[17], QStringLiteral("uname0"));
    QCOMPARE(keys[24], QStringLiteral("uaddress3"));
}

QTEST_APPLESS_MAIN(TestSettingsValues)
#include "test_settingsvalues.moc"
