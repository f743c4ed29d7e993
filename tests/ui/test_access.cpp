// The window for screen readers and the keyboard: the role and name each
// control reports through QAccessible, the Tab order, the list's keys and
// the window's keys.
#include "alerts/serveralerts.h"
#include "mnemonics.h"
#include "probe/pingallrun.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Twenty servers; the first is "Slipgate Central" with 3 of 24 players.
QByteArray sampleList()
{
    // The other records keep what listOfServers() gives them, "Server 1" to "Server 19" with 1 of
    // 16 players, and the tests below count on those names.
    return listOfServers(20, [](QVector<ServerRecord> &records) {
        records[0].name = "Slipgate Central";
        records[0].users = "3";
        records[0].maxusers = "24";
    });
}

// Qt owns and caches the interface it returns, so callers must not delete it.
QAccessibleInterface *accessible(QObject *control)
{
    return QAccessible::queryAccessibleInterface(control);
}

} // namespace

// Each test runs on a window and a fake ping script of its own. A test calls showLoaded() first,
// then sends keys or clicks and reads back the focus, the accessible names or the recorded calls.
class TestAccess : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rolesAndNames_data();
    void rolesAndNames();
    void tabsArePageTabs();
    void logoIsPressedByKeysAndScreenReaders();
    void noShownControlIsUnnamed();
    void rowNamesFollowTheScroll();
    void userServerNamesFollowTheTyping();
    void tabOrderFollowsTheTopRow();
    void listKeys_data();
    void listKeys();
    void enterConnectsTheFocusedRow();
    void menuKeyAsksTheFocusedRowForItsMenu();
    void ctrlTabSwitchesTabs();
    void topButtonKeys();
    void escapeAbortsPingAll();
    void focusIsVisible_data();
    void focusIsVisible();
    void mnemonicsAreTheirWindowsOwn();

private:
    // Shows the window, active, with the sample list.
    void showLoaded();
    QWidget *focused() const { return QApplication::focusWidget(); }
    // Rows are reused as the list scrolls, so the record is the scroll offset plus the row on
    // screen: row 4 at offset 1 is record 5.
    int focusedRecord() const { return f->scrollOffset() + f->window->servers().focusRow(); }
    TabControl *tabs() const { return f->control<TabControl>(u"tabs"_s); }
    // Optional, so that init() can build and cleanup() destroy a whole window around each test.
    std::optional<WindowFixture> f;
    FakeScript *script = nullptr;
};

void TestAccess::init()
{
    f.emplace();
    // The script keeps references to the platform and folder inside f, so it can only be made once
    // f exists.
    script = new FakeScript(f->test, f->dir);
    script->answer = [](int, const QStringList &) { return replyOutput("12ms"); };
    f->useFakeScript(*script);
}

void TestAccess::cleanup()
{
    // The hook may still refer to locals of a test that has returned, as the one in
    // escapeAbortsPingAll() does, so it is taken off before the window is torn down.
    f->test.pump.onYield = nullptr;
    f.reset();
    delete script;
}

void TestAccess::showLoaded()
{
    f->dir.write(u"slist.txt"_s, sampleList());
    f->window->setWindowHeight(4965);
    f->window->updater().loadServerList();
    f->window->show();
    // Key clicks go to focused(), and the application has a focus widget only while one of its
    // windows is active.
    QApplication::setActiveWindow(f->window.get());
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
}

void TestAccess::rolesAndNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    // The index picks among controls that share a name and counts from 0. An empty name stands for
    // the list frame's caption, which rolesAndNames() looks up.
    const auto row = [](const char *what, const QString &control, int index, QAccessible::Role role,
                        const QString &name) {
        QTest::newRow(what) << control << index << role << name;
    };
    row("window", u"mainWindow"_s, 0, QAccessible::Window, u"Dravimor"_s);
    row("logo", u"logo"_s, 0, QAccessible::Button, u"About Dravimor"_s);
    row("?", u"helpButton"_s, 0, QAccessible::Button, u"Help"_s);
    row("version", u"versionLabel"_s, 0, QAccessible::StaticText, u"Version 2.0"_s);
    row("Quake!", u"startGameButton"_s, 0, QAccessible::Button, u"Quake!"_s);
    row("Update", u"updateButton"_s, 0, QAccessible::Button, u"Update"_s);
    row("Ping All", u"pingAllButton"_s, 0, QAccessible::Button, u"Ping All"_s);
    row("ABORT", u"abortButton"_s, 0, QAccessible::Button, u"ABORT"_s);
    row("Sort", u"sortButton"_s, 0, QAccessible::Button, u"Sort"_s);
    row("progress", u"pingAllProgress"_s, 0, QAccessible::ProgressBar, u"Ping All progress"_s);
    row("status bar", u"statusBar"_s, 0, QAccessible::StaticText, u"Status"_s);
    // The frame is named by its caption (empty here: the caption's own).
    row("list frame", u"listFrame"_s, 0, QAccessible::Grouping, QString());
    row("scroll bar", u"listScrollBar"_s, 0, QAccessible::ScrollBar, u"Server list"_s);
    row("Connect", u"listFrame/connectButton"_s, 0, QAccessible::Button,
        u"Connect to Slipgate Central"_s);
    row("Ping", u"listFrame/pingButton"_s, 0, QAccessible::Button, u"Ping Slipgate Central"_s);
    row("ping time", u"listFrame/pingTime"_s, 0, QAccessible::StaticText,
        u"Ping time of Slipgate Central: 12ms"_s);
    row("players", u"listFrame/playersBox"_s, 0, QAccessible::StaticText,
        u"Players on Slipgate Central: 3 of 24"_s);
    row("address", u"listFrame/addressBox"_s, 0, QAccessible::StaticText,
        u"Address of Slipgate Central: 127.0.0.1"_s);
    row("map", u"listFrame/mapBox"_s, 0, QAccessible::StaticText,
        u"Map on Slipgate Central: dm0"_s);
    // Index 1 is the second row, and its spoken number counts from 1, hence "Row 2".
    row("row number", u"listFrame/rowNumber"_s, 1, QAccessible::StaticText, u"Row 2"_s);
    row("second row", u"listFrame/connectButton"_s, 1, QAccessible::Button,
        u"Connect to Server 1"_s);
    // Nothing has been typed into the user servers, so the name falls back on the entry's number:
    // index 2 is user server 3.
    row("user server", u"userServersPage/connectButton"_s, 2, QAccessible::Button,
        u"Connect to user server 3"_s);
    row("user address", u"userServersPage/addressEdit"_s, 0, QAccessible::EditableText,
        u"Address of user server 1"_s);
    row("recent ping", u"recentPage/pingButton"_s, 0, QAccessible::Button,
        u"Ping recent server 1: not found"_s);
    row("map check", u"sortByMapCheck"_s, 0, QAccessible::CheckBox, u"Sort by map name"_s);
    row("minutes", u"updateMinutesEdit"_s, 0, QAccessible::EditableText,
        u"Minutes between updates"_s);
}

void TestAccess::rolesAndNames()
{
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    showLoaded();
    // The ping is finished when click() returns, because the fake script answers from the pump's
    // yields. Without it the "ping time" row would not find 12ms in the name.
    f->button(u"listFrame/pingButton"_s)->click();
    QCOMPARE(f->record(0).pingtext, QByteArray("12ms"));

    // control() searches only below the main window, so the window itself has to be picked out by
    // name.
    QObject *widget = control == u"mainWindow"_s ? f->window.get() : f->control(control, index);
    QAccessibleInterface *iface = accessible(widget);
    QVERIFY(iface);
    if (name.isEmpty())
        name = f->control<QGroupBox>(u"listFrame"_s)->title();
    // Only the list frame is held to this: its caption must begin with the count of the 20 loaded
    // servers. Other controls pass by the second condition.
    QVERIFY(name.startsWith(u"20: "_s) || control != u"listFrame"_s);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name).trimmed(), name);
}

void TestAccess::tabsArePageTabs()
{
    showLoaded();
    QAccessibleInterface *bar = accessible(tabs()->tabBar());
    QCOMPARE(bar->role(), QAccessible::PageTabList);
    const QStringList captions{u"Servers"_s, u"User Servers"_s, u"Recent"_s, u"Settings"_s};
    // The tab bar's scroll buttons follow the tabs.
    QVERIFY(bar->childCount() >= captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        QCOMPARE(bar->child(i)->role(), QAccessible::PageTab);
        QCOMPARE(bar->child(i)->text(QAccessible::Name), captions[i]);
    }
}

// Return, Space and the accessible press action must each open the About message once. The
// recording dialogs answer at once, so none of the three blocks the test.
void TestAccess::logoIsPressedByKeysAndScreenReaders()
{
    showLoaded();
    QWidget *logo = f->label(u"logo"_s);
    logo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(logo, Qt::Key_Return);
    QTest::keyClick(logo, Qt::Key_Space);
    accessible(logo)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f->test.dialogs.shown.size(), 3);
    for (const RecordingDialogs::Shown &shown : std::as_const(f->test.dialogs.shown))
        QVERIFY(shown.text.startsWith(u"Dravimor 2.0"_s));
}

// On every tab, every control shown says something.
void TestAccess::noShownControlIsUnnamed()
{
    showLoaded();
    for (int tab = 0; tab < tabs()->count(); ++tab) {
        tabs()->setCurrentIndex(tab);
        // The accessible tree is walked with a stack instead of recursion, so a failed check
        // returns from the test itself.
        QList<QAccessibleInterface *> pending{accessible(f->window.get())};
        int seen = 0;
        while (!pending.isEmpty()) {
            QAccessibleInterface *iface = pending.takeLast();
            // Skipping happens before the children are added, so a hidden control takes its whole
            // subtree with it.
            if (iface->state().invisible)
                continue;
            ++seen;
            // An accessible node need not have a QObject behind it, so the failure text also gives
            // the tab and the role.
            const QString what = iface->object() ? iface->object()->objectName() : QString();
            QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(u"tab %1: %2 (role %3)"_s.arg(tab).arg(what).arg(iface->role())));
            for (int i = 0; i < iface->childCount(); ++i)
                pending.append(iface->child(i));
        }
        // Guards against a walk that stops near the root and would pass having checked next to
        // nothing.
        QVERIFY(seen > 15);
    }
}

void TestAccess::rowNamesFollowTheScroll()
{
    showLoaded();
    // At offset 3 the first row shows record 3 and the fifth shows record 7. The spoken row number
    // counts records from 1, so that fifth row is "Row 8".
    f->window->servers().setScrollOffset(3);
    QCOMPARE(accessible(f->button(u"listFrame/connectButton"_s, 0))->text(QAccessible::Name),
             u"Connect to Server 3"_s);
    QCOMPARE(accessible(f->label(u"listFrame/pingTime"_s, 4))->text(QAccessible::Name),
             u"Ping time of Server 7: not measured"_s);
    QCOMPARE(accessible(f->label(u"listFrame/rowBracket"_s, 4))->text(QAccessible::Name),
             u"Row 8: Server 7"_s);
}

void TestAccess::userServerNamesFollowTheTyping()
{
    showLoaded();
    // With only an address typed, the address names the entry; once a name is typed below, it
    // takes the address's place.
    f->textBox(u"userServersPage/addressEdit"_s, 1)->setText(u"127.0.0.9:27500"_s);
    QCOMPARE(accessible(f->button(u"userServersPage/pingButton"_s, 1))->text(QAccessible::Name),
             u"Ping 127.0.0.9:27500"_s);
    f->textBox(u"userServersPage/nameEdit"_s, 1)->setText(u"Home"_s);
    QCOMPARE(accessible(f->button(u"userServersPage/connectButton"_s, 1))->text(QAccessible::Name),
             u"Connect to Home"_s);
    f->button(u"userServersPage/pingButton"_s, 1)->click();
    QCOMPARE(accessible(f->label(u"userServersPage/pingTime"_s, 1))->text(QAccessible::Name),
             u"Ping time of Home: 12ms"_s);
}

void TestAccess::tabOrderFollowsTheTopRow()
{
    showLoaded();
    f->label(u"logo"_s)->setFocus(Qt::TabFocusReason);
    QStringList order;
    // The empty check lets the first pass record the logo, where the focus starts. The loop ends
    // when the focus is back there or after 12 stops, one more than the eleven expected, so a Tab
    // order that never returns still ends.
    for (int i = 0; i < 12 && (order.isEmpty() || focused() != f->label(u"logo"_s)); ++i) {
        // The tab bar is recognised by its class and recorded under a name of the test's own.
        order << (qobject_cast<QTabBar *>(focused()) ? u"tabBar"_s : focused()->objectName());
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    const QStringList expected{u"logo"_s,          u"helpButton"_s,    u"startGameButton"_s,
                               u"updateButton"_s,  u"pingAllButton"_s, u"sortButton"_s,
                               u"tabBar"_s,        u"findButton"_s,    u"filterButton"_s,
                               u"connectButton"_s, u"pingButton"_s};
    QCOMPARE(order.mid(0, expected.size()), expected);
    // The rest of the list is one stop: no second row's button follows.
    QVERIFY(!order.mid(expected.size()).contains(u"connectButton"_s));
}

void TestAccess::listKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("offset");
    // Five rows show; twenty records.
    QTest::newRow("down within the page") << 0 << QList<int>{Qt::Key_Down} << 1 << 0;
    // Record 4 is on the last of the five rows, so the list scrolls by one and the focus stays on
    // row 4: 1 + 4 = 5.
    QTest::newRow("down past the last row") << 4 << QList<int>{Qt::Key_Down} << 5 << 1;
    // The largest offset is 20 - 5 = 15, which puts record 19 on the last row.
    QTest::newRow("down at the end") << 19 << QList<int>{Qt::Key_Down} << 19 << 15;
    // Focusing record 7 scrolls it onto the last row, at offset 7 - 4 = 3. Two steps up then reach
    // row 2, record 5, with no further scroll.
    QTest::newRow("up past the first row") << 7 << QList<int>{Qt::Key_Up, Qt::Key_Up} << 5 << 3;
    QTest::newRow("up at the top") << 0 << QList<int>{Qt::Key_Up} << 0 << 0;
    // A page moves the record and the offset by five alike, so the focus keeps its row: 1 to 6 and
    // 0 to 5.
    QTest::newRow("page down") << 1 << QList<int>{Qt::Key_PageDown} << 6 << 5;
    // Both values are held at the end: 17 + 5 stops at record 19, and the offset stops at 15.
    QTest::newRow("page down at the end") << 17 << QList<int>{Qt::Key_PageDown} << 19 << 15;
    // Record 12 starts on the last row at offset 8; five less of each gives record 7 at offset 3.
    QTest::newRow("page up") << 12 << QList<int>{Qt::Key_PageUp} << 7 << 3;
    QTest::newRow("home") << 12 << QList<int>{Qt::Key_Home} << 0 << 0;
    QTest::newRow("end") << 2 << QList<int>{Qt::Key_End} << 19 << 15;
}

void TestAccess::listKeys()
{
    QFETCH(int, from);
    QFETCH(QList<int>, keys);
    QFETCH(int, record);
    QFETCH(int, offset);
    showLoaded();
    f->window->servers().focusRecord(from);
    QCOMPARE(focusedRecord(), from);
    // The focus is looked up again for each key, since the key before may have moved it to another
    // row's button.
    for (int key : keys)
        QTest::keyClick(focused(), Qt::Key(key));
    QCOMPARE(f->scrollOffset(), offset);
    QCOMPARE(focusedRecord(), record);
    // The buttons are found by row on screen, not by record: record 19 at offset 15 is row 4.
    const int row = record - offset;
    QCOMPARE(focused(), f->button(u"listFrame/connectButton"_s, row));
    // The refill follows the scroll: the focused button names its server.
    QCOMPARE(accessible(focused())->text(QAccessible::Name),
             u"Connect to "_s + (record == 0 ? u"Slipgate Central"_s : u"Server %1"_s.arg(record)));
}

void TestAccess::enterConnectsTheFocusedRow()
{
    showLoaded();
    QSignalSpy connects(&f->window->servers(), &ServersPage::connectRequested);
    // With true the focus goes to the row's Ping button instead of Connect, which shows that
    // Return connects from there too. Record 8 lands on the last row, index 4, and its address
    // ends in 8 + 1 = 9.
    f->window->servers().focusRecord(8, true);
    QCOMPARE(focused(), f->button(u"listFrame/pingButton"_s, 4));
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(connects.size(), 1);
    QCOMPARE(connects[0][0].toString(), u"127.0.0.9"_s);
}

void TestAccess::menuKeyAsksTheFocusedRowForItsMenu()
{
    showLoaded();
    f->window->servers().focusRecord(7);
    QTest::keyClick(focused(), Qt::Key_Menu);
    // A QPointer turns null when its object is deleted, so the later checks can tell a closed menu
    // from a destroyed one.
    const QPointer<QMenu> menu = f->window->servers().rowMenu();
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->accessibleName(), u"Actions for Server 7"_s);
    // The request the X11 platform sends after the key opens nothing more.
    menu->close();
    QVERIFY(!menu->isVisible());
    QContextMenuEvent platformRequest(QContextMenuEvent::Keyboard, QPoint(1, 1), QPoint(1, 1));
    // Marks the handmade event as coming from the window system, since a plainly constructed one
    // counts as sent by the program.
    QSpontaneKeyEvent::setSpontaneous(&platformRequest);
    QApplication::instance()->notify(focused(), &platformRequest); // as the platform delivers it
    QVERIFY(menu);
    QVERIFY(!menu->isVisible());
    // Still the same menu object: the second request did not put a new one in its place.
    QCOMPARE(f->window->servers().rowMenu(), menu.data());
}

void TestAccess::ctrlTabSwitchesTabs()
{
    showLoaded();
    // The focus starts on a button of the top row, so the key is tried away from the tab bar.
    f->button(u"sortButton"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs()->currentIndex(), 1);
    // Three more steps from tab 1 pass 2 and 3 and wrap to 0; the step back below wraps from 0 to
    // 3.
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs()->currentIndex(), 0);
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs()->currentIndex(), 3);
    // While the tabs are disabled (Ping All), the keys change nothing.
    tabs()->setTabsEnabled(false);
    // If the key still worked, this step would wrap from tab 3 to 0.
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs()->currentIndex(), 3);
}

void TestAccess::topButtonKeys()
{
    showLoaded();
    QSignalSpy updates(&f->window->updater(), &ListUpdater::started);
    QSignalSpy runs(&f->window->pingAllRun(), &PingAllRun::started);
    // The key goes to the window and not to a particular control, as a shortcut of the whole
    // window.
    QTest::keyClick(f->window.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(runs.size(), 1);
    // The run is over when the key click returns, and the last of the 20 records has its time, so
    // the whole list was pinged.
    QCOMPARE(f->record(19).pingtext, QByteArray("12ms"));
    // On User Servers Ping All is disabled, and so is its key.
    tabs()->setCurrentIndex(1);
    QTest::keyClick(f->window.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(runs.size(), 1);
    // Pressed while User Servers is still the current tab, so F5 is shown to work where Ctrl+P
    // does not.
    QTest::keyClick(f->window.get(), Qt::Key_F5);
    QCOMPARE(updates.size(), 1);
}

void TestAccess::escapeAbortsPingAll()
{
    showLoaded();
    QTest::keyClick(f->window.get(), Qt::Key_Escape); // nothing runs: nothing to stop
    f->button(u"pingAllButton"_s)->setFocus(Qt::TabFocusReason);
    QWidget *focusDuring = nullptr;
    // Replaces the hook set by init(), so it must pass each yield on to the script itself;
    // otherwise no ping would get its answer.
    f->test.pump.onYield = [&] {
        // Acts in the middle of the run, once the third ping has started. The abort check keeps
        // later yields from pressing Escape again.
        if (f->test.processes.started.size() == 3 && !f->window->pingAllRun().abortRequested()) {
            focusDuring = focused();
            QTest::keyClick(focused(), Qt::Key_Escape);
        }
        script->onYield();
    };
    // Space presses the focused Ping All. The whole run takes place inside this call, with the
    // hook above firing from its yields.
    QTest::keyClick(focused(), Qt::Key_Space);
    // No fourth ping was started after Escape, although 20 servers were waiting.
    QCOMPARE(f->test.processes.started.size(), qsizetype(3));
    QCOMPARE(f->button(u"abortButton"_s)->text(), u"Wait"_s);
    // ABORT took the focus of the Ping All it covered, and gave it back.
    QCOMPARE(focusDuring, f->button(u"abortButton"_s));
    QCOMPARE(focused(), f->button(u"pingAllButton"_s));
}

// Each row names the control to reach, where the focus starts and the key that leads from there to
// the control.
void TestAccess::focusIsVisible_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::newRow("top button") << u"updateButton"_s << u"startGameButton"_s << int(Qt::Key_Tab);
    QTest::newRow("logo") << u"logo"_s << u"helpButton"_s << int(Qt::Key_Backtab);
    QTest::newRow("row button, by arrow")
        << u"listFrame/connectButton"_s << u"listFrame/connectButton"_s << int(Qt::Key_Up);
}

// The control reached by a key looks otherwise than without the focus.
void TestAccess::focusIsVisible()
{
    QFETCH(QString, control);
    QFETCH(QString, from);
    QFETCH(int, key);
    showLoaded();
    QWidget *widget = f->control(control);
    // For a list row the start is the second record, so Up leads to the first row's Connect
    // button; the "from" column is not used here.
    if (control.startsWith(u"listFrame"_s))
        f->window->servers().focusRecord(1);
    else
        f->control(from)->setFocus();
    // Styles may draw the focus mark only while the window has this attribute. Clearing it makes
    // sure that the key pressed below, not an earlier one, brings the mark out.
    widget->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    // Taken while another control has the focus, for comparison with the same widget after the
    // key.
    const QImage without = widget->grab().toImage();
    QTest::keyClick(focused(), Qt::Key(key));
    QCOMPARE(focused(), widget);
    QVERIFY(widget->grab().toImage() != without);
}

// In each window an Alt-letter marks one control: the main window, Server
// details, Find, the list filter, Alerts and the proxies.
void TestAccess::mnemonicsAreTheirWindowsOwn()
{
    showLoaded();
    f->window->showServerDetails(QString::fromLatin1(f->record(0).address));
    f->window->showFind();
    f->window->showFilter();
    f->window->alerts().showAlertsWindow();
    f->button(u"proxiesButton"_s)->click();
    const QStringList clashes = clashesInShownWindows();
    // All clashes are joined into the message, one to a line, so a single failure shows the full
    // list.
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

// Supplies a main() that creates the QApplication widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAccess)
#include "test_access.moc"
