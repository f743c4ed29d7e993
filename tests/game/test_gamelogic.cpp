// The plain rules of game control: the Quake directory text, the key
// notation, the game's window title, the addresses that may be joined and
// the recent list.
#include "game/gamekeys.h"
#include "game/quakedir.h"
#include "game/recentlist.h"
#include "platform/keynotation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using KeyNotation::KeyStroke;

Q_DECLARE_METATYPE(QList<KeyStroke>)

namespace QTest {
template <> char *toString(const KeyStroke &k)
{
    return qstrdup(QByteArray((k.alt ? "Alt+" : "") + QString(k.key).toUtf8()).constData());
}
} // namespace QTest

class TestGameLogic : public QObject
{
    Q_OBJECT
private slots:
    void normalised_data();
    void normalised();
    void nativePath_data();
    void nativePath();
    void findFileInAnyCase_data();
    void findFileInAnyCase();
    void findFileInMissingDirectory();
    void keyNotation_data();
    void keyNotation();
    void pickWindow_data();
    void pickWindow();
    void serverAddress_data();
    void serverAddress();
    void connectCommand();
    void recentPush_data();
    void recentPush();
};

void TestGameLogic::normalised_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no final backslash") << u"c:\\quake_sw"_s << u"c:\\quake_sw\\"_s;
    QTest::newRow("final backslash kept") << u"c:\\quake_sw\\"_s << u"c:\\quake_sw\\"_s;
    QTest::newRow("blanks around") << u"  c:\\quake  "_s << u"c:\\quake\\"_s;
    QTest::newRow("blank after the backslash") << u"c:\\quake\\ "_s << u"c:\\quake\\\\"_s;
    QTest::newRow("leading blanks before a final backslash")
        << u"  c:\\quake\\"_s << u"  c:\\quake\\"_s;
    QTest::newRow("empty") << QString() << u"\\"_s;
    QTest::newRow("only blanks") << u"   "_s << u"\\"_s;
    QTest::newRow("tab is not a blank") << u"c:\\q\t"_s << u"c:\\q\t\\"_s;
}

void TestGameLogic::normalised()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(QuakeDir::normalised(text), expected);
}

void TestGameLogic::nativePath_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("drive dropped") << u"c:\\quake_sw\\"_s << u"/quake_sw"_s;
    QTest::newRow("upper-case drive") << u"D:\\games\\quake\\"_s << u"/games/quake"_s;
    QTest::newRow("root") << u"\\"_s << u"/"_s;
    QTest::newRow("drive only") << u"c:"_s << u"/base"_s;
    QTest::newRow("relative") << u"quake\\"_s << u"/base/quake"_s;
    QTest::newRow("relative with drive") << u"c:quake\\"_s << u"/base/quake"_s;
    QTest::newRow("two final backslashes") << u"c:\\quake\\\\"_s << u"/quake"_s;
    QTest::newRow("forward slashes") << u"/opt/quake/\\"_s << u"/opt/quake"_s;
    QTest::newRow("colon later is no drive") << u"ab:\\x\\"_s << u"/base/ab:/x"_s;
    QTest::newRow("up one level") << u"..\\quake\\"_s << u"/quake"_s;
}

void TestGameLogic::nativePath()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(QuakeDir::nativePath(text, u"/base"_s), expected);
}

void TestGameLogic::findFileInAnyCase_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Q95.BAT") << QStringList{u"Q95.BAT"_s} << u"Q95.BAT"_s;
    QTest::newRow("q95.bat") << QStringList{u"q95.bat"_s} << u"q95.bat"_s;
    QTest::newRow("Q95.bat") << QStringList{u"Q95.bat"_s} << u"Q95.bat"_s;
    QTest::newRow("exact name first") << QStringList{u"Q95.BAT"_s, u"q95.bat"_s} << u"q95.bat"_s;
    QTest::newRow("other files only") << QStringList{u"q95.bat.txt"_s, u"quake.exe"_s} << QString();
    QTest::newRow("empty directory") << QStringList() << QString();
}

void TestGameLogic::findFileInAnyCase()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(u"Q95.BAT.d"_s));
    QCOMPARE(QuakeDir::findFile(dir.path(), u"q95.bat"_s), expected);
}

void TestGameLogic::findFileInMissingDirectory()
{
    QTemporaryDir dir;
    QCOMPARE(QuakeDir::findFile(dir.filePath(u"nowhere"_s), u"q95.bat"_s), QString());
    // A directory named like the script is not the script.
    QVERIFY(QDir(dir.path()).mkdir(u"q95.bat"_s));
    QCOMPARE(QuakeDir::findFile(dir.path(), u"q95.bat"_s), QString());
}

void TestGameLogic::keyNotation_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QList<KeyStroke>>("expected");
    const QChar space(u' ');
    QTest::newRow("% ep") << u"% ep"_s
                          << QList<KeyStroke>{{space, true}, {u'e', false}, {u'p', false}};
    QTest::newRow("% r") << u"% r"_s << QList<KeyStroke>{{space, true}, {u'r', false}};
    QTest::newRow("upper-case letter is its key") << u"%E"_s << QList<KeyStroke>{{u'e', true}};
    QTest::newRow("alt holds for one key only")
        << u"%ab"_s << QList<KeyStroke>{{u'a', true}, {u'b', false}};
    QTest::newRow("trailing %") << u"x%"_s << QList<KeyStroke>{{u'x', false}};
    QTest::newRow("empty") << QString() << QList<KeyStroke>();
}

void TestGameLogic::keyNotation()
{
    QFETCH(QString, notation);
    QFETCH(QList<KeyStroke>, expected);
    QCOMPARE(KeyNotation::parse(notation), expected);
}

void TestGameLogic::pickWindow_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << QStringList{u"xterm"_s, u"quake"_s} << 1;
    QTest::newRow("any case") << QStringList{u"QUAKE"_s} << 0;
    QTest::newRow("exact before a longer title")
        << QStringList{u"Quake - console"_s, u"Quake"_s} << 1;
    QTest::newRow("beginning with quake") << QStringList{u"Dravimor"_s, u"Quake 1.06"_s} << 1;
    QTest::newRow("quake inside a title is not enough")
        << QStringList{u"About quake"_s, u"Dravimor"_s} << -1;
    QTest::newRow("no windows") << QStringList() << -1;
}

void TestGameLogic::pickWindow()
{
    QFETCH(QStringList, titles);
    QFETCH(int, expected);
    QCOMPARE(int(KeyNotation::pickWindow(titles, u"quake"_s)), expected);
}

void TestGameLogic::serverAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ip") << u"127.0.0.5"_s << true;
    QTest::newRow("ip and port") << u"127.0.0.5:26001"_s << true;
    QTest::newRow("host name") << u"quake.example-1.local"_s << true;
    QTest::newRow("host and port") << u"localhost:26000"_s << true;
    QTest::newRow("placeholder") << u"IP Address"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("second command") << u"127.0.0.5;quit"_s << false;
    QTest::newRow("blank") << u"127.0.0.5 x"_s << false;
    QTest::newRow("quote") << u"\"127.0.0.5\""_s << false;
    QTest::newRow("line break") << u"127.0.0.5\rquit"_s << false;
    QTest::newRow("control character") << u"127.0.0.5\x01"_s << false;
    QTest::newRow("empty port") << u"127.0.0.5:"_s << false;
    QTest::newRow("port 0") << u"127.0.0.5:0"_s << false;
    QTest::newRow("port too big") << u"127.0.0.5:65536"_s << false;
    QTest::newRow("port with letters") << u"127.0.0.5:26a"_s << false;
    QTest::newRow("two colons") << u"127.0.0.5:1:2"_s << false;
    QTest::newRow("leading dash") << u"-quit"_s << false;
}

void TestGameLogic::serverAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QCOMPARE(GameKeys::isServerAddress(address), accepted);
}

void TestGameLogic::connectCommand()
{
    QCOMPARE(GameKeys::connectCommand(u"127.0.0.5:26000"_s), u"connect 127.0.0.5:26000\r"_s);
}

void TestGameLogic::recentPush_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("joins");
    QTest::addColumn<QStringList>("expected");
    const QStringList old{u"o0"_s, u"o1"_s, u"o2"_s, u"o3"_s, u"o4"_s};
    const QStringList empty(5, u"-1"_s);
    QTest::newRow("A, B, A") << old << QStringList{u"A"_s, u"B"_s, u"A"_s}
                             << QStringList{u"A"_s, u"B"_s, u"A"_s, u"o0"_s, u"o1"_s};
    QTest::newRow("the same twice") << old << QStringList{u"A"_s, u"A"_s}
                                    << QStringList{u"A"_s, u"o0"_s, u"o1"_s, u"o2"_s, u"o3"_s};
    QTest::newRow("entry 0 again") << old << QStringList{u"o0"_s} << old;
    QTest::newRow("case counts") << old << QStringList{u"O0"_s}
                                 << QStringList{u"O0"_s, u"o0"_s, u"o1"_s, u"o2"_s, u"o3"_s};
    QTest::newRow("six joins") << old
                               << QStringList{u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s, u"a5"_s, u"a6"_s}
                               << QStringList{u"a6"_s, u"a5"_s, u"a4"_s, u"a3"_s, u"a2"_s};
    QTest::newRow("from five -1") << empty << QStringList{u"A"_s}
                                  << QStringList{u"A"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s};
}

void TestGameLogic::recentPush()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, joins);
    QFETCH(QStringList, expected);
    QStringList list = before;
    for (const QString &address : joins)
        Recent::push(list, address);
    QCOMPARE(list, expected);
}

QTEST_GUILESS_MAIN(TestGameLogic)
#include "test_gamelogic.moc"
