// The ping probe of one server: the script start, the polls, the retries,
// and the record the result lands in.
#include "display/pingcolour.h"
#include "probe/pingprobe.h"
#include "widgets/controls.h"
#include "windowfixture.h"

#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// A child the probe started has ended: killed, or let go (which kills it).
bool ended(const RecordingLauncher::Started &s)
{
    return s.child && (!s.fake || !s.fake->isRunning());
}
} // namespace

class TestProbe : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsTheScriptAndShowsTheTime();
    void attempts_data();
    void attempts();
    void lateOrStaleOutputIsNoAnswer_data();
    void lateOrStaleOutputIsNoAnswer();
    void unreadableOutputCountsAsAPoll();
    void reservedAddressIsAnErrorWithoutStart();
    void hostileAddressesAreNotStarted_data();
    void hostileAddressesAreNotStarted();
    void rowPingProbesTheRecordItShows_data();
    void rowPingProbesTheRecordItShows();
    void scrollingDuringTheWaitKeepsTheRecord();
    void sortDuringTheWaitFollowsTheRecord();
    void newListDuringTheWaitTakesNoResult_data();
    void newListDuringTheWaitTakesNoResult();
    void secondProbeWaitsForTheFirst();
    void realScriptRetriesUntilItAnswers();
    void shippedScriptPingsLoopback_data();
    void shippedScriptPingsLoopback();

private:
    // Loads the list of 20 servers with server i at address.
    void loadWithAddress(int i, const QByteArray &address);
    void ping(int row) { f->button(u"listFrame/pingButton"_s, row)->click(); }
    // Runs the real shell on qping.bat, with real (shortened) sleeps.
    void runForReal(int divisor);

    std::optional<WindowFixture> f;
    FakeScript *script = nullptr;
};

void TestProbe::init()
{
    f.emplace();
    f->load(20);
    script = new FakeScript(f->test, f->dir);
    f->useFakeScript(*script);
}

void TestProbe::cleanup()
{
    delete script;
    f.reset();
}

void TestProbe::loadWithAddress(int i, const QByteArray &address)
{
    const QByteArray from = loopbackAddress(i) + ',';
    f->dir.write(u"slist.txt"_s, listOfServers(20).replace(from, QByteArray(address + ',')));
    f->window->updater().loadServerList();
    QCOMPARE(f->record(i).address, address);
}

void TestProbe::runForReal(int divisor)
{
    f->test.pump.onYield = nullptr;
    f->test.pump.realTimeDivisor = divisor;
    f->test.processes.runForReal = true;
}

void TestProbe::startsTheScriptAndShowsTheTime()
{
    MainWindow &w = *f->window;
    script->answer = [](int, const QStringList &) { return replyOutput("123ms TTL"); };
    script->delayYields = 2;
    bool busyDuringWait = false;
    bool childRunsDuringWait = false;
    QString captionDuringWait;
    f->test.pump.onYield = [&] {
        if (f->record(2).pingtext == "***") {
            busyDuringWait = w.cursor().shape() == Qt::BusyCursor;
            childRunsDuringWait = f->test.processes.started[0].fake->isRunning();
            captionDuringWait = f->label(u"listFrame/pingTime"_s, 2)->text();
        }
        script->onYield();
    };
    ping(2);

    QCOMPARE(f->test.processes.started.size(), 1);
    const RecordingLauncher::Started &s = f->test.processes.started[0];
    QCOMPARE(s.program, u"/bin/sh"_s);
    QCOMPARE(s.args, QStringList({f->dir.file(u"qping.bat"_s), u"127.0.0.3"_s}));
    QCOMPARE(s.workingDirectory, f->dir.path());
    QVERIFY(s.child);

    QVERIFY(busyDuringWait);
    QVERIFY(childRunsDuringWait);
    QCOMPARE(captionDuringWait, u"???"_s);
    QCOMPARE(f->record(2).pingtext, QByteArray("123ms"));
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 2)->text(), u"123ms"_s);
    QCOMPARE(Controls::textColour(f->label(u"listFrame/pingTime"_s, 2)), Colours::DarkGreen);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(ended(s));
    QVERIFY(!f->dir.exists(u"qping.tmp"_s));
    QVERIFY(!w.probe().isProbing());
}

void TestProbe::attempts_data()
{
    QTest::addColumn<QList<QByteArray>>("outputs"); // per start; "-" writes nothing
    QTest::addColumn<int>("delayYields");
    QTest::addColumn<int>("emptyYields");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("starts");
    QTest::addColumn<qint64>("sleptMs");

    // A file without a reply line is read at every poll: 30 x 25 ms.
    QTest::newRow("no reply line: three attempts")
        << QList<QByteArray>{noReplyOutput()} << 0 << 0 << QByteArray("Error") << 3
        << qint64(3 * 30 * 25);
    // No file at all: 30 x 250 ms, then the second attempt reads it.
    QTest::newRow("first fails, second answers")
        << QList<QByteArray>{"-", replyOutput("12ms")} << 0 << 0 << QByteArray("12ms") << 2
        << qint64(30 * 250 + 25);
    QTest::newRow("output appears late") << QList<QByteArray>{replyOutput("48ms")} << 7 << 0
                                         << QByteArray("48ms") << 1 << qint64(7 * 250 + 25);
    QTest::newRow("empty file first") << QList<QByteArray>{replyOutput("250ms")} << 0 << 4
                                      << QByteArray("250ms") << 1 << qint64(4 * 100 + 25);
    QTest::newRow("reply line ends after time=")
        << QList<QByteArray>{"Reply from 127.0.0.1: time=\n"} << 0 << 0 << QByteArray() << 1
        << qint64(25);
}

void TestProbe::attempts()
{
    QFETCH(QList<QByteArray>, outputs);
    QFETCH(int, delayYields);
    QFETCH(int, emptyYields);
    QFETCH(QByteArray, result);
    QFETCH(int, starts);
    QFETCH(qint64, sleptMs);

    script->delayYields = delayYields;
    script->emptyYields = emptyYields;
    script->answer = [&](int k, const QStringList &) -> std::optional<QByteArray> {
        const QByteArray out = outputs[qMin(k, int(outputs.size()) - 1)];
        return out == "-" ? std::nullopt : std::optional(out);
    };
    // At each start: what the record shows, and whether the script of the
    // attempt before has ended.
    QByteArrayList textAtStart;
    bool earlierEnded = true;
    const auto &started = f->test.processes.started;
    f->test.pump.onYield = [&] {
        while (textAtStart.size() < started.size()) {
            textAtStart.append(f->record(0).pingtext);
            for (qsizetype k = 0; k + 1 < started.size(); ++k)
                earlierEnded = earlierEnded && ended(started[k]);
        }
        script->onYield();
    };

    ping(0);
    QCOMPARE(f->record(0).pingtext, result);
    QCOMPARE(started.size(), starts);
    QCOMPARE(f->test.pump.sleptMs, sleptMs);
    // Between attempts the record shows "Error".
    QByteArrayList expected{QByteArray()};
    while (expected.size() < starts)
        expected.append("Error");
    QCOMPARE(textAtStart, expected);
    QVERIFY(earlierEnded);
    QVERIFY(ended(started.last()));
    QVERIFY(!f->dir.exists(u"qping.tmp"_s));
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);
}

void TestProbe::lateOrStaleOutputIsNoAnswer_data()
{
    QTest::addColumn<QByteArray>("stale");          // qping.tmp before the click
    QTest::addColumn<QList<int>>("delays");         // yields after start k
    QTest::addColumn<QList<QByteArray>>("outputs"); // "-" writes nothing
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("starts");

    QTest::newRow("stale output, the script answers")
        << replyOutput("1ms") << QList<int>{3} << QList<QByteArray>{replyOutput("50ms")}
        << QByteArray("50ms") << 1;
    QTest::newRow("stale output, the script is silent")
        << replyOutput("1ms") << QList<int>{3} << QList<QByteArray>{"-"} << QByteArray("Error")
        << 3;
    // An attempt lasts some 30 yields: the first script would answer in
    // the second attempt, before the second script, had it not been killed
    // at the end of its own.
    QTest::newRow("first script answers after its attempt")
        << QByteArray() << QList<int>{40, 15}
        << QList<QByteArray>{replyOutput("999ms"), replyOutput("12ms")} << QByteArray("12ms") << 2;
}

void TestProbe::lateOrStaleOutputIsNoAnswer()
{
    QFETCH(QByteArray, stale);
    QFETCH(QList<int>, delays);
    QFETCH(QList<QByteArray>, outputs);
    QFETCH(QByteArray, result);
    QFETCH(int, starts);

    if (!stale.isNull())
        f->dir.write(u"qping.tmp"_s, stale);
    // Script k writes its output delays[k] yields after its start, if it
    // still runs then: a killed script writes nothing.
    const auto &started = f->test.processes.started;
    QList<int> age;
    f->test.pump.onYield = [&] {
        for (qsizetype k = 0; k < started.size(); ++k) {
            if (age.size() <= k)
                age.append(0);
            const QByteArray out = outputs.value(k, outputs.last());
            if (!ended(started[k]) && ++age[k] == delays.value(k, delays.last()) && out != "-")
                f->dir.write(u"qping.tmp"_s, out);
        }
    };
    ping(0);
    QCOMPARE(f->record(0).pingtext, result);
    QCOMPARE(started.size(), starts);
    for (const RecordingLauncher::Started &s : started)
        QVERIFY(ended(s));
    QVERIFY(!f->dir.exists(u"qping.tmp"_s));
}

void TestProbe::unreadableOutputCountsAsAPoll()
{
    // A qping.tmp that cannot be opened nor removed: every poll counts,
    // the attempts run out, and the window is not held up.
    QVERIFY(QDir(f->dir.path()).mkdir(u"qping.tmp"_s));
    QFile(f->dir.file(u"qping.tmp/x"_s)).open(QIODevice::WriteOnly);
    script->answer = [](int, const QStringList &) { return std::nullopt; };
    ping(0);
    QCOMPARE(f->record(0).pingtext, QByteArray("Error"));
    QCOMPARE(f->test.processes.started.size(), 3);
    QVERIFY(!f->window->probe().isProbing());
    // The next probe has three attempts of its own.
    ping(1);
    QCOMPARE(f->record(1).pingtext, QByteArray("Error"));
    QCOMPARE(f->test.processes.started.size(), 6);
}

void TestProbe::reservedAddressIsAnErrorWithoutStart()
{
    loadWithAddress(1, "127.0.0.0");
    const int yields = f->test.pump.yields;
    ping(1);
    QCOMPARE(f->record(1).pingtext, QByteArray("Error"));
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 1)->text(), u"Error"_s);
    QVERIFY(f->test.processes.started.isEmpty());
    // Nothing waited: no yield, no sleep.
    QCOMPARE(f->test.pump.yields, yields);
    QCOMPARE(f->test.pump.sleeps, 0);
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);
}

void TestProbe::hostileAddressesAreNotStarted_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("command after ;") << QByteArray("127.0.0.1;touch pwned");
    QTest::newRow("command substitution") << QByteArray("$(touch pwned)");
    QTest::newRow("option") << QByteArray("-f");
    QTest::newRow("blank and option") << QByteArray("127.0.0.1 -c 1000");
    QTest::newRow("quote") << QByteArray("127.0.0.1'");
}

void TestProbe::hostileAddressesAreNotStarted()
{
    QFETCH(QByteArray, address);
    loadWithAddress(0, address);
    ping(0);
    QCOMPARE(f->record(0).pingtext, QByteArray("Error"));
    QVERIFY(f->test.processes.started.isEmpty());
    QVERIFY(!f->dir.exists(u"pwned"_s));
}

void TestProbe::rowPingProbesTheRecordItShows_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("row");
    QTest::newRow("top row, top of the list") << 0 << 0;
    QTest::newRow("row 1 scrolled by 3") << 3 << 1;
    QTest::newRow("last row scrolled by 5") << 5 << 4;
}

void TestProbe::rowPingProbesTheRecordItShows()
{
    QFETCH(int, offset);
    QFETCH(int, row);
    script->answer = [](int, const QStringList &) { return replyOutput("20ms"); };
    f->listScrollBar()->setValue(offset);
    ping(row);
    QCOMPARE(f->record(offset + row).pingtext, QByteArray("20ms"));
    QCOMPARE(f->label(u"listFrame/pingTime"_s, row)->text(), u"20ms"_s);
    QCOMPARE(f->test.processes.started.size(), 1);
    QCOMPARE(f->test.processes.started[0].args.last(),
             QString::fromLatin1(loopbackAddress(offset + row)));
}

void TestProbe::scrollingDuringTheWaitKeepsTheRecord()
{
    script->delayYields = 3;
    script->answer = [](int, const QStringList &) { return replyOutput("66ms"); };
    f->test.pump.onYield = [&] {
        if (f->scrollOffset() == 0 && f->record(2).pingtext == "***")
            f->listScrollBar()->setValue(10);
        script->onYield();
    };
    ping(2);
    QCOMPARE(f->scrollOffset(), 10);
    QCOMPARE(f->record(2).pingtext, QByteArray("66ms"));
    QCOMPARE(f->record(12).pingtext, QByteArray());
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 2)->text(), u"???"_s); // row 2 now shows record 12
    QCOMPARE(f->test.processes.started.size(), 1);
}

void TestProbe::sortDuringTheWaitFollowsTheRecord()
{
    // Sort pressed while server 2's probe waits: by map, server 2 (dm2)
    // moves down past the dm0 and dm1 servers, and its time follows it.
    f->window->setWindowHeight(6315); // eight rows
    f->checkBox(u"sortByMapCheck"_s)->setChecked(true);
    f->checkBox(u"sortByPingCheck"_s)->setChecked(false);
    script->delayYields = 3;
    script->answer = [](int, const QStringList &) { return replyOutput("66ms"); };
    bool sorted = false;
    f->test.pump.onYield = [&] {
        if (!sorted && f->record(2).pingtext == "***") {
            sorted = true;
            f->button(u"sortButton"_s)->click();
        }
        script->onYield();
    };
    ping(2);
    QVERIFY(sorted);
    int at = -1;
    for (int i = 0; i < f->serverCount(); ++i) {
        if (f->record(i).address == "127.0.0.3")
            at = i;
        else
            QCOMPARE(f->record(i).pingtext, QByteArray());
    }
    QCOMPARE(at, 6); // after dm0's and dm1's three servers each
    QCOMPARE(f->record(at).pingtext, QByteArray("66ms"));
    QCOMPARE(f->label(u"listFrame/pingTime"_s, at)->text(), u"66ms"_s);
    QCOMPARE(f->test.processes.started.size(), 1);
}

void TestProbe::newListDuringTheWaitTakesNoResult_data()
{
    QTest::addColumn<QByteArray>("list");
    // The server that now sits at that index is another one.
    QTest::newRow("another server at the index")
        << listOfServers(5).replace("127.0.0.3,", "127.0.9.9,");
    // The same servers again: records of a new list, however alike.
    QTest::newRow("the same list again") << listOfServers(20);
}

void TestProbe::newListDuringTheWaitTakesNoResult()
{
    QFETCH(QByteArray, list);
    script->delayYields = 3;
    script->answer = [](int, const QStringList &) { return replyOutput("66ms"); };
    bool reloaded = false;
    f->test.pump.onYield = [&] {
        if (!reloaded && f->record(2).pingtext == "***") {
            reloaded = true;
            f->dir.write(u"slist.txt"_s, list);
            f->window->updater().loadServerList();
        }
        script->onYield();
    };
    ping(2);
    QVERIFY(reloaded);
    QCOMPARE(f->test.processes.started.size(), 1);
    for (int i = 0; i < f->serverCount(); ++i)
        QCOMPARE(f->record(i).pingtext, QByteArray());
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 2)->text(), u"???"_s);
}

void TestProbe::secondProbeWaitsForTheFirst()
{
    // Row 3's Ping pressed while row 1's probe waits: the first probe is
    // carried to its end before the second script starts, and each answer
    // lands in its own record.
    script->delayYields = 2;
    script->answer = [](int, const QStringList &args) {
        return replyOutput(args.last() == u"127.0.0.2"_s ? "11ms" : "33ms");
    };
    QByteArray firstWhenSecondStarted;
    bool pressed = false;
    f->test.pump.onYield = [&] {
        if (!pressed && f->record(1).pingtext == "***") {
            pressed = true;
            // The click arrives with the next round of window events.
            QTimer::singleShot(0, f->button(u"listFrame/pingButton"_s, 3), &QPushButton::click);
        }
        if (f->test.processes.started.size() == 2 && firstWhenSecondStarted.isNull())
            firstWhenSecondStarted = f->record(1).pingtext;
        script->onYield();
    };
    ping(1);
    QVERIFY(pressed);
    QCOMPARE(f->test.processes.started.size(), 2);
    QCOMPARE(f->test.processes.started[1].args.last(), u"127.0.0.4"_s);
    QCOMPARE(firstWhenSecondStarted, QByteArray("11ms"));
    QCOMPARE(f->record(1).pingtext, QByteArray("11ms"));
    QCOMPARE(f->record(3).pingtext, QByteArray("33ms"));
    QVERIFY(!f->window->probe().isProbing());
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);
}

void TestProbe::realScriptRetriesUntilItAnswers()
{
    // A real script run as a process: silent on its first run, answering
    // on its second.
    runForReal(5);
    writeScript(f->dir, "n=$(cat runs 2>/dev/null || echo 0); echo $((n + 1)) > runs\n"
                        "echo \"$1\" > address\n"
                        "[ \"$n\" = 0 ] && exit 0\n"
                        "printf 'Reply from %s: bytes=32 time=42ms TTL=64\\n' \"$1\" > part\n"
                        "mv part qping.tmp\n");
    ping(0);
    QCOMPARE(f->record(0).pingtext, QByteArray("42ms ")); // with the blank after it
    QCOMPARE(f->dir.read(u"runs"_s), QByteArray("2\n"));
    QCOMPARE(f->dir.read(u"address"_s), QByteArray("127.0.0.1\n"));
}

void TestProbe::shippedScriptPingsLoopback_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("address") << QByteArray("127.0.0.1");
    QTest::newRow("address with port") << QByteArray("127.0.0.1:26000");
}

void TestProbe::shippedScriptPingsLoopback()
{
    QFETCH(QByteArray, address);
    loadWithAddress(0, address);
    runForReal(5);
    QVERIFY(QFile::copy(QStringLiteral(DRAVIMOR_SOURCE_DIR "/data/qping.bat"),
                        f->dir.file(u"qping.bat"_s)));
    ping(0);
    const QByteArray text = f->record(0).pingtext;
    int ms = -1;
    QVERIFY2(pingMilliseconds(text, &ms), text.constData());
    QCOMPARE(Controls::textColour(f->label(u"listFrame/pingTime"_s, 0)), Colours::DarkGreen);
    QVERIFY(!f->dir.exists(u"qping.tmp"_s));
}

QTEST_MAIN(TestProbe)
#include "test_probe.moc"
