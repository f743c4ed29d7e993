// What the user can do while an update runs, from the yields of its waits:
// close the window, ask for another update, change tabs. None of it may
// confuse the update under way.
#include "listservers.h"
#include "settings/settingsvalues.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QGroupBox>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every key shut-down writes, in order: the 25 start-up keys, then the
// options of the other sections.
QStringList startupKeys()
{
    QStringList keys;
    for (const QString &key : StartupSettings::writeOrder())
        keys << StartupSettings::kSection + u'/' + key;
    keys << u"Probe/atonce"_s << u"Network/usemasters"_s << u"Network/masters"_s;
    for (const char *key : {"hideempty", "hidefull", "hideunanswered", "maxping", "mode", "text",
                            "region", "country", "streamedonly"})
        keys << u"Filter/"_s + QLatin1StringView(key);
    return keys << u"Friends/names"_s << u"Routes/fastest"_s << u"Routes/ignore"_s
                << u"Alerts/count"_s;
}
} // namespace

class TestInterruptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void closingStopsEveryWait_data();
    void closingStopsEveryWait();
    void anUpdateDuringTheLoadDoesNothing_data();
    void anUpdateDuringTheLoadDoesNothing();
    void tabChangesKeepTheUpdateControlsDisabled_data();
    void tabChangesKeepTheUpdateControlsDisabled();
    void theWindowIsDrawnBeforeThePageWait();

private:
    bool fetching() const { return f->button(u"updateButton"_s)->text() == u"Getting"_s; }
    // At a yield of the load: the first record is in, the others are not
    // (nothing else loads a list here).
    bool loading() const { return f->serverCount() == 1; }
    void setTab(int tab) const
    {
        f->control<TabControl>(u"tabs"_s)->tabBar()->setCurrentIndex(tab);
    }

    std::unique_ptr<ListServer> m_listd;
    std::optional<WindowFixture> f;
};

void TestInterruptions::initTestCase()
{
    m_listd = std::make_unique<ListServer>();
    m_listd->servePage(fixture(u"pages/three.plan"_s));
}

void TestInterruptions::cleanupTestCase()
{
    m_listd.reset();
}

void TestInterruptions::init()
{
    f.emplace();
    prepareUpdate(*f, m_listd->port());
}

void TestInterruptions::cleanup()
{
    f.reset();
}

// At start-up the update begins right after the window is shown: the
// window gets to draw itself (and show "Getting") before the first wait
// for the page, which would hold the program for 300 ms.
void TestInterruptions::theWindowIsDrawnBeforeThePageWait()
{
    int sleepsAtFirstFetchingYield = -1;
    f->test.pump.onYield = [&] {
        if (sleepsAtFirstFetchingYield < 0 && fetching())
            sleepsAtFirstFetchingYield = f->test.pump.sleeps;
    };
    const int sleepsBefore = f->test.pump.sleeps;
    f->window->start();
    QCOMPARE(sleepsAtFirstFetchingYield, sleepsBefore);
    QCOMPARE(f->serverCount(), 3);
}

void TestInterruptions::closingStopsEveryWait_data()
{
    QTest::addColumn<bool>("startUp");    // start, or a click on Update
    QTest::addColumn<bool>("silent");     // a server that never answers
    QTest::addColumn<QString>("closeAt"); // "page wait", "load" or "first yield"

    QTest::newRow("Update, page wait") << false << false << u"page wait"_s;
    QTest::newRow("Update, page wait, silent server") << false << true << u"page wait"_s;
    QTest::newRow("Update, load") << false << false << u"load"_s;
    QTest::newRow("start-up, page wait") << true << false << u"page wait"_s;
    QTest::newRow("start-up, page wait, silent server") << true << true << u"page wait"_s;
    QTest::newRow("start-up, before the window shows") << true << false << u"first yield"_s;
}

// Closed from a yield, the window's update returns at once: no more
// sleeps, no message, no Ping All after it; the settings are written once.
void TestInterruptions::closingStopsEveryWait()
{
    QFETCH(bool, startUp);
    QFETCH(bool, silent);
    QFETCH(QString, closeAt);
    OddServer quiet(OddServer::Silent);
    if (silent)
        setListHost(*f, quiet.port());
    f->test.settings.write(StartupSettings::kSection, u"pingall"_s, u"1"_s);
    f->test.settings.writes.clear();

    int sleepsAtClose = -1;
    qsizetype boxesAtClose = -1;
    f->test.pump.onYield = [&] {
        const bool now = closeAt == u"first yield" || (closeAt == u"page wait" && fetching()) ||
                         (closeAt == u"load" && loading());
        if (sleepsAtClose >= 0 || !now)
            return;
        sleepsAtClose = f->test.pump.sleeps;
        boxesAtClose = f->test.dialogs.shown.size();
        f->window->close();
    };

    if (startUp) {
        f->window->start();
    } else {
        f->checkBox(u"pingAllAfterUpdateCheck"_s)->setChecked(true);
        f->button(u"updateButton"_s)->click();
    }

    QVERIFY(sleepsAtClose >= 0);
    QVERIFY2(f->test.pump.sleeps - sleepsAtClose <= 1,
             qPrintable(QString::number(f->test.pump.sleeps - sleepsAtClose)));
    QCOMPARE(f->test.dialogs.shown.size(), boxesAtClose);
    QVERIFY(f->test.processes.started.isEmpty());
    QVERIFY(!f->window->isVisible());
    QCOMPARE(f->test.settings.writes, startupKeys());
    if (closeAt == u"first yield")
        QCOMPARE(f->test.pump.sleeps, 0);
    QVERIFY(!f->dir.exists(u"servers.tmp"_s));
}

void TestInterruptions::anUpdateDuringTheLoadDoesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a click on Update") << u"click"_s;
    QTest::newRow("Update's handler") << u"handler"_s;
    QTest::newRow("a timer tick") << u"tick"_s;
}

// The load of an update yields after every record; a second update asked
// for there would refill the table under it.
void TestInterruptions::anUpdateDuringTheLoadDoesNothing()
{
    QFETCH(QString, how);
    f->checkBox(u"autoUpdateCheck"_s)->setChecked(true);
    f->textBox(u"updateMinutesEdit"_s)->setText(u"1"_s);
    bool asked = false;
    f->test.pump.onYield = [&] {
        if (asked || !loading())
            return;
        asked = true;
        if (how == u"click")
            f->button(u"updateButton"_s)->click();
        else if (how == u"handler")
            f->window->updateList();
        else
            f->window->updater().onMinuteTick();
    };

    f->button(u"updateButton"_s)->click();

    QVERIFY(asked);
    QVERIFY(f->test.dialogs.shown.isEmpty());
    QCOMPARE(f->dir.read(u"slist.txt"_s), kThreeList);
    QCOMPARE(f->serverCount(), 3);
    QCOMPARE(f->window->table().upperIndex(), 3);
    QCOMPARE(f->record(0).name, QByteArray("Slipgate Central"));
    QCOMPARE(f->record(2).name, QByteArray("Nail Nation"));
    QCOMPARE(f->control<QGroupBox>(u"listFrame"_s)->title().left(3), u"3: "_s);
}

void TestInterruptions::tabChangesKeepTheUpdateControlsDisabled_data()
{
    QTest::addColumn<QList<int>>("tabs"); // chosen in turn from the Recent tab
    QTest::newRow("Servers") << QList<int>{0};
    QTest::newRow("Settings") << QList<int>{3};
    QTest::newRow("User Servers, then Recent") << QList<int>{1, 2};
    QTest::newRow("Servers, then Recent") << QList<int>{0, 2};
}

// A tab change sets what its page allows, but never enables what the
// update disabled: Ping All, Sort, Update and the list stay off until the
// update, its load included, is over.
void TestInterruptions::tabChangesKeepTheUpdateControlsDisabled()
{
    QFETCH(QList<int>, tabs);
    setTab(2);
    const QStringList names{u"pingAllButton"_s, u"sortButton"_s, u"updateButton"_s};
    QStringList enabled; // "<phase> <control>" for each control found enabled
    bool inWait = false;
    bool inLoad = false;
    const auto look = [&](const QString &phase) {
        for (int tab : tabs)
            setTab(tab);
        for (const QString &name : names)
            if (f->button(name)->isEnabled())
                enabled << phase + u' ' + name;
        if (f->control<QGroupBox>(u"listFrame"_s)->isEnabled())
            enabled << phase + u" listFrame"_s;
    };
    f->test.pump.onYield = [&] {
        if (!inWait && fetching()) {
            inWait = true;
            look(u"wait"_s);
        } else if (!inLoad && loading()) {
            inLoad = true;
            look(u"load"_s);
        }
    };

    f->button(u"updateButton"_s)->click();

    QVERIFY(inWait);
    QVERIFY(inLoad);
    QCOMPARE(enabled, QStringList());
    QCOMPARE(f->serverCount(), 3);
    // Over: the page chosen last decides.
    setTab(0);
    for (const QString &name : names)
        QVERIFY2(f->button(name)->isEnabled(), qPrintable(name));
    QVERIFY(f->control<QGroupBox>(u"listFrame"_s)->isEnabled());
}

QTEST_MAIN(TestInterruptions)
#include "test_interruptions.moc"
