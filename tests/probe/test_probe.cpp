// The ping probe of one server: the script start, the polls, the retries.
#include "windowfixture.h"
#include "widgets/controls.h"
#include "display/pingcolour.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestProbe : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsTheScriptAndShowsTheTime();
    void attempts_data();
    void attempts();
    void unreadableOutputCountsAsAPoll();
    void reservedAddressIsAnErrorWithoutStart();
    void hostileAddressesAreNotStarted_data();
    void hostileAddressesAreNotStarted();
    void rowFormAndRecordForm();
    void scrollingDuringTheWaitKeepsTheRecord();
    void newListDuringTheWaitTakesNoResult();
    void secondProbeWaitsForTheFirst();
    void rowButtonStartsItsProbe();
    void realScriptRetriesUntilItAnswers();
    void shippedScriptPingsLoopback_data();
    void shippedScriptPingsLoopback();

private:
    WindowFixture *f = nullptr;
    FakeScript *script = nullptr;
};

void TestProbe::init()
{
    f = new WindowFixture;
    f->load(20);
    script = new FakeScript(f->test, f->dir);
    f->useFakeScript(*script);
}

void TestProbe::cleanup()
{
    delete script;
    delete f;
}

void TestProbe::startsTheScriptAndShowsTheTime()
{
    Quake &w = *f->window;
    script->answer = [](int, const QStringList &) { return replyOutput("123ms TTL"); };
    script->delayYields = 2;
    QByteArray seenDuringWait;
    bool busyDuringWait = false;
    QString captionDuringWait;
    f->test.pump.onYield = [&] {
        if (f->record(2).pingtext == "***") {
            seenDuringWait = f->record(2).pingtext;
            busyDuringWait = w.cursor().shape() == Qt::BusyCursor;
            captionDuringWait = w.rows[2].pingtime->text();
        }
        script->onYield();
    };
    w.ping_Click(2);

    QCOMPARE(f->test.processes.started.size(), 1);
    const RecordingLauncher::Started &s = f->test.processes.started[0];
    QCOMPARE(s.program, u"/bin/sh"_s);
    QCOMPARE(s.args, QStringList({f->dir.file(u"qping.bat"_s), u"127.0.0.3"_s}));
    QCOMPARE(s.workingDirectory, f->dir.path());
    QVERIFY(s.window == ProcessLauncher::Window::Hidden);

    QCOMPARE(seenDuringWait, QByteArray("***"));
    QVERIFY(busyDuringWait);
    QCOMPARE(captionDuringWait, u"???"_s);
    QCOMPARE(f->record(2).pingtext, QByteArray("123ms"));
    QCOMPARE(w.rows[2].pingtime->text(), u"123ms"_s);
    QCOMPARE(Controls::textColour(w.rows[2].pingtime), Colours::DarkGreen);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(w.PingFailures, qint16(0));
    QVERIFY(!f->dir.exists(u"qping.tmp"_s));
    QCOMPARE(w.probeUnderWay, nullptr);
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

    Quake &w = *f->window;
    script->delayYields = delayYields;
    script->emptyYields = emptyYields;
    script->answer = [&](int k, const QStringList &) -> std::optional<QByteArray> {
        const QByteArray out = outputs[qMin(k, int(outputs.size()) - 1)];
        return out == "-" ? std::nullopt : std::optional(out);
    };
    // Between attempts the record shows "Error" and PingFailures counts.
    QList<qint16> failuresAtStart;
    const auto fake = f->test.pump.onYield;
    f->test.pump.onYield = [&] {
        if (f->test.processes.started.size() > failuresAtStart.size())
            failuresAtStart.append(w.PingFailures);
        fake();
    };

    w.ping_Click(0);
    QCOMPARE(f->record(0).pingtext, result);
    QCOMPARE(f->test.processes.started.size(), starts);
    QCOMPARE(f->test.pump.sleptMs, sleptMs);
    QCOMPARE(w.PingFailures, qint16(0));
    QList<qint16> expectedFailures;
    for (int k = 0; k < starts; ++k)
        expectedFailures.append(qint16(k));
    QCOMPARE(failuresAtStart, expectedFailures);
    QVERIFY(!f->dir.exists(u"qping.tmp"_s));
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
}

void TestProbe::unreadableOutputCountsAsAPoll()
{
    // A qping.tmp that cannot be opened nor removed: every poll counts,
    // the attempts run out, and the window is not held up.
    QVERIFY(QDir(f->dir.path()).mkdir(u"qping.tmp"_s));
    QFile(f->dir.file(u"qping.tmp/x"_s)).open(QIODevice::WriteOnly);
    script->answer = [](int, const QStringList &) { return std::nullopt; };
    f->window->ping_Click(0);
    QCOMPARE(f->record(0).pingtext, QByteArray("Error"));
    QCOMPARE(f->test.processes.started.size(), 3);
    QCOMPARE(f->window->PingFailures, qint16(0));
}

void TestProbe::reservedAddressIsAnErrorWithoutStart()
{
    Quake &w = *f->window;
    f->record(1).address = "127.0.0.0";
    f->record(1).pingtext = "33ms";
    w.PingFailures = 1; // untouched by this case
    bool busy = false;
    f->test.pump.onYield = [&] { busy = busy || w.cursor().shape() == Qt::BusyCursor; };
    w.ping_Click(1);
    QCOMPARE(f->record(1).pingtext, QByteArray("Error"));
    QCOMPARE(w.rows[1].pingtime->text(), u"Error"_s);
    QVERIFY(f->test.processes.started.isEmpty());
    QCOMPARE(w.PingFailures, qint16(1));
    QVERIFY(!busy);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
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
    f->record(0).address = address;
    f->window->ping_Click(0);
    QCOMPARE(f->record(0).pingtext, QByteArray("Error"));
    QVERIFY(f->test.processes.started.isEmpty());
    QCOMPARE(f->window->PingFailures, qint16(0));
}

void TestProbe::rowFormAndRecordForm()
{
    Quake &w = *f->window;
    script->answer = [](int, const QStringList &) { return replyOutput("20ms"); };
    w.setScrollOffset(3);
    w.ping_Click(1); // row 1 shows record 4
    QCOMPARE(f->record(4).pingtext, QByteArray("20ms"));
    QCOMPARE(w.rows[1].pingtime->text(), u"20ms"_s);
    QCOMPARE(f->test.processes.started.last().args.last(), u"127.0.0.5"_s);

    w.PingAllActive = 1;
    w.ping_Click(1); // record 1 itself
    QCOMPARE(f->record(1).pingtext, QByteArray("20ms"));
    QCOMPARE(f->test.processes.started.last().args.last(), u"127.0.0.2"_s);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor); // the record form leaves the pointer
}

void TestProbe::scrollingDuringTheWaitKeepsTheRecord()
{
    Quake &w = *f->window;
    script->delayYields = 3;
    script->answer = [](int, const QStringList &) { return replyOutput("66ms"); };
    const auto fake = f->test.pump.onYield;
    f->test.pump.onYield = [&] {
        if (w.scrollOffset() == 0 && f->record(2).pingtext == "***")
            w.setScrollOffset(10);
        fake();
    };
    w.ping_Click(2);
    QCOMPARE(w.scrollOffset(), 10);
    QCOMPARE(f->record(2).pingtext, QByteArray("66ms"));
    QCOMPARE(f->record(12).pingtext, QByteArray());
    QCOMPARE(w.rows[2].pingtime->text(), u"???"_s); // row 2 now shows record 12
    QCOMPARE(f->test.processes.started.size(), 1);
}

void TestProbe::newListDuringTheWaitTakesNoResult()
{
    // An update loads another list while the probe waits: the server that
    // now sits at that index does not get the old one's time.
    Quake &w = *f->window;
    script->delayYields = 3;
    script->answer = [](int, const QStringList &) { return replyOutput("66ms"); };
    bool reloaded = false;
    const auto fake = f->test.pump.onYield;
    f->test.pump.onYield = [&] {
        if (!reloaded && f->record(2).pingtext == "***") {
            reloaded = true;
            QByteArray list = listOfServers(5);
            list.replace("127.0.0.3,", "127.0.9.9,");
            f->dir.write(u"slist.txt"_s, list);
            w.LoadServerList();
        }
        fake();
    };
    w.ping_Click(2);
    QVERIFY(reloaded);
    QCOMPARE(f->record(2).address, QByteArray("127.0.9.9"));
    QCOMPARE(f->record(2).pingtext, QByteArray());
    QCOMPARE(w.PingFailures, qint16(0));
}

void TestProbe::secondProbeWaitsForTheFirst()
{
    // Row 3's Ping pressed while row 1's probe waits: the first probe is
    // carried to its end before the second script starts, and each answer
    // lands in its own record.
    Quake &w = *f->window;
    script->delayYields = 2;
    script->answer = [](int, const QStringList &args) {
        return replyOutput(args.last() == u"127.0.0.2"_s ? "11ms" : "33ms");
    };
    QByteArray firstWhenSecondStarted;
    bool pressed = false;
    const auto fake = f->test.pump.onYield;
    f->test.pump.onYield = [&] {
        if (!pressed && f->record(1).pingtext == "***") {
            pressed = true;
            // The click arrives with the next round of window events.
            QTimer::singleShot(0, w.rows[3].ping, &QPushButton::click);
        }
        if (f->test.processes.started.size() == 2 && firstWhenSecondStarted.isNull())
            firstWhenSecondStarted = f->record(1).pingtext;
        fake();
    };
    w.ping_Click(1);
    QVERIFY(pressed);
    QCOMPARE(f->test.processes.started.size(), 2);
    QCOMPARE(f->test.processes.started[1].args.last(), u"127.0.0.4"_s);
    QCOMPARE(firstWhenSecondStarted, QByteArray("11ms"));
    QCOMPARE(f->record(1).pingtext, QByteArray("11ms"));
    QCOMPARE(f->record(3).pingtext, QByteArray("33ms"));
    QCOMPARE(w.probeUnderWay, nullptr);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
}

void TestProbe::rowButtonStartsItsProbe()
{
    script->answer = [](int, const QStringList &) { return replyOutput("7ms"); };
    f->window->setScrollOffset(5);
    f->window->rows[4].ping->click();
    QCOMPARE(f->record(9).pingtext, QByteArray("7ms"));
}

void TestProbe::realScriptRetriesUntilItAnswers()
{
    // A real script run as a process: silent on its first run, answering
    // on its second.
    f->test.pump.onYield = nullptr;
    f->test.pump.realTimeDivisor = 5;
    f->test.processes.runForReal = true;
    writeScript(f->dir, "n=$(cat runs 2>/dev/null || echo 0); echo $((n + 1)) > runs\n"
                        "echo \"$1\" > address\n"
                        "[ \"$n\" = 0 ] && exit 0\n"
                        "printf 'Reply from %s: bytes=32 time=42ms TTL=64\\n' \"$1\" > part\n"
                        "mv part qping.tmp\n");
    f->window->ping_Click(0);
    QCOMPARE(f->record(0).pingtext, QByteArray("42ms ")); // with the blank after it
    QCOMPARE(f->dir.read(u"runs"_s), QByteArray("2\n"));
    QCOMPARE(f->dir.read(u"address"_s), QByteArray("127.0.0.1\n"));
    QCOMPARE(f->window->PingFailures, qint16(0));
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
    f->test.pump.onYield = nullptr;
    f->test.pump.realTimeDivisor = 5;
    f->test.processes.runForReal = true;
    QVERIFY(QFile::copy(QStringLiteral(DRAVIMOR_SOURCE_DIR "/data/qping.bat"),
                        f->dir.file(u"qping.bat"_s)));
    f->record(0).address = address;
    f->window->ping_Click(0);
    const QByteArray text = f->record(0).pingtext;
    int ms = -1;
    QVERIFY2(pingMilliseconds(text, &ms), text.constData());
    QCOMPARE(Controls::textColour(f->window->rows[0].pingtime), Colours::DarkGreen);
    QVERIFY(!f->dir.exists(u"qping.tmp"_s));
}

QTEST_MAIN(TestProbe)
#include "test_probe.moc"
