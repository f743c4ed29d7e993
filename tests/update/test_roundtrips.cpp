// Round trips as the window shows them. Stand-in servers on loopback answer
// their status queries after set delays; the window's waits sleep for as
// long as they say, as in the program. Whatever else the window does while
// a reply waits in its socket, every place that shows a server's ping shows
// the time the reply took.
#include "details/serverdetailswindow.h"
#include "gamerig.h"
#include "ui/findwindow.h"
#include "windowfixture.h"

#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// How late the stand-ins answer.
constexpr int kDelaysMs[] = {0, 30, 120};
// A busy machine may hand a reply over a little late; a reply read only
// after one of the window's own sleeps of 20 ms is later still.
constexpr int kSlackMs = 15;
// A busy window: every millisecond it is held this long, as by a long
// handler or a fixed sleep of another operation.
constexpr int kBusyMs = 40;

const QString kList = u"list after a live update"_s;
const QString kPingAll = u"Ping All at once"_s;
const QString kFind = u"Find"_s;
const QString kDetails = u"Server details"_s;

// Find's results by address: the ping column.
QHash<QByteArray, QByteArray> findTimes(WindowFixture &f)
{
    f.window->showFind();
    FindWindow *find = f.window->findWindow();
    if (!QTest::qWaitFor([find] { return !find->isAsking(); }, 10000))
        return {};
    // The stand-ins are all named "Status" and their port.
    find->findChild<QLineEdit *>(u"findTextBox"_s)->setText(u"status"_s);
    QHash<QByteArray, QByteArray> times;
    const QTableWidget *results = find->results();
    for (int row = 0; row < results->rowCount(); ++row)
        times.insert(results->item(row, 2)->text().toLatin1(),
                     results->item(row, results->columnCount() - 1)->text().toLatin1());
    return times;
}

QHash<QByteArray, QByteArray> detailsTimes(WindowFixture &f, const QList<QByteArray> &addresses)
{
    QHash<QByteArray, QByteArray> times;
    for (const QByteArray &address : addresses) {
        f.window->showServerDetails(QString::fromLatin1(address));
        const QLabel *ping = f.window->serverDetailsWindow()->findChild<QLabel *>(u"pingLabel"_s);
        if (QTest::qWaitFor([ping] { return ping->text().endsWith(u"ms"_s); }, 5000))
            times.insert(address, ping->text().toLatin1());
    }
    return times;
}

QHash<QByteArray, QByteArray> listTimes(const WindowFixture &f)
{
    QHash<QByteArray, QByteArray> times;
    for (int i = 0; i < f.serverCount(); ++i)
        times.insert(f.record(i).address, f.record(i).pingtext);
    return times;
}
} // namespace

class TestRoundTrips : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyPlaceShowsHowLateEachServerAnswers_data();
    void everyPlaceShowsHowLateEachServerAnswers();

private:
    QHash<QByteArray, QByteArray> shownTimes(WindowFixture &f, const QString &place);

    GameRig m_rig{180};
    Endpoint m_master;
    QHash<QByteArray, int> m_delayOf; // by address
};

void TestRoundTrips::initTestCase()
{
    QStringList masterArgs{u"180"_s};
    for (int delay : kDelaysMs) {
        const auto ports =
            m_rig.startStatus({u"180"_s, u"--qw"_s, u"1"_s, u"--delay"_s, QString::number(delay)});
        QVERIFY2(ports && ports->quakeWorld.size() == 1, qPrintable(m_rig.error()));
        const Endpoint server = ports->quakeWorld.front();
        // A first answer from a process just started can be slow in coming.
        QVERIFY(GameRig::askStatus(server, Protocol::QuakeWorld, 2000));
        m_delayOf.insert(server.text(), delay);
        masterArgs << u"--qw"_s << QString::fromLatin1(server.text());
    }
    const auto master = m_rig.startMaster(masterArgs);
    QVERIFY2(master, qPrintable(m_rig.error()));
    m_master = *master;
}

// The times place shows, by address.
QHash<QByteArray, QByteArray> TestRoundTrips::shownTimes(WindowFixture &f, const QString &place)
{
    if (place == kFind || place == kDetails) {
        // A list from the page: the servers are asked by the window itself.
        QByteArray list;
        for (const QByteArray &address : m_delayOf.keys())
            list += address + ",Loopback Lane,Status,dm4,2,16\r\n";
        f.dir.write(u"slist.txt"_s, list);
        f.window->updater().loadServerList();
        return place == kFind ? findTimes(f) : detailsTimes(f, m_delayOf.keys());
    }
    f.checkBox(u"useMastersCheck"_s)->setChecked(true);
    f.textBox(u"mastersEdit"_s)->setText(QString::fromLatin1(m_master.text()));
    f.button(u"updateButton"_s)->click();
    if (place == kPingAll) {
        f.checkBox(u"pingAllAtOnceCheck"_s)->setChecked(true);
        f.checkBox(u"sortAfterPingAllCheck"_s)->setChecked(false);
        // A reload wipes the times the update brought.
        f.window->updater().loadServerList();
        for (const QByteArray &wiped : listTimes(f))
            if (!wiped.isEmpty())
                return {};
        f.button(u"pingAllButton"_s)->click();
    }
    return listTimes(f);
}

void TestRoundTrips::everyPlaceShowsHowLateEachServerAnswers_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("busy");
    for (const bool busy : {false, true}) {
        for (const QString &place : {kList, kPingAll, kFind, kDetails}) {
            const QString name = busy ? place + u", the window busy"_s : place;
            QTest::newRow(qPrintable(name)) << place << busy;
        }
    }
}

void TestRoundTrips::everyPlaceShowsHowLateEachServerAnswers()
{
    QFETCH(QString, place);
    QFETCH(bool, busy);
    WindowFixture f;
    f.test.pump.realTimeDivisor = 1;
    f.control<QTimer>(u"minuteTimer"_s)->stop();
    QTimer busyness;
    connect(&busyness, &QTimer::timeout, this, [] { QThread::msleep(kBusyMs); });
    if (busy)
        busyness.start(1);
    const QHash<QByteArray, QByteArray> shown = shownTimes(f, place);
    busyness.stop();

    QCOMPARE(shown.size(), m_delayOf.size());
    for (auto it = m_delayOf.cbegin(); it != m_delayOf.cend(); ++it) {
        const QByteArray text = shown.value(it.key());
        const QByteArray what =
            it.key() + " answers after " + QByteArray::number(it.value()) + " ms, reads " + text;
        QVERIFY2(text.endsWith("ms"), what.constData());
        const int ms = text.chopped(2).toInt();
        QVERIFY2(ms >= it.value() - 1 && ms <= it.value() + kSlackMs, what.constData());
    }
}

QTEST_MAIN(TestRoundTrips)
#include "test_roundtrips.moc"
