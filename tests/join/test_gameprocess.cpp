// Which processes belong to a game the program started: by the session the
// started game leads, or by descent.
#include "join/gameprocess.h"

#include <QProcess>
#include <QtTest>
#include <csignal>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

class TestGameProcess : public QObject
{
    Q_OBJECT
private slots:
    void parseStat_data();
    void parseStat();
    void startedGameAndWhatItStarts();
};

void TestGameProcess::parseStat_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("parent"); // -1: not read
    QTest::addColumn<qint64>("session");
    QTest::newRow("plain") << QByteArray("42 (sh) S 7 42 42 0 -1 4194560") << qint64(7)
                           << qint64(42);
    QTest::newRow("name with blanks and brackets")
        << QByteArray("42 (a) b (c) R 9 40 41 0") << qint64(9) << qint64(41);
    QTest::newRow("cut short") << QByteArray("42 (sh) S 7") << qint64(-1) << qint64(-1);
    QTest::newRow("no name") << QByteArray("42 sh S 7 42 42") << qint64(-1) << qint64(-1);
    QTest::newRow("not numbers") << QByteArray("42 (sh) S x 42 y") << qint64(-1) << qint64(-1);
}

void TestGameProcess::parseStat()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, parent);
    QFETCH(qint64, session);
    const std::optional<GameProcess::Stat> stat = GameProcess::parseStat(text);
    QCOMPARE(stat.has_value(), parent >= 0);
    if (stat) {
        QCOMPARE(stat->parent, parent);
        QCOMPARE(stat->session, session);
    }
}

// A game started detached (a session of its own) whose script starts the
// game in the background and ends: the game is still the started one's,
// this process is not.
void TestGameProcess::startedGameAndWhatItStarts()
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(u"game.pid"_s);
    QProcess script;
    script.setProgram(u"/bin/sh"_s);
    script.setArguments({u"-c"_s, u"timeout 30 sleep 30 & echo $! > \"$1\""_s, u"sh"_s, pidFile});
    qint64 started = 0;
    QVERIFY(script.startDetached(&started));
    // Read at once, as the program does: the script ends soon after.
    const QSet<qint64> marks = GameProcess::marksOfStart(started);
    QFile file(pidFile);
    QTRY_VERIFY(file.exists() && file.size() > 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 game = file.readAll().trimmed().toLongLong();
    QVERIFY(game > 1);
    QVERIFY(marks.contains(started));
    QVERIFY(GameProcess::belongsTo(game, marks));
    // Not this program, nor anything else in its session.
    QVERIFY(!GameProcess::belongsTo(QCoreApplication::applicationPid(), marks));
    QVERIFY(!GameProcess::belongsTo(game, {}));
    QVERIFY(!GameProcess::belongsTo(0, marks));
    // Descent alone: this program from its parent.
    QVERIFY(GameProcess::belongsTo(QCoreApplication::applicationPid(), {getppid()}));
    ::kill(pid_t(game), SIGTERM);
}

QTEST_GUILESS_MAIN(TestGameProcess)
#include "test_gameprocess.moc"
