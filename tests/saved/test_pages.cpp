// The Recent page (refill and Ping) and the User Servers page (Ping of a
// typed address). The real probe runs; a scripted qping.bat answers each
// address from a table.
#include "game/gamecontrol.h"
#include "widgets/controls.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Lets resultColours_data() keep an Rgb in a test data column.
Q_DECLARE_METATYPE(Rgb)

namespace {
// Twenty servers 127.0.0.1 to 127.0.0.20; record 7 shares record 1's
// address, record 5 gives no player counts.
QByteArray servers()
{
    // The shared address is 127.0.0.2. It makes two records match one recent entry, which
    // firstMatchShownLastMatchPinged() needs; the cleared counts are for
    // refillShowsTheTableRecords().
    return listOfServers(20, [](auto &r) {
        r[7].address = r[1].address;
        r[5].users.clear();
        r[5].maxusers.clear();
    });
}

QString address(int record)
{
    return QString::fromLatin1(loopbackAddress(record));
}

// Every start of the script, with the list's scroll offset of that moment;
// the script answers with the time set for the address it was given, or
// with no reply line at all.
struct ScriptedPings
{
    struct Call
    {
        int offset;
        QByteArray address;
    };

    // Both hooks keep a reference to the fixture, so it must outlive this object or the hooks must
    // be cleared first.
    explicit ScriptedPings(WindowFixture &f) : script(f.test, f.dir)
    {
        script.answer = [this, &f](int, const QStringList &args) -> std::optional<QByteArray> {
            const QByteArray address = args.value(1).toLatin1();
            // The call is logged before the answer is looked up, so a start that gets no reply is
            // logged as well.
            calls.append({f.scrollOffset(), address});
            // An address without an entry in answers counts as "Error", so a test that forgets to
            // set a time sees a failed probe and not an empty text.
            const QByteArray time = answers.value(address, "Error");
            return time == "Error" ? noReplyOutput() : replyOutput(time);
        };
        f.test.pump.onYield = [this, &f] {
            // This hook takes the pump's only yield slot, so it has to pass each yield on to the
            // script itself.
            script.onYield();
            // Waiting for a first start places the hook inside the probe rather than in a yield
            // before it.
            if (whileWaiting && !f.test.processes.started.isEmpty())
                std::exchange(whileWaiting, nullptr)();
        };
    }

    FakeScript script;
    QHash<QByteArray, QByteArray> answers;
    QList<Call> calls; // one a start of the script

    // Runs once, inside the wait of the first probe.
    std::function<void()> whileWaiting;
};
} // namespace

// Each test gets a new window and a new script log. Most tests load a list, set answers by
// address, press a Ping button and then compare the labels, the records and the log of script
// starts.
class TestPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Recent page
    void refillShowsTheTableRecords();
    void refillBeforeTheFirstLoad();
    void serverGoneKeepsTheColour();
    void firstMatchShownLastMatchPinged();
    void recordOffTheShownRows();
    void rowsWithoutServerDoNotPing();
    void serverGoneSinceTheRefill();

    // User Servers page
    void boxesReadQuestionMarkAtStart();
    void placeholderIsNotProbed();
    void pingLeavesTheListAlone();
    void resultColours_data();
    void resultColours();
    void resultWithoutListRows();
    void listLoadedDuringTheProbe();
    void pingDuringPing_data();
    void pingDuringPing();
    void sortDuringPing_data();
    void sortDuringPing();

private:
    TabControl *tabs() const { return f->control<TabControl>(u"tabs"_s); }
    void load(const QByteArray &list);
    // Row's server gets a ping text through its Ping button.
    void pingRow(int row, const QByteArray &time);
    // The recent list as a session left it, on the Recent page.
    void showRecent(QStringList first);
    // Types address into entry k of the User Servers page.
    void typeAddress(int k, const QString &address);
    QString pingTime(int k) const { return f->label(u"userServersPage/pingTime"_s, k)->text(); }
    std::optional<WindowFixture> f;
    // Owned by hand: made in init() after the fixture and deleted in cleanup() before it, because
    // it refers to the fixture.
    ScriptedPings *pings = nullptr;
};

void TestPages::init()
{
    f.emplace();
    pings = new ScriptedPings(*f);
}

void TestPages::cleanup()
{
    // The hooks of a test may hold its locals.
    f->test.pump.onYield = nullptr;
    // Goes before the fixture, whose parts the script and its hooks refer to.
    delete pings;
    f.reset();
}

// Replaces the list file and loads it. Tests call it a second time to swap the list under a page
// that is already filled.
void TestPages::load(const QByteArray &list)
{
    f->dir.write(u"slist.txt"_s, list);
    // This height gives the five visible rows checked below. Scroll positions in the tests rest on
    // that number: twenty servers leave a maximum of 20 - 5 = 15.
    f->window->setWindowHeight(4650);
    f->window->updater().loadServerList();
    QCOMPARE(f->visibleRows(), 5);
}

void TestPages::pingRow(int row, const QByteArray &time)
{
    // The address is read from the shown row, so row 0 means the record at the scroll offset; with
    // the list at the top, row and record agree. The answer has to be set before the click, which
    // runs the probe to its end.
    pings->answers.insert(recordText(f->label(u"listFrame/addressBox"_s, row)->text()), time);
    f->button(u"listFrame/pingButton"_s, row)->click();
}

void TestPages::showRecent(QStringList first)
{
    // The list is filled up to five entries with "-1", which stands for an unused row.
    while (first.size() < 5)
        first.append(u"-1"_s);
    // Starts from the current values so that only the recent servers change.
    AppSettings::Values values = f->window->settings().values();
    values.recentServers = first;
    f->window->settings().setValues(values);
    // The page is refilled whenever it is chosen.
    tabs()->setCurrentIndex(0);
    // The step over tab 0 makes this a change of page even when the Recent page is already
    // showing.
    tabs()->setCurrentIndex(2);
}

void TestPages::typeAddress(int k, const QString &address)
{
    tabs()->setCurrentIndex(1);
    QLineEdit *box = f->textBox(u"userServersPage/addressEdit"_s, k);
    // Without this the typed keys would be added to the text already in the box.
    box->clear();
    QTest::keyClicks(box, address);
}

void TestPages::refillShowsTheTableRecords()
{
    load(servers());
    // The list is at its top, so row 3 is record 3.
    pingRow(3, "250ms");
    showRecent({address(3), u"-1"_s, address(5), u"nowhere"_s});

    for (int i = 0; i < 5; ++i)
        QCOMPARE(f->label(u"recentPage/rowNumber"_s, i)->text(), QString::number(i + 1));
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 0)), u"Server 3"_s);
    QCOMPARE(f->label(u"recentPage/addressBox"_s, 0)->text(), u"127.0.0.4"_s);
    QCOMPARE(f->label(u"recentPage/mapBox"_s, 0)->text(), u"dm3"_s);
    QCOMPARE(f->label(u"recentPage/playersBox"_s, 0)->text(), u"1/16"_s);
    QCOMPARE(f->label(u"recentPage/pingTime"_s, 0)->text(), u"250ms"_s);
    QCOMPARE(Controls::textColour(f->label(u"recentPage/pingTime"_s, 0)), Colours::DarkYellow);
    // Record 5 has neither count, so only the slash between them is left.
    QCOMPARE(f->label(u"recentPage/playersBox"_s, 2)->text(), u"/"_s);
    QCOMPARE(f->label(u"recentPage/pingTime"_s, 2)->text(), u"???"_s);
    // Rows 1 and 4 hold "-1", the latter from the padding, and row 3 holds an address that is not
    // in the list. All three must look the same.
    for (int i : {1, 3, 4}) {
        QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, i)),
                 u"Server not Found"_s);
        for (const QString &box : {u"recentPage/addressBox"_s, u"recentPage/mapBox"_s,
                                   u"recentPage/playersBox"_s, u"recentPage/pingTime"_s})
            QCOMPARE(f->label(box, i)->text(), u"--"_s);
    }
}

void TestPages::refillBeforeTheFirstLoad()
{
    // Only an empty entry matches the empty start-up records.
    showRecent({address(3), QString()});
    // No start-up record has this address, so the row counts as not found.
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 0)),
             u"Server not Found"_s);
    // The empty entry equals the empty address of a start-up record and therefore shows that
    // record's empty name.
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 1)), QString());
    QCOMPARE(f->label(u"recentPage/playersBox"_s, 1)->text(), u"/"_s);
    QCOMPARE(f->label(u"recentPage/pingTime"_s, 1)->text(), u"???"_s);
}

void TestPages::serverGoneKeepsTheColour()
{
    load(servers());
    // 350 is above 300, so the time turns dark red, a colour that can be recognised after the next
    // refill.
    pingRow(3, "350ms");
    showRecent({address(3)});
    QCOMPARE(Controls::textColour(f->label(u"recentPage/pingTime"_s, 0)), Colours::DarkRed);

    // The new list uses other addresses throughout, so the recent entry no longer matches a
    // record.
    load(listOfServers(5, [](auto &r) {
        for (qsizetype i = 0; i < r.size(); ++i)
            r[i].address = "127.0.3." + QByteArray::number(i + 1);
    }));
    showRecent({address(3)});
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 0)),
             u"Server not Found"_s);
    QCOMPARE(f->label(u"recentPage/pingTime"_s, 0)->text(), u"--"_s);
    // The refill replaces the text only; the colour is still that of the 350ms shown before.
    QCOMPARE(Controls::textColour(f->label(u"recentPage/pingTime"_s, 0)), Colours::DarkRed);
}

// Records 1 and 7 share an address. The page shows the first match, while its Ping writes to the
// last one, so the new time does not appear on the page.
void TestPages::firstMatchShownLastMatchPinged()
{
    load(servers());
    pingRow(1, "40ms");
    // Rows 2 to 6 are now shown, so neither of the two records is among them.
    f->listScrollBar()->setValue(2);
    // Replaces the 40ms answer for the same address, which tells the second probe from the first.
    pings->answers.insert(loopbackAddress(1), "90ms");
    showRecent({u"-1"_s, address(1)});
    f->button(u"recentPage/pingButton"_s, 1)->click();

    const QList<ScriptedPings::Call> &calls = pings->calls;
    // One start comes from pingRow() and one from the Recent page.
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[1].address, loopbackAddress(1));
    // The list must not be scrolled to the record even while the probe runs.
    QCOMPARE(calls[1].offset, 2);
    QCOMPARE(f->record(7).pingtext, QByteArray("90ms"));
    QCOMPARE(f->record(1).pingtext, QByteArray("40ms"));
    QCOMPARE(f->label(u"recentPage/pingTime"_s, 1)->text(), u"40ms"_s);
    QCOMPARE(f->scrollOffset(), 2);
    QCOMPARE(f->label(u"listFrame/addressBox"_s, 0)->text(), u"127.0.0.3"_s);
}

void TestPages::recordOffTheShownRows()
{
    load(servers());
    QCOMPARE(f->listScrollBar()->maximum(), 15);
    // Records 3 to 7 are shown, far from record 18.
    f->listScrollBar()->setValue(3);
    pings->answers.insert(loopbackAddress(18), "120ms");
    showRecent({address(18)});
    f->button(u"recentPage/pingButton"_s, 0)->click();

    const QList<ScriptedPings::Call> &calls = pings->calls;
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].offset, 3);
    QCOMPARE(calls[0].address, QByteArray("127.0.0.19"));
    QCOMPARE(f->record(18).pingtext, QByteArray("120ms"));
    QCOMPARE(f->scrollOffset(), 3);
    QCOMPARE(f->label(u"listFrame/addressBox"_s, 0)->text(), u"127.0.0.4"_s);
    QCOMPARE(f->label(u"recentPage/pingTime"_s, 0)->text(), u"120ms"_s);
    QCOMPARE(Controls::textColour(f->label(u"recentPage/pingTime"_s, 0)), Colours::DarkGreen);
}

// No script may start for a "-1" entry, nor for a well-formed address that no loaded record has.
void TestPages::rowsWithoutServerDoNotPing()
{
    load(servers());
    showRecent({u"-1"_s, u"127.0.9.9"_s});
    for (int i = 0; i < 5; ++i)
        f->button(u"recentPage/pingButton"_s, i)->click();
    QVERIFY(f->test.processes.started.isEmpty());
}

void TestPages::serverGoneSinceTheRefill()
{
    load(servers());
    showRecent({address(3)});
    // A new list without that server; the page still shows the old one.
    load(listOfServers(20, [](auto &r) { r[3].address = "127.0.4.4"; }));
    // Loading a list doesn't refill the Recent page, so the old name is still there.
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 0)), u"Server 3"_s);
    f->button(u"recentPage/pingButton"_s, 0)->click();
    QVERIFY(f->test.processes.started.isEmpty());
    // The press finds no record for the entry and refills the page instead of probing.
    QCOMPARE(Controls::captionText(f->button(u"recentPage/connectButton"_s, 0)),
             u"Server not Found"_s);
}

void TestPages::boxesReadQuestionMarkAtStart()
{
    for (int k = 0; k < 4; ++k)
        QCOMPARE(pingTime(k), u"?"_s);
}

void TestPages::placeholderIsNotProbed()
{
    load(servers());
    tabs()->setCurrentIndex(1);
    // No ping result uses purple, so the colour still being there shows that the press did not
    // touch the label.
    Controls::setTextColour(f->label(u"userServersPage/pingTime"_s, 1), Colours::Purple);
    f->button(u"userServersPage/pingButton"_s, 1)->click();
    QVERIFY(f->test.processes.started.isEmpty());
    QCOMPARE(pingTime(1), u"?"_s);
    QCOMPARE(Controls::textColour(f->label(u"userServersPage/pingTime"_s, 1)), Colours::Purple);
}

// Probing a typed address must not borrow a list record, move the scroll bar or change the recent
// list. Each of these gets a recognisable state first and is compared afterwards.
void TestPages::pingLeavesTheListAlone()
{
    load(servers());
    // Done before scrolling, so the time lands in record 0.
    pingRow(0, "55ms");
    f->listScrollBar()->setValue(4);
    showRecent({address(3)});
    const QStringList recent = f->window->game().recentList();
    typeAddress(2, u"127.0.0.9:26001"_s);
    pings->answers.insert("127.0.0.9:26001", "123ms");
    f->button(u"userServersPage/pingButton"_s, 2)->click();

    const QList<ScriptedPings::Call> &calls = pings->calls;
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[1].offset, 4);
    // The port is part of what the script gets: the typed text is passed on whole.
    QCOMPARE(calls[1].address, QByteArray("127.0.0.9:26001"));
    QCOMPARE(pingTime(2), u"123ms"_s);
    QCOMPARE(Controls::textColour(f->label(u"userServersPage/pingTime"_s, 2)), Colours::DarkGreen);
    QCOMPARE(f->record(0).address, QByteArray("127.0.0.1"));
    QCOMPARE(f->record(0).pingtext, QByteArray("55ms"));
    QCOMPARE(f->scrollOffset(), 4);
    QCOMPARE(f->label(u"listFrame/addressBox"_s, 0)->text(), u"127.0.0.5"_s);
    QCOMPARE(f->window->game().recentList(), recent);
}

// The rows sit on both sides of each limit: below 200 is green, 200 to 300 inclusive is yellow,
// and above 300 is red. A failed probe is red too.
void TestPages::resultColours_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Rgb>("colour");
    QTest::newRow("199") << QByteArray("199ms") << Colours::DarkGreen;
    QTest::newRow("200") << QByteArray("200ms") << Colours::DarkYellow;
    QTest::newRow("300") << QByteArray("300ms") << Colours::DarkYellow;
    QTest::newRow("301") << QByteArray("301ms") << Colours::DarkRed;
    QTest::newRow("Error") << QByteArray("Error") << Colours::DarkRed;
}

void TestPages::resultColours()
{
    QFETCH(QByteArray, answer);
    QFETCH(Rgb, colour);
    load(servers());
    typeAddress(0, u"127.0.0.9"_s);
    pings->answers.insert("127.0.0.9", answer);
    f->button(u"userServersPage/pingButton"_s, 0)->click();
    QCOMPARE(pingTime(0), QString::fromLatin1(answer));
    QCOMPARE(Controls::textColour(f->label(u"userServersPage/pingTime"_s, 0)), colour);
}

// A typed address needs no loaded list to be probed, and its result goes to the entry only.
void TestPages::resultWithoutListRows()
{
    // Before the first load; the list's empty records stay empty.
    typeAddress(3, u"127.0.0.9"_s);
    pings->answers.insert("127.0.0.9", "77ms");
    f->button(u"userServersPage/pingButton"_s, 3)->click();
    QCOMPARE(pingTime(3), u"77ms"_s);
    QCOMPARE(f->record(0).address, QByteArray());
    QCOMPARE(f->record(0).pingtext, QByteArray());
}

void TestPages::listLoadedDuringTheProbe()
{
    load(servers());
    f->listScrollBar()->setValue(2);
    typeAddress(0, u"127.0.0.99"_s);
    pings->answers.insert("127.0.0.99", "66ms");
    // Runs inside the probe's wait and replaces all twenty records with six others, so a result
    // written back by list position would land in a new record.
    pings->whileWaiting = [this] {
        f->dir.write(u"slist.txt"_s, listOfServers(6, [](auto &r) {
                         for (qsizetype i = 0; i < r.size(); ++i) {
                             r[i].address = "127.0.5." + QByteArray::number(i + 1);
                             r[i].name = "New";
                         }
                     }));
        f->window->updater().loadServerList();
    };
    f->button(u"userServersPage/pingButton"_s, 0)->click();

    QCOMPARE(pingTime(0), u"66ms"_s);
    // The new list's records keep their own texts.
    QCOMPARE(f->serverCount(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(f->record(i).address, "127.0.5." + QByteArray::number(i + 1));
        QCOMPARE(f->record(i).pingtext, QByteArray());
    }
    QCOMPARE(f->record(0).name, QByteArray("New"));
    // The load also puts the list back to its top; with the old offset of 2, row 0 would show
    // another record.
    QCOMPARE(f->label(u"listFrame/addressBox"_s, 0)->text(), u"127.0.5.1"_s);
}

void TestPages::pingDuringPing_data()
{
    QTest::addColumn<int>("second");
    QTest::newRow("double click") << 0;
    QTest::newRow("Ping on another entry") << 1;
}

// A press of Ping while another entry's probe waits: each entry shows the
// time of its own server, and the pointer comes back.
void TestPages::pingDuringPing()
{
    QFETCH(int, second);
    load(servers());
    typeAddress(0, u"127.0.0.9"_s);
    typeAddress(1, u"127.0.0.10"_s);
    pings->answers.insert("127.0.0.9", "11ms");
    pings->answers.insert("127.0.0.10", "222ms");
    pings->script.delayYields = 3;
    QPushButton *again = f->button(u"userServersPage/pingButton"_s, second);
    pings->whileWaiting = [again] {
        // The click is queued, so it is handled as an event during the first probe's wait, as a
        // user's press would be, and not directly inside the hook.
        QMetaObject::invokeMethod(again, &QPushButton::click, Qt::QueuedConnection);
    };
    f->button(u"userServersPage/pingButton"_s, 0)->click();

    // The second press is neither dropped nor merged with the first, even on the same entry.
    QCOMPARE(pings->calls.size(), 2);
    QCOMPARE(pings->calls[0].address, QByteArray("127.0.0.9"));
    QCOMPARE(pings->calls[1].address, QByteArray(second == 0 ? "127.0.0.9" : "127.0.0.10"));
    QCOMPARE(pingTime(0), u"11ms"_s);
    // With a double click, entry 1 was never probed and keeps its initial text.
    QCOMPARE(pingTime(1), second == 0 ? u"?"_s : u"222ms"_s);
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);
}

// Both buttons reorder the records while the typed probe waits; Ping All also starts probes of its
// own in between.
void TestPages::sortDuringPing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Sort") << u"sortButton"_s;
    QTest::newRow("Ping All with sorting") << u"pingAllButton"_s;
}

// The user turns to the Servers tab while a typed address is probed and
// sorts the list, or runs Ping All that sorts at its end: the typed address
// never lands in the list, and the entry still shows its own time.
void TestPages::sortDuringPing()
{
    QFETCH(QString, button);
    // Record 0 sorts last by its map.
    load(listOfServers(20, [](auto &r) { r[0].map = "zz"; }));
    for (int i = 0; i < 20; ++i)
        pings->answers.insert(loopbackAddress(i), QByteArray::number(300 - 10 * i) + "ms");
    pings->answers.insert("127.0.0.99", "33ms");
    // Ping All sorts at its end: the option is ticked from the start.
    QVERIFY(f->checkBox(u"sortAfterPingAllCheck"_s)->isChecked());
    typeAddress(0, u"127.0.0.99"_s);
    pings->script.delayYields = 3;
    // A QVERIFY that fails inside the queued function leaves only that function. The flag then
    // stays false and the check after the click ends the test.
    bool pressed = false;
    pings->whileWaiting = [&] {
        QMetaObject::invokeMethod(
            f->window.get(),
            [&] {
                tabs()->setCurrentIndex(0);
                // A click on a disabled button does nothing, so the test would otherwise pass
                // without a sort.
                QVERIFY(f->button(button)->isEnabled());
                f->button(button)->click();
                pressed = true;
            },
            Qt::QueuedConnection);
    };
    f->button(u"userServersPage/pingButton"_s, 0)->click();

    QVERIFY(pressed);
    QCOMPARE(pingTime(0), u"33ms"_s);
    // Record 0 has moved to the end, which shows that the sort really ran.
    QCOMPARE(f->record(19).map, QByteArray("zz"));
    // The order may change but the set may not: a typed address written into a record would add
    // one address and lose another.
    QSet<QByteArray> addresses;
    for (int i = 0; i < f->serverCount(); ++i)
        addresses.insert(f->record(i).address);
    QSet<QByteArray> expected;
    for (int i = 0; i < 20; ++i)
        expected.insert(loopbackAddress(i));
    QCOMPARE(addresses, expected);
    for (int row = 0; row < f->visibleRows(); ++row)
        QVERIFY(f->label(u"listFrame/addressBox"_s, row)->text() != u"127.0.0.99"_s);
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);
}

// The tests use real widgets, so they need the full application object that this macro creates.
QTEST_MAIN(TestPages)
#include "test_pages.moc"
