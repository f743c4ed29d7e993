// The automatic update: the minute timer counts ticks up to the number of
// minutes on the Settings tab, then updates. Every update here fails at
// once against a closed port; its message marks it.
#include "listservers.h"
#include "probe/pingallrun.h"
#include "windowfixture.h"

#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestUpdateTimer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void timerFiresWhenTheCountIsReached_data();
    void timerFiresWhenTheCountIsReached();
    void anUpdateDoesNotNest();
    void updateDueMeanwhileFollows_data();
    void updateDueMeanwhileFollows();

private:
    void runSteps(const QStringList &steps);

    std::optional<WindowFixture> f;
    QTcpServer m_silentHost;
    qsizetype m_next = 0;
    int m_tick = 0;
    QList<int> m_fired;
};

void TestUpdateTimer::init()
{
    f.emplace();
    f->control<QTimer>(u"minuteTimer"_s)->stop();
    // A list host that takes the connection and never answers: every
    // update waits out its polls.
    QVERIFY(m_silentHost.listen(QHostAddress::LocalHost));
    setListHost(*f, m_silentHost.serverPort());
    m_next = 0;
    m_tick = 0;
    m_fired.clear();
}

void TestUpdateTimer::cleanup()
{
    f.reset();
    m_silentHost.close();
}

void TestUpdateTimer::timerFiresWhenTheCountIsReached_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("firedAt"); // ticks, counted from 1

    auto ticks = [](int n) { return QStringList(n, u"tick"_s); };
    QTest::newRow("every 10 minutes")
        << u"10"_s << QStringList{u"check"_s} + ticks(25) << QList<int>{10, 20};
    QTest::newRow("unticked after minute 6")
        << u"10"_s
        << QStringList{u"check"_s} + ticks(6) + QStringList{u"uncheck"_s} + ticks(5) +
               QStringList{u"check"_s} + ticks(5)
        << QList<int>{15};
    QTest::newRow("lowered below the count")
        << u"10"_s << QStringList{u"check"_s} + ticks(6) + QStringList{u"set 4"_s} + ticks(5)
        << QList<int>{7, 11};
    QTest::newRow("during Ping All nothing is counted")
        << u"3"_s
        << QStringList{u"check"_s, u"tick"_s, u"pingall"_s} + ticks(5) +
               QStringList{u"pingall done"_s} + ticks(2)
        << QList<int>{8};
    for (const QString &off : {u"0"_s, u"-5"_s, u"ten"_s, QString(), u"99999"_s})
        QTest::newRow(qPrintable(u"switched off by \""_s + off + u'"'))
            << off << QStringList{u"check"_s} + ticks(12) << QList<int>{};
    QTest::newRow("box unticked") << u"1"_s << ticks(3) << QList<int>{};
}

// Runs the steps from m_next on. "pingall" clicks Ping All and runs the
// steps up to "pingall done" from the run's first yield, then aborts it.
void TestUpdateTimer::runSteps(const QStringList &steps)
{
    while (m_next < steps.size()) {
        const QString step = steps[m_next++];
        if (step == u"tick") {
            ++m_tick;
            const qsizetype before = f->test.dialogs.shown.size();
            f->window->updater().onMinuteTick();
            if (f->test.dialogs.shown.size() > before)
                m_fired << m_tick;
        } else if (step == u"check" || step == u"uncheck") {
            f->checkBox(u"autoUpdateCheck"_s)->setChecked(step == u"check");
        } else if (step.startsWith(u"set "_s)) {
            f->textBox(u"updateMinutesEdit"_s)->setText(step.mid(4));
        } else if (step == u"pingall") {
            bool during = false;
            f->test.pump.onYield = [&] {
                if (std::exchange(during, true))
                    return;
                runSteps(steps);
                f->button(u"abortButton"_s)->click();
            };
            f->button(u"pingAllButton"_s)->click();
            f->test.pump.onYield = nullptr;
            QVERIFY(during);
            QVERIFY(!f->window->pingAllRun().isActive());
        } else if (step == u"pingall done") {
            QVERIFY(f->window->pingAllRun().isActive());
            return;
        }
    }
}

void TestUpdateTimer::timerFiresWhenTheCountIsReached()
{
    QFETCH(QString, minutes);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, firedAt);
    f->load(5);
    f->textBox(u"updateMinutesEdit"_s)->setText(minutes);

    runSteps(steps);

    QCOMPARE(m_fired, firedAt);
}

// A timer tick or a click while an update waits does not start another
// inside it; the automatic update that fell due follows it.
void TestUpdateTimer::anUpdateDoesNotNest()
{
    f->checkBox(u"autoUpdateCheck"_s)->setChecked(true);
    f->textBox(u"updateMinutesEdit"_s)->setText(u"1"_s);
    int yields = 0;
    f->test.pump.onYield = [&] {
        ++yields;
        if (yields <= 3)
            f->window->updater().onMinuteTick();
        else if (yields <= 6)
            f->window->updateList();
    };

    int messagesAtFirstEnd = -1;
    connect(&f->window->updater(), &ListUpdater::finished, this, [&] {
        if (messagesAtFirstEnd < 0)
            messagesAtFirstEnd = int(f->test.dialogs.shown.size());
    });

    f->button(u"updateButton"_s)->click();

    QCOMPARE(messagesAtFirstEnd, 1);
    QCOMPARE(f->test.dialogs.shown.size(), 2);
    QCOMPARE(f->test.pump.sleeps, 2 * 70);
}

void TestUpdateTimer::updateDueMeanwhileFollows_data()
{
    QTest::addColumn<bool>("inMessageBox");
    QTest::newRow("while the page is awaited") << false;
    QTest::newRow("while its message box is open") << true;
}

// An automatic update that falls due while an update runs, or while that
// update's message box is open, runs once when that update has ended,
// however many ticks fell due meanwhile.
void TestUpdateTimer::updateDueMeanwhileFollows()
{
    QFETCH(bool, inMessageBox);
    f->load(5);
    f->checkBox(u"autoUpdateCheck"_s)->setChecked(true);
    f->textBox(u"updateMinutesEdit"_s)->setText(u"1"_s);
    bool ticked = false;
    const auto tickThrice = [&] {
        if (std::exchange(ticked, true))
            return;
        for (int i = 0; i < 3; ++i)
            f->window->updater().onMinuteTick();
    };
    if (inMessageBox)
        f->test.dialogs.onMessage = [&](const RecordingDialogs::Shown &) { tickThrice(); };
    else
        f->test.pump.onYield = tickThrice;
    QSignalSpy finished(&f->window->updater(), &ListUpdater::finished);

    f->button(u"updateButton"_s)->click();

    QVERIFY(ticked);
    QCOMPARE(finished.size(), 2);
    QCOMPARE(f->test.dialogs.shown.size(), 2);
    QVERIFY(!f->window->updater().isUpdating());
}

QTEST_MAIN(TestUpdateTimer)
#include "test_updatetimer.moc"
