// What a screen reader says for a server's controls.
#include "display/spokennames.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Qt Test runs each check once per row of the slot with the same name plus _data. The two names
// must stay in step, and each QFETCH must match a column in name and type.
class TestSpokenNames : public QObject
{
    Q_OBJECT
private slots:
    void server_data();
    void server();
    void forServer_data();
    void forServer();
    void pingTime_data();
    void pingTime();
    void players_data();
    void players();
};

void TestSpokenNames::server_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("spoken");
    // The name wins over the address when both are there.
    QTest::newRow("named") << u"Slipgate Central"_s << u"127.0.0.1"_s << u"Slipgate Central"_s;
    // A name of blanks alone counts as none, so the address is spoken instead.
    QTest::newRow("blank name") << u"   "_s << u"127.0.0.1:26000"_s << u"127.0.0.1:26000"_s;
    // Blanks at the ends go, and the tab with two blanks in the middle becomes one blank.
    QTest::newRow("runs of blanks") << u" Shub's\t  Pit "_s << QString() << u"Shub's Pit"_s;
    QTest::newRow("nothing") << QString() << QString() << QString();
}

void TestSpokenNames::server()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, spoken);
    QCOMPARE(SpokenNames::server(name, address), spoken);
}

void TestSpokenNames::forServer_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("action and server") << u"Connect to"_s << u"Slipgate Central"_s << QString()
                                       << u"Connect to Slipgate Central"_s;
    // A value follows the server after a colon and a blank.
    QTest::newRow("with a value") << u"Ping time of"_s << u"Slipgate Central"_s << u"12ms"_s
                                  << u"Ping time of Slipgate Central: 12ms"_s;
    // Without a server the action stands alone, with no blank left at its end.
    QTest::newRow("no server") << u"Ping"_s << QString() << QString() << u"Ping"_s;
    QTest::newRow("no server, a value") << u"Row"_s << QString() << u"3"_s << u"Row: 3"_s;
}

void TestSpokenNames::forServer()
{
    QFETCH(QString, action);
    QFETCH(QString, server);
    QFETCH(QString, value);
    QFETCH(QString, spoken);
    QCOMPARE(SpokenNames::forServer(action, server, value), spoken);
}

void TestSpokenNames::pingTime_data()
{
    QTest::addColumn<QByteArray>("pingText");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("never probed") << QByteArray() << u"not measured"_s;
    QTest::newRow("under way") << QByteArray("***") << u"measuring"_s;
    QTest::newRow("a time") << QByteArray("12ms") << u"12ms"_s;
    QTest::newRow("error") << QByteArray("Error") << u"Error"_s;
    // The escape byte 0x1b becomes a blank, while the printable "[2J" after it is kept.
    QTest::newRow("control bytes") << QByteArray("1\x1b[2J") << u"1 [2J"_s;
    // Once both control bytes are gone nothing is left to say, so a word stands in for silence.
    QTest::newRow("only control bytes") << QByteArray("\r\n") << u"unknown"_s;
}

void TestSpokenNames::pingTime()
{
    QFETCH(QByteArray, pingText);
    QFETCH(QString, spoken);
    QCOMPARE(SpokenNames::pingTime(pingText), spoken);
}

void TestSpokenNames::players_data()
{
    QTest::addColumn<QByteArray>("users");
    QTest::addColumn<QByteArray>("maxUsers");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("both") << QByteArray("3") << QByteArray("24") << u"3 of 24"_s;
    // A missing maximum is said as such, so that the count is not taken for the whole.
    QTest::newRow("no most") << QByteArray("3") << QByteArray() << u"3 of unknown"_s;
    // With both missing a single "unknown" is enough, not "unknown of unknown".
    QTest::newRow("neither") << QByteArray() << QByteArray() << u"unknown"_s;
}

void TestSpokenNames::players()
{
    QFETCH(QByteArray, users);
    QFETCH(QByteArray, maxUsers);
    QFETCH(QString, spoken);
    QCOMPARE(SpokenNames::players(users, maxUsers), spoken);
}

// Only strings are involved, so a core application without a display will do.
QTEST_GUILESS_MAIN(TestSpokenNames)
#include "test_spokennames.moc"
