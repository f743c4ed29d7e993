// Probes through qping.bat many at once: real scripts, real processes.
#include "platform/processlauncher.h"
#include "probe/scriptpool.h"
#include "testplatform.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Final answers by job, collected from the pool's signals.
struct Answers
{
    explicit Answers(ScriptPool &pool)
    {
        QObject::connect(&pool, &ScriptPool::answered, &pool, [this](int job, const QByteArray &t) {
            if (t != "***")
                final[job].append(t);
        });
    }
    QMap<int, QList<QByteArray>> final;
};

QList<QByteArray> loopbackAddresses(int n)
{
    QList<QByteArray> list;
    for (int i = 0; i < n; ++i)
        list.append("127.0.1." + QByteArray::number(i + 1));
    return list;
}

// Every process of the list has ended (gone, or a zombie not yet reaped).
bool allGone(const QByteArray &pids)
{
    for (const QByteArray &pid : pids.split('\n')) {
        if (pid.isEmpty())
            continue;
        QFile stat(u"/proc/"_s + QString::fromLatin1(pid) + u"/stat"_s);
        if (stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z "))
            return false;
    }
    return true;
}

bool waitDone(ScriptPool &pool, int ms)
{
    return QTest::qWaitFor([&] { return pool.isDone(); }, ms);
}
} // namespace

class TestScriptPool : public QObject
{
    Q_OBJECT
private slots:
    void shippedScriptAnswersEveryServer();
    void shippedScriptLooksNoNamesUp();
    void eachRunReadsOnlyItsOwnFolder();
    void silentScriptsAreKilledAfterThreeAttempts();
    void stopKillsEveryRunAtOnce();
    void unpingableAddressesFailWithoutAScript_data();
    void unpingableAddressesFailWithoutAScript();
};

void TestScriptPool::shippedScriptAnswersEveryServer()
{
    TempAppDir dir;
    QVERIFY(QFile::copy(QStringLiteral(DRAVIMOR_SOURCE_DIR "/data/qping.bat"),
                        dir.file(u"qping.bat"_s)));
    SystemLauncher launcher;
    ScriptPool pool(launcher, dir.path());
    Answers answers(pool);
    QSignalSpy finished(&pool, &ScriptPool::finished);
    pool.start(loopbackAddresses(20));
    QVERIFY(waitDone(pool, 20000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(answers.final.size(), 20);
    for (const QList<QByteArray> &texts : std::as_const(answers.final)) {
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].endsWith("ms"), texts[0].constData());
    }
    // The runs wrote into folders of their own, never into AppDir.
    QVERIFY(!dir.exists(u"qping.tmp"_s));
}

// A name looked up for the address could hold "time" and give a false
// ping text; the reply line names the address only.
void TestScriptPool::shippedScriptLooksNoNamesUp()
{
    TempAppDir dir;
    QProcess script;
    script.setWorkingDirectory(dir.path());
    script.start(u"/bin/sh"_s,
                 {QStringLiteral(DRAVIMOR_SOURCE_DIR "/data/qping.bat"), u"localhost"_s});
    QVERIFY(script.waitForFinished(10000));
    const QByteArray output = dir.read(u"qping.tmp"_s);
    QVERIFY2(output.contains("bytes from "), output.constData());
    QVERIFY2(!output.contains("from localhost"), output.constData());
}

void TestScriptPool::eachRunReadsOnlyItsOwnFolder()
{
    // Each run answers late and at random with its own address's number
    // as the time: a run reading another's output would show it.
    TempAppDir dir;
    dir.write(u"qping.bat"_s,
              "#!/bin/sh\nn=${1##*.}\nsleep 0.$(( (n * 7) % 10 ))\n"
              "echo \"reply from $1: time=${n}ms\" > qping.tmp.$$ && mv qping.tmp.$$ qping.tmp\n");
    SystemLauncher launcher;
    ScriptPool pool(launcher, dir.path());
    pool.setParallel(8);
    Answers answers(pool);
    pool.start(loopbackAddresses(24));
    QVERIFY(waitDone(pool, 20000));
    for (int job = 0; job < 24; ++job)
        QCOMPARE(answers.final.value(job), QList<QByteArray>{QByteArray::number(job + 1) + "ms"});
}

void TestScriptPool::silentScriptsAreKilledAfterThreeAttempts()
{
    TempAppDir dir;
    // Each start leaves a mark; the script never answers.
    dir.write(u"qping.bat"_s,
              "#!/bin/sh\necho x >> \"$0.starts\"\necho $$ >> \"$0.pids\"\nexec sleep 30\n");
    SystemLauncher launcher;
    ScriptPool pool(launcher, dir.path());
    pool.setAttemptLimit(400);
    Answers answers(pool);
    pool.start(loopbackAddresses(30));
    // All at once: three attempt limits (1.2 s) and the starts. Thirty
    // scripts one after another would take 36 s, far past this wait, so
    // finishing within it shows they ran together even on a busy machine.
    QVERIFY(waitDone(pool, 20000));
    for (int job = 0; job < 30; ++job)
        QCOMPARE(answers.final.value(job), QList<QByteArray>{"Error"});
    QCOMPARE(dir.read(u"qping.bat.starts"_s).count('x'), 90);
    // Every sleeping script was killed with its attempt.
    QVERIFY(QTest::qWaitFor([&] { return allGone(dir.read(u"qping.bat.pids"_s)); }, 2000));
}

void TestScriptPool::stopKillsEveryRunAtOnce()
{
    TempAppDir dir;
    dir.write(u"qping.bat"_s, "#!/bin/sh\necho $$ >> \"$0.pids\"\nexec sleep 30\n");
    SystemLauncher launcher;
    ScriptPool pool(launcher, dir.path());
    Answers answers(pool);
    pool.start(loopbackAddresses(10));
    QVERIFY(QTest::qWaitFor([&] { return dir.read(u"qping.bat.pids"_s).count('\n') == 10; }, 5000));
    pool.stop();
    QVERIFY(pool.isDone());
    QVERIFY(answers.final.isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return allGone(dir.read(u"qping.bat.pids"_s)); }, 2000));
}

void TestScriptPool::unpingableAddressesFailWithoutAScript_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("the no-server address") << QByteArray("127.0.0.0");
    QTest::newRow("a second command") << QByteArray("127.0.0.1;reboot");
    QTest::newRow("an option") << QByteArray("-f");
}

void TestScriptPool::unpingableAddressesFailWithoutAScript()
{
    QFETCH(QByteArray, address);
    TempAppDir dir;
    TestPlatform test;
    ScriptPool pool(test.processes, dir.path());
    Answers answers(pool);
    QSignalSpy finished(&pool, &ScriptPool::finished);
    pool.start({address});
    QVERIFY(pool.isDone());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(answers.final.value(0), QList<QByteArray>{"Error"});
    QVERIFY(test.processes.started.isEmpty());
}

QTEST_GUILESS_MAIN(TestScriptPool)
#include "test_scriptpool.moc"
