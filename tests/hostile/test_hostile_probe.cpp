// The ping probe against outside trouble: a huge junk qping.tmp, a missing
// or unstartable qping.bat. None may crash the window or hold it up.
#include "probe/pingprobe.h"
#include "windowfixture.h"

#include <QLabel>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// 1 MiB of reproducible junk bytes, all 256 values, no reply marker.
QByteArray junk(int size = 1 << 20)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char &c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x >> 24);
    }
    return bytes;
}

// Polls one probe may make: three attempts of thirty.
constexpr int kMostPolls = 3 * 30;
} // namespace

class TestHostileProbe : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void hugeJunkOutput_data();
    void hugeJunkOutput();
    void missingScript();
    void scriptThatCannotStart();

private:
    void checkUntouched();

    std::optional<WindowFixture> f;
    FakeScript *script = nullptr;
    QByteArray m_list;
};

void TestHostileProbe::init()
{
    f.emplace();
    f->load(5);
    m_list = f->dir.read(u"slist.txt"_s);
    script = new FakeScript(f->test, f->dir);
    f->useFakeScript(*script);
}

void TestHostileProbe::cleanup()
{
    delete script;
    f.reset();
}

// After any probe: no output left behind, the list file as it was, the
// pointer back, no probe left under way.
void TestHostileProbe::checkUntouched()
{
    QVERIFY(!f->dir.exists(u"qping.tmp"_s));
    QCOMPARE(f->dir.read(u"slist.txt"_s), m_list);
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!f->window->probe().isProbing());
    QVERIFY(f->test.pump.sleeps <= kMostPolls);
}

void TestHostileProbe::hugeJunkOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("starts");

    const QByteArray bytes = junk();
    QVERIFY(!bytes.contains("time=") && !bytes.contains("time<"));
    QTest::newRow("1 MiB of junk") << bytes << QByteArray("Error") << 3;
    QTest::newRow("1 MiB of line ends")
        << QByteArray(1 << 19, '\n').replace("\n", "\r\n") << QByteArray("Error") << 3;
    QTest::newRow("1 MiB of junk, then a reply")
        << bytes + '\n' + replyOutput("12ms") << QByteArray("12ms") << 1;
    // The marker opens a 1 MiB line: only five bytes of it are taken.
    const QByteArray five = QByteArray(bytes.left(5)).replace('\n', 'x');
    QTest::newRow("a reply line of 1 MiB")
        << "Reply from 127.0.0.1: time=" + five + bytes << five << 1;
}

void TestHostileProbe::hugeJunkOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, result);
    QFETCH(int, starts);
    script->answer = [&](int, const QStringList &) { return output; };

    f->button(u"listFrame/pingButton"_s, 0)->click();

    const QByteArray text = f->record(0).pingtext;
    QVERIFY(text.size() <= 5);
    QCOMPARE(text, result);
    QCOMPARE(f->test.processes.started.size(), starts);
    const QString shown = f->label(u"listFrame/pingTime"_s, 0)->text();
    QVERIFY(shown.size() <= 5);
    for (const QChar c : shown)
        QVERIFY(c.unicode() >= 0x20);
    checkUntouched();
}

void TestHostileProbe::missingScript()
{
    // The real shell is started on a qping.bat that is not there: it
    // writes nothing, and every attempt runs out.
    f->test.pump.onYield = nullptr;
    f->test.pump.realTimeDivisor = 50;
    f->test.processes.runForReal = true;
    QVERIFY(!f->dir.exists(u"qping.bat"_s));

    f->button(u"listFrame/pingButton"_s, 1)->click();

    QCOMPARE(f->record(1).pingtext, QByteArray("Error"));
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 1)->text(), u"Error"_s);
    QCOMPARE(f->test.processes.started.size(), 3);
    checkUntouched();
}

void TestHostileProbe::scriptThatCannotStart()
{
    f->test.processes.result = false;
    script->answer = [](int, const QStringList &) { return std::nullopt; };

    f->button(u"listFrame/pingButton"_s, 2)->click();

    QCOMPARE(f->record(2).pingtext, QByteArray("Error"));
    QCOMPARE(f->test.processes.started.size(), 3);
    checkUntouched();
}

QTEST_MAIN(TestHostileProbe)
#include "test_hostile_probe.moc"
