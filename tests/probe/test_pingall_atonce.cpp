// Ping All at once, end to end under a real X server: real qping.bat
// scripts, every server probed together, results landing as they come.
#include "probe/pingallrun.h"
#include "probe/scriptpool.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QSet>
#include <QtTest>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
// Server 127.0.0.n answers after n/10 s with a time of n ms; an address
// ending in .99 never answers. Every start leaves its working folder.
const QByteArray kScript =
    "#!/bin/sh\n"
    "pwd >> \"$0.folders\"\n"
    "n=${1##*.}\n"
    "[ \"$n\" = 99 ] && echo $$ >> \"$0.pids\" && exec sleep 60\n"
    "sleep $(( n / 10 )).$(( n % 10 ))\n"
    "echo \"64 bytes from $1: icmp_seq=1 ttl=64 time=${n}ms\" > qping.tmp.$$\n"
    "mv qping.tmp.$$ qping.tmp\n";
} // namespace

class TestPingAllAtOnce : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsFillAsAnswersComeThenTheListIsSorted();
    void abortStopsEveryProbeAtOnce();

private:
    void load(const QList<int> &lastParts);
    std::optional<WindowFixture> f;
};

void TestPingAllAtOnce::init()
{
    f.emplace();
    f->test.processes.runForReal = true;
    f->test.pump.realTimeDivisor = 1;
    writeScript(f->dir, kScript.mid(10));
    f->checkBox(u"pingAllAtOnceCheck"_s)->setChecked(true);
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
}

void TestPingAllAtOnce::cleanup()
{
    f.reset();
}

// Servers 127.0.0.<n> for the given n, in that order, named "S<n>".
void TestPingAllAtOnce::load(const QList<int> &lastParts)
{
    QByteArray list;
    for (int n : lastParts)
        list += "127.0.0." + QByteArray::number(n) + ",Loc,S" + QByteArray::number(n) + ",dm" +
                QByteArray::number(n % 2) + ",1,8\r\n";
    f->dir.write(u"slist.txt"_s, list);
    f->window->setWindowHeight(4965);
    f->window->updater().loadServerList();
}

void TestPingAllAtOnce::rowsFillAsAnswersComeThenTheListIsSorted()
{
    load({9, 3, 6, 1, 7, 2});
    f->checkBox(u"sortAfterPingAllCheck"_s)->setChecked(true);
    f->checkBox(u"sortByMapCheck"_s)->setChecked(false);
    QList<QList<QByteArray>> seen;
    QList<int> offsets;
    f->test.pump.onYield = [&] {
        QList<QByteArray> texts;
        for (int i = 0; i < 6; ++i)
            texts << f->record(i).pingtext;
        if (seen.isEmpty() || seen.last() != texts)
            seen << texts;
        offsets << f->scrollOffset();
    };
    f->button(u"pingAllButton"_s)->click();
    // Together: the fastest answered while the slowest still ran
    // (bench_waits times the run against the slowest server).
    bool partly = false;
    for (const QList<QByteArray> &texts : seen)
        partly = partly || (texts[3] == "1ms" && texts[0] == "***");
    QVERIFY(partly);
    // The list stayed at its top, and is sorted by ping at the end.
    for (int offset : offsets)
        QCOMPARE(offset, 0);
    QStringList shown;
    for (int row = 0; row < 5; ++row)
        shown << f->label(u"listFrame/pingTime"_s, row)->text();
    QCOMPARE(shown, (QStringList{u"1ms"_s, u"2ms"_s, u"3ms"_s, u"6ms"_s, u"7ms"_s}));
    QCOMPARE(f->record(5).pingtext, QByteArray("9ms"));
    // Each run wrote into a folder of its own, never into AppDir.
    const QList<QByteArray> folders = f->dir.read(u"qping.bat.folders"_s).trimmed().split('\n');
    QCOMPARE(folders.size(), 6);
    QCOMPARE(QSet<QByteArray>(folders.begin(), folders.end()).size(), 6);
    QVERIFY(!folders.contains(f->dir.path().toUtf8()));
    QVERIFY(!f->dir.exists(u"qping.tmp"_s));
    QVERIFY(f->control<QProgressBar>(u"pingAllProgress"_s)->isHidden());
    QVERIFY(f->button(u"updateButton"_s)->isEnabled());
}

void TestPingAllAtOnce::abortStopsEveryProbeAtOnce()
{
    load({1, 99, 99, 99, 2});
    f->checkBox(u"sortAfterPingAllCheck"_s)->setChecked(false);
    bool aborted = false;
    f->test.pump.onYield = [&] {
        // Once both answering servers are in, the silent ones still run.
        if (!aborted && f->record(0).pingtext == "1ms" && f->record(4).pingtext == "2ms") {
            aborted = true;
            QCOMPARE(f->record(1).pingtext, QByteArray("***"));
            QVERIFY(!f->control<QProgressBar>(u"pingAllProgress"_s)->isHidden());
            QCOMPARE(f->control<QProgressBar>(u"pingAllProgress"_s)->value(), 2);
            f->button(u"abortButton"_s)->click();
        }
    };
    QElapsedTimer clock;
    clock.start();
    f->button(u"pingAllButton"_s)->click();
    QVERIFY(aborted);
    // Sooner than one attempt of a silent script would last
    // (bench_waits times the abort).
    QVERIFY2(clock.elapsed() < ScriptPool::kDefaultAttemptMs,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!f->window->pingAllRun().isActive());
    // The stopped probes give their servers back their former text.
    QCOMPARE(f->record(1).pingtext, QByteArray());
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 1)->text(), u"???"_s);
    // Every silent script was killed with the abort, and its end is taken
    // (the process reaped, its handle let go) while the test waits.
    const QList<QByteArray> pids = f->dir.read(u"qping.bat.pids"_s).trimmed().split('\n');
    QCOMPARE(pids.size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(pids.begin(), pids.end(),
                                         [](const QByteArray &pid) {
                                             return !QFile::exists(u"/proc/"_s +
                                                                   QString::fromLatin1(pid));
                                         }),
                             5000);
}

QTEST_MAIN(TestPingAllAtOnce)
#include "test_pingall_atonce.moc"
