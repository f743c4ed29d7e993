// The plain rules of game control: the Quake directory text and the
// recent list.
#include "game/quakedir.h"
#include "game/recentlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
// Checks text and list rules by table, with no window and no game. Each method whose name ends in
// _data fills rows, and Qt Test runs the method of the same name without that ending once per row,
// fetching the columns by name. The path rules compare strings alone, while the file search runs
// on a temporary directory made anew for every run. The class has no fields, so no row depends on
// an earlier one.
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
    // The text ends in a blank, not a backslash, so the blank goes and a backslash is added after
    // the one already there: two in the result.
    QTest::newRow("blank after the backslash") << u"c:\\quake\\ "_s << u"c:\\quake\\\\"_s;
    // A text that already ends in a backslash comes back unchanged, even its leading blanks.
    QTest::newRow("leading blanks before a final backslash")
        << u"  c:\\quake\\"_s << u"  c:\\quake\\"_s;
    // Nothing in still gives one backslash, which nativePath below turns into the root, not the
    // base directory.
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
    // Without the drive nothing is left, so the result is the base directory itself.
    QTest::newRow("drive only") << u"c:"_s << u"/base"_s;
    QTest::newRow("relative") << u"quake\\"_s << u"/base/quake"_s;
    // A drive does not make a path absolute; the backslash after it does. Here there is none, so
    // the base goes in front.
    QTest::newRow("relative with drive") << u"c:quake\\"_s << u"/base/quake"_s;
    QTest::newRow("two final backslashes") << u"c:\\quake\\\\"_s << u"/quake"_s;
    QTest::newRow("forward slashes") << u"/opt/quake/\\"_s << u"/opt/quake"_s;
    // A colon counts as a drive mark in second place only. Here it is third, so "ab:" stays as a
    // directory name under the base.
    QTest::newRow("colon later is no drive") << u"ab:\\x\\"_s << u"/base/ab:/x"_s;
    // The ".." is resolved in the text: /base/../quake becomes /quake.
    QTest::newRow("up one level") << u"..\\quake\\"_s << u"/quake"_s;
}

void TestGameLogic::nativePath()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The base is passed in, so the result does not hang on the directory the test runs in.
    QCOMPARE(QuakeDir::nativePath(text, u"/base"_s), expected);
}

void TestGameLogic::findFileInAnyCase_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Q95.BAT") << QStringList{u"Q95.BAT"_s} << u"Q95.BAT"_s;
    QTest::newRow("q95.bat") << QStringList{u"q95.bat"_s} << u"q95.bat"_s;
    QTest::newRow("Q95.bat") << QStringList{u"Q95.bat"_s} << u"Q95.bat"_s;
    // Both spellings match when case is ignored; the one spelled as asked must win. The row needs
    // a file system that tells case apart.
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
        // Opening for writing is what creates the file; its content does not matter.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Present in every row, even "empty directory": a longer name that starts like the script must
    // not be taken for it.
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

void TestGameLogic::recentPush_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("joins");
    QTest::addColumn<QStringList>("expected");
    const QStringList old{u"o0"_s, u"o1"_s, u"o2"_s, u"o3"_s, u"o4"_s};
    // "-1" marks a slot without a server; the list keeps its length of five.
    const QStringList empty(5, u"-1"_s);
    // Only entry 0 is compared with the new address. After A and B the list is B, A, o0, o1, o2;
    // the second A differs from B, so it goes in front and the older A stays.
    QTest::newRow("A, B, A") << old << QStringList{u"A"_s, u"B"_s, u"A"_s}
                             << QStringList{u"A"_s, u"B"_s, u"A"_s, u"o0"_s, u"o1"_s};
    QTest::newRow("the same twice") << old << QStringList{u"A"_s, u"A"_s}
                                    << QStringList{u"A"_s, u"o0"_s, u"o1"_s, u"o2"_s, u"o3"_s};
    QTest::newRow("entry 0 again") << old << QStringList{u"o0"_s} << old;
    QTest::newRow("case counts") << old << QStringList{u"O0"_s}
                                 << QStringList{u"O0"_s, u"o0"_s, u"o1"_s, u"o2"_s, u"o3"_s};
    // The sixth join pushes a1 off the end, so the list never grows past five.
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
    // push changes the list in place, so it works on a copy of the row's data.
    QStringList list = before;
    for (const QString &address : joins)
        Recent::push(list, address);
    QCOMPARE(list, expected);
}

QTEST_GUILESS_MAIN(TestGameLogic)
#include "test_gamelogic.moc"
