// Round trips as the list shows them. Stand-in servers on loopback answer
// their status queries after set delays; the window's waits sleep for as
// long as they say, as in the program. Whatever else the window does while
// a reply waits in its socket, the list shows the time the reply took.
#include "gamerig.h"
#include "windowfixture.h"

#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// How late the stand-ins answer.
constexpr int kDelaysMs[] = {0, 30, 120};
// A busy machine may hand a reply over a little late; a reply read only
// after one of the window's own sleeps of 20 ms is later still.
constexpr int kSlackMs = 12;
} // namespace

class TestRoundTrips : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listShowsHowLateEachServerAnswers_data();
    void listShowsHowLateEachServerAnswers();

private:
    GameRig m_rig{120};
    Endpoint m_master;
    QHash<QByteArray, int> m_delayOf; // by address
};

void TestRoundTrips::initTestCase()
{
    QStringList masterArgs{u"120"_s};
    for (int delay : kDelaysMs) {
        const auto ports =
            m_rig.startStatus({u"120"_s, u"--qw"_s, u"1"_s, u"--delay"_s, QString::number(delay)});
        QVERIFY2(ports && ports->quakeWorld.size() == 1, qPrintable(m_rig.error()));
        const Endpoint server = ports->quakeWorld.front();
        m_delayOf.insert(server.text(), delay);
        masterArgs << u"--qw"_s << QString::fromLatin1(server.text());
    }
    const auto master = m_rig.startMaster(masterArgs);
    QVERIFY2(master, qPrintable(m_rig.error()));
    m_master = *master;
}

void TestRoundTrips::listShowsHowLateEachServerAnswers_data()
{
    QTest::addColumn<bool>("pingAll");
    // Each time the window handles its events it is then busy this long.
    QTest::addColumn<int>("busyMs");
    QTest::newRow("after a live update") << false << 0;
    QTest::newRow("after Ping All at once") << true << 0;
    QTest::newRow("after a live update, the window busy") << false << 25;
    QTest::newRow("after Ping All at once, the window busy") << true << 25;
}

void TestRoundTrips::listShowsHowLateEachServerAnswers()
{
    QFETCH(bool, pingAll);
    QFETCH(int, busyMs);
    WindowFixture f;
    f.test.pump.realTimeDivisor = 1;
    if (busyMs > 0)
        f.test.pump.onYield = [busyMs] { QThread::msleep(busyMs); };
    f.control<QTimer>(u"minuteTimer"_s)->stop();
    f.checkBox(u"useMastersCheck"_s)->setChecked(true);
    f.textBox(u"mastersEdit"_s)->setText(QString::fromLatin1(m_master.text()));
    f.button(u"updateButton"_s)->click();
    QCOMPARE(f.serverCount(), 3);
    if (pingAll) {
        f.checkBox(u"pingAllAtOnceCheck"_s)->setChecked(true);
        f.checkBox(u"sortAfterPingAllCheck"_s)->setChecked(false);
        // A reload wipes the times the update brought.
        f.window->updater().loadServerList();
        QCOMPARE(f.record(0).pingtext, QByteArray());
        f.button(u"pingAllButton"_s)->click();
    }
    for (int i = 0; i < f.serverCount(); ++i) {
        const ServerRecord &r = f.record(i);
        QVERIFY2(m_delayOf.contains(r.address), r.address.constData());
        const int delay = m_delayOf.value(r.address);
        QVERIFY2(r.pingtext.endsWith("ms"), r.pingtext.constData());
        const int shown = r.pingtext.chopped(2).toInt();
        const QByteArray what =
            r.address + " answers after " + QByteArray::number(delay) + " ms, reads " + r.pingtext;
        QVERIFY2(shown >= delay - 1 && shown <= delay + kSlackMs, what.constData());
    }
}

QTEST_MAIN(TestRoundTrips)
#include "test_roundtrips.moc"
