// The live list as a user gets it: the master-server option ticked and the
// masters typed on the Settings tab, Update fills the list from real game
// servers on loopback; Ping All at once asks them again over UDP.
#include "live/liveupdate.h"
#include "liverig.h"
#include "ports.h"
#include "update/listupdater.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestLiveWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void updateFillsTheListFromTheServersAnswers();
    void pingAllAtOnceAsksTheServersAgain();
    void noMasterAnsweringKeepsTheOldList_data();
    void noMasterAnsweringKeepsTheOldList();
    void closingDuringTheLiveUpdateStopsAtOnce();

private:
    void useMasters(const QString &masters);

    LiveRig m_live{120};
    Endpoint m_master, m_quakeWorld, m_netQuake;
    std::optional<WindowFixture> f;
};

void TestLiveWindow::initTestCase()
{
    QVERIFY2(m_live.start({{u"Live QW"_s}, {}, u"Live NQ"_s, true}), qPrintable(m_live.error()));
    m_master = m_live.master;
    m_quakeWorld = m_live.quakeWorld.front();
    m_netQuake = m_live.netQuake;
}

void TestLiveWindow::init()
{
    f.emplace();
    // Waits run for real, a little faster: the servers answer in real time.
    f->test.pump.realTimeDivisor = 4;
}

void TestLiveWindow::cleanup()
{
    f.reset();
}

void TestLiveWindow::useMasters(const QString &masters)
{
    f->checkBox(u"useMastersCheck"_s)->setChecked(true);
    QLineEdit *box = f->textBox(u"mastersEdit"_s);
    box->selectAll();
    QTest::keyClicks(box, masters);
}

void TestLiveWindow::updateFillsTheListFromTheServersAnswers()
{
    const QString master = QString::fromLatin1(m_master.text());
    useMasters(u"127.0.0.1:"_s + QString::number(freeUdpPort()) + u", "_s + master + u" dp:"_s +
               master);
    QElapsedTimer clock;
    clock.start();
    f->button(u"updateButton"_s)->click();
    // Ended by the update's deadline, not by the page's long wait
    // (bench_waits times a live update with a master that is down).
    QVERIFY2(clock.elapsed() < 4 * LiveOptions().deadlineMs,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(f->test.dialogs.shown.isEmpty());
    QCOMPARE(f->window->statusText(), u"Getting latest server list from 127.0.0.1...."_s);

    QCOMPARE(f->dir.read(u"slist.txt"_s), m_quakeWorld.text() + ",QuakeWorld,Live QW,test,0,8\r\n" +
                                              m_netQuake.text() + ",NetQuake,Live NQ,test,0,8\r\n");
    QCOMPARE(f->serverCount(), 2);
    const QString caption = f->control<QGroupBox>(u"listFrame"_s)->title();
    QVERIFY2(QRegularExpression(u"^2: Live: 2 of 3 servers answered at \\d\\d:\\d\\d$"_s)
                 .match(caption)
                 .hasMatch(),
             qPrintable(caption));
    // Each row shows its server's status round trip, coloured as a ping.
    for (int row = 0; row < 2; ++row) {
        const QString shown = f->label(u"listFrame/pingTime"_s, row)->text();
        QVERIFY2(QRegularExpression(u"^\\d+ms$"_s).match(shown).hasMatch(), qPrintable(shown));
    }
    QCOMPARE(f->label(u"listFrame/playersBox"_s, 0)->text(), u"0/8"_s);
    QVERIFY(f->test.processes.started.isEmpty());
}

void TestLiveWindow::pingAllAtOnceAsksTheServersAgain()
{
    useMasters(QString::fromLatin1(m_master.text()) + u" dp:"_s +
               QString::fromLatin1(m_master.text()));
    f->button(u"updateButton"_s)->click();
    QCOMPARE(f->serverCount(), 2);
    f->checkBox(u"pingAllAtOnceCheck"_s)->setChecked(true);
    f->checkBox(u"sortAfterPingAllCheck"_s)->setChecked(false);
    // Wipe the shown times through a reload of the same list: Ping All
    // must bring them back from the servers, with no script run.
    f->window->updater().loadServerList();
    QCOMPARE(f->record(0).pingtext, QByteArray());
    const ListStatus &details = f->window->updater().serverDetails();
    QCOMPARE(details.size(), 2);
    // As if both had gone silent since.
    f->window->updater().keepStatus({}, {m_quakeWorld, m_netQuake});
    QCOMPARE(details.size(), 0);
    QSignalSpy changed(&details, &ListStatus::changed);
    f->button(u"pingAllButton"_s)->click();
    // Every server's full status is asked again with it, and the list's
    // status says it changed, once.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(details.details(m_quakeWorld)->rule("hostname"), QByteArray("Live QW"));
    QCOMPARE(details.details(m_netQuake)->rule("hostname"), QByteArray("Live NQ"));
    for (int i = 0; i < 2; ++i)
        QVERIFY2(f->record(i).pingtext.endsWith("ms"), f->record(i).pingtext.constData());
    QCOMPARE(f->record(0).map, QByteArray("test"));
    QVERIFY(f->test.processes.started.isEmpty());
    QVERIFY(f->control<QWidget>(u"pingAllProgress"_s)->isHidden());
}

void TestLiveWindow::noMasterAnsweringKeepsTheOldList_data()
{
    QTest::addColumn<QString>("masters");
    QTest::newRow("closed port") << u"127.0.0.1:"_s + QString::number(freeUdpPort());
    QTest::newRow("unknown host") << u"no-such-master.invalid:27000"_s;
    QTest::newRow("nothing usable") << u"dp:"_s;
}

void TestLiveWindow::noMasterAnsweringKeepsTheOldList()
{
    QFETCH(QString, masters);
    const QByteArray old = listOfServers(3);
    f->dir.write(u"slist.txt"_s, old);
    useMasters(masters);
    f->button(u"updateButton"_s)->click();
    QCOMPARE(f->dir.read(u"slist.txt"_s), old);
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QVERIFY(f->test.dialogs.shown[0].text.startsWith(
        u"There was a problem getting the server list."_s));
    QCOMPARE(f->serverCount(), 3);
}

void TestLiveWindow::closingDuringTheLiveUpdateStopsAtOnce()
{
    // The silent entry keeps the update waiting for its deadline.
    useMasters(QString::fromLatin1(m_master.text()));
    bool closed = false;
    int yieldsAfterClose = 0;
    f->test.pump.onYield = [&] {
        if (closed) {
            ++yieldsAfterClose;
            return;
        }
        closed = true;
        f->window->close();
    };
    const QByteArray old = f->dir.read(u"slist.txt"_s);
    QElapsedTimer clock;
    clock.start();
    f->button(u"updateButton"_s)->click();
    // An update that went on waiting would take its whole deadline
    // (bench_waits times the cancel).
    QVERIFY2(clock.elapsed() < LiveOptions().deadlineMs,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(closed);
    QCOMPARE(yieldsAfterClose, 0);
    QVERIFY(f->test.dialogs.shown.isEmpty());
    QCOMPARE(f->dir.read(u"slist.txt"_s), old);
}

QTEST_MAIN(TestLiveWindow)
#include "test_livewindow.moc"
