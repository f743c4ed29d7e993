// The status bar follows the mouse; the tabs set the top buttons; help and
// about.
#include "game/gamecontrol.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QTabBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// A marker put into the status bar before a move. Finding it afterwards means the control left the
// text alone, which differs from an empty string, where the control cleared it.
const QString kUnchanged = u"<unchanged>"_s;

// A move over the control's free surface: its centre, or a given point.
void moveOver(QWidget *control, QPointF at = QPointF(-1, -1))
{
    // A negative x stands for the centre; any other point is used as given, in the control's own
    // coordinates.
    const QPointF centre = at.x() >= 0 ? at : QRectF(control->rect()).center();
    QMouseEvent move(QEvent::MouseMove, centre, control->mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the status text can be read right after.
    // The event goes to the control itself, wherever the real pointer is.
    QCoreApplication::sendEvent(control, &move);
}

} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so every row of
// hints starts with a new window and no list loaded.
class TestHints : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void hints_data();
    void hints();
    void designCaptionsBeforeTheFirstLoad();
    void fromAButtonToTheFreeSurface();
    void missingRecordLeavesTheText();
    void typingAnAddressExplainsIt();
    void rowsMadeLaterHaveHints();
    void tabsSetTheButtons();
    void recentIsRefilledEveryTimeItIsSelected();
    void helpOpensTheTextWithoutWaiting();
    void helpWithoutFileOrOpenerSaysSo();
    void logoShowsTheAboutBox();
    void logoIgnoresOtherButtons_data();
    void logoIgnoresOtherButtons();

private:
    TabControl *tabs() const { return f->control<TabControl>(u"tabs"_s); }
    // The control of that name, or the window ("mainWindow"), the first tab page
    // ("page") or the tab row ("tabBar").
    QWidget *pick(const QString &name, int index) const;
    // Optional, so that init can build the fixture and cleanup can destroy it while the test
    // object lives on. Pointers to controls are good for one test only.
    std::optional<WindowFixture> f;
};

void TestHints::init()
{
    f.emplace();
    f->window->show();
    // The tests that move the mouse through the window's handle need a window that is really on
    // the screen.
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
}

void TestHints::cleanup()
{
    // The hooks of a test may hold its locals.
    f->test.pump.onYield = nullptr;
    // Comes after the hook is cleared, so nothing that runs while the fixture goes down can reach
    // a finished test's locals.
    f.reset();
}

QWidget *TestHints::pick(const QString &name, int index) const
{
    if (name == u"mainWindow"_s)
        return f->window.get();
    if (name == u"page"_s)
        return tabs()->page(0);
    if (name == u"tabBar"_s)
        return tabs()->tabBar();
    // Only names looked up in the fixture use the index; the three above ignore it.
    return f->control(name, index);
}

void TestHints::hints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QPoint>("at");

    // Passed on to moveOver, which takes the negative x as the centre.
    const QPoint centre(-1, -1);
    const auto row = [&](const char *tag, const QString &name, int i, const QString &hint) {
        QTest::newRow(tag) << name << i << hint << centre;
    };
    // The point (-2, -2) is a second marker. hints() replaces it with a point near the top right
    // corner, which depends on the window's width.
    QTest::newRow("window") << u"mainWindow"_s << 0 << QString() << QPoint(-2, -2);
    row("frame", u"listFrame"_s, 0, QString());
    // A point away from the tab page's controls, used as it stands because its x is not negative.
    QTest::newRow("tab page") << u"page"_s << 0 << QString() << QPoint(5, 30);
    row("tabs", u"tabBar"_s, 0, QString());
    row("?", u"helpButton"_s, 0, u"Help!"_s);
    row("Quake!", u"startGameButton"_s, 0, u"Start Quake session"_s);
    row("Update", u"updateButton"_s, 0, u"Download the latest server-list from Stomped"_s);
    row("Ping All", u"pingAllButton"_s, 0, u"Ping all servers (this can take a while)"_s);
    row("Sort", u"sortButton"_s, 0, u"Sort servers"_s);
    // hints() scrolls the list to 40, so row 2 shows record 42.
    row("connectButton(2) at offset 40", u"listFrame/connectButton"_s, 2,
        u"Connect to Server 42 (Loc)"_s);
    row("pingButton(2)", u"listFrame/pingButton"_s, 2, u"Ping Server 42"_s);
    row("addressBox(2)", u"listFrame/addressBox"_s, 2, u"Location: Loc"_s);
    // Row 0 shows record 40, whose location hints() clears. The fixed part of the hint stays, with
    // its blank at the end.
    row("empty location", u"listFrame/addressBox"_s, 0, u"Location: "_s);
    row("connectButton, empty location", u"listFrame/connectButton"_s, 0,
        u"Connect to Server 40 ()"_s);
    row("map", u"listFrame/mapBox"_s, 1, u"Number of episode and map being run on server"_s);
    row("players", u"listFrame/playersBox"_s, 1,
        u"Current and maximum number of users on server"_s);
    row("pingTime", u"listFrame/pingTime"_s, 1, u"Ping time for this server"_s);
    row("User Servers connectButton", u"userServersPage/connectButton"_s, 2,
        u"Connect to server"_s);
    row("nameEdit", u"userServersPage/nameEdit"_s, 0, u"Server name"_s);
    row("User Servers pingButton", u"userServersPage/pingButton"_s, 3, u"Ping server"_s);
    row("Recent connectButton", u"recentPage/connectButton"_s, 4, u"Connect to server"_s);
    // Begins with a small p, unlike the same button on User Servers; the comparison is exact, so
    // the two texts must not be merged.
    row("Recent pingButton", u"recentPage/pingButton"_s, 1, u"ping server"_s);
    row("quakeDirEdit", u"quakeDirEdit"_s, 0, u"Quake directory (with trailing backslash)"_s);
    row("showStartBoxCheck", u"showStartBoxCheck"_s, 0,
        u"Show confirmation every time Quake starts?"_s);
    row("launchAtStartCheck", u"launchAtStartCheck"_s, 0,
        u"Automatically start your Quake session at startup?"_s);
    // The 15 is what hints() types into the minutes box; the hint is built from the box's content.
    row("autoUpdateCheck with 15", u"autoUpdateCheck"_s, 0,
        u"Get latest serverlist every 15 minutes"_s);
    row("pingAllAfterUpdateCheck", u"pingAllAfterUpdateCheck"_s, 0,
        u"Automatically ping all servers after update"_s);
    row("sortAfterPingAllCheck", u"sortAfterPingAllCheck"_s, 0,
        u"Automatically sort servers after pinging them"_s);
    // From here on the controls have no hint of their own: moving over them must leave the last
    // text standing, not clear it.
    row("ABORT", u"abortButton"_s, 0, kUnchanged);
    row("logo", u"logo"_s, 0, kUnchanged);
    row("2.0", u"versionLabel"_s, 0, kUnchanged);
    row("row number", u"listFrame/rowNumber"_s, 1, kUnchanged);
    row("bracket", u"listFrame/rowBracket"_s, 1, kUnchanged);
    row("scroll bar", u"listScrollBar"_s, 0, kUnchanged);
    row("User Servers pingTime", u"userServersPage/pingTime"_s, 0, kUnchanged);
    row("Recent addressBox", u"recentPage/addressBox"_s, 0, kUnchanged);
    row("updateMinutesEdit", u"updateMinutesEdit"_s, 0, kUnchanged);
    row("sortByMapCheck", u"sortByMapCheck"_s, 0, kUnchanged);
    row("Settings label", u"sortByLabel"_s, 0, kUnchanged);
    row("status bar", u"statusBar"_s, 0, kUnchanged);
}

void TestHints::hints()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, hint);
    QFETCH(QPoint, at);
    // Sixty servers let the scroll bar reach 40. Record 40 loses its location for the two rows
    // that expect an empty one.
    f->dir.write(u"slist.txt"_s, listOfServers(60, [](auto &r) { r[40].location.clear(); }));
    f->window->updater().loadServerList();
    f->listScrollBar()->setValue(40);
    QLineEdit *minutes = f->textBox(u"updateMinutesEdit"_s);
    minutes->clear();
    // Typed key by key, as a user would, because setText does not send QLineEdit's textEdited
    // signal.
    QTest::keyClicks(minutes, u"15"_s);
    // Set after the loading and typing, either of which could put its own text into the status
    // bar.
    f->window->setStatusText(kUnchanged);

    QWidget *control = pick(name, index);
    // Opens one tab after another until the control can be seen. A control outside the tabs is
    // visible at once and no tab changes; one that no tab shows still gets the move, with the last
    // tab open.
    for (int tab = 0; tab < 4 && !control->isVisible(); ++tab)
        tabs()->setCurrentIndex(tab);
    if (at == QPoint(-2, -2))
        at = QPoint(control->width() - 3, 3); // right of the button row
    moveOver(control, at);
    QCOMPARE(f->window->statusText(), hint);
}

void TestHints::designCaptionsBeforeTheFirstLoad()
{
    // No list has been loaded, so the buttons still carry the caption Connect. It stands where the
    // server's name would, and the location in the brackets is empty.
    moveOver(f->button(u"listFrame/pingButton"_s));
    QCOMPARE(f->window->statusText(), u"Ping Connect"_s);
    moveOver(f->button(u"listFrame/connectButton"_s));
    QCOMPARE(f->window->statusText(), u"Connect to Connect ()"_s);
}

void TestHints::fromAButtonToTheFreeSurface()
{
    // This goes through the window's handle and so through Qt's own choice of the widget under the
    // pointer, unlike moveOver. The point therefore has to be in window coordinates.
    QTest::mouseMove(f->window->windowHandle(),
                     f->button(u"sortButton"_s)->mapTo(f->window.get(), QPoint(5, 5)));
    QCOMPARE(f->window->statusText(), u"Sort servers"_s);
    QTest::mouseMove(f->window->windowHandle(), QPoint(f->window->width() - 3, 3));
    // The free surface clears the hint of the button that the mouse has left.
    QCOMPARE(f->window->statusText(), QString());
}

void TestHints::missingRecordLeavesTheText()
{
    f->load(8);
    // While the list is read again, row 3 has no record behind it.
    bool moved = false;
    // The hook only notes the texts and the test compares them after the load: a failing check
    // inside the lambda would leave the lambda, not the test.
    QString overButton, overAddress;
    f->test.pump.onYield = [&] {
        // Waits until exactly one record has been read. Row 3 then exists on the screen while
        // record 3 does not.
        if (moved || f->serverCount() != 1)
            return;
        // Set before the moves, so that a further yield during them does not run this part again.
        moved = true;
        f->window->setStatusText(kUnchanged);
        moveOver(f->button(u"listFrame/connectButton"_s, 3));
        overButton = f->window->statusText();
        moveOver(f->label(u"listFrame/addressBox"_s, 3));
        overAddress = f->window->statusText();
    };
    f->window->updater().loadServerList();
    // Shows that the hook did find its moment; without it a failure below could be taken for a
    // wrong text.
    QVERIFY(moved);
    QCOMPARE(overButton, kUnchanged);
    QCOMPARE(overAddress, kUnchanged);
}

void TestHints::typingAnAddressExplainsIt()
{
    tabs()->setCurrentIndex(1);
    f->window->setStatusText(kUnchanged);
    // No mouse is involved here: the typing itself has to bring up the explanation.
    QTest::keyClicks(f->textBox(u"userServersPage/addressEdit"_s, 1), u"127.0.0.1"_s);
    QCOMPARE(f->window->statusText(), u"Server IP address to connect to"_s);
}

void TestHints::rowsMadeLaterHaveHints()
{
    f->load(60);
    // The greater height makes the page create more rows than it began with. The last of them is
    // the one to test, as hints given only to the first rows would miss it.
    f->window->setWindowHeight(9000);
    QVERIFY(f->rowsMade() > 5);
    moveOver(f->label(u"listFrame/pingTime"_s, f->rowsMade() - 1));
    QCOMPARE(f->window->statusText(), u"Ping time for this server"_s);
}

void TestHints::tabsSetTheButtons()
{
    QPushButton *pingAllButton = f->button(u"pingAllButton"_s);
    QPushButton *sort = f->button(u"sortButton"_s);
    // Tab 1, User Servers, turns both buttons off. Tab 2, Recent, turns on Ping All alone.
    tabs()->setCurrentIndex(1);
    QVERIFY(!pingAllButton->isEnabled());
    QVERIFY(!sort->isEnabled());
    tabs()->setCurrentIndex(2);
    QVERIFY(pingAllButton->isEnabled());
    QVERIFY(!sort->isEnabled());
    // The detour over tab 1 turns both buttons off again, so the checks show that tab 3 itself
    // turns them on. The same goes for tab 0 below.
    tabs()->setCurrentIndex(1);
    tabs()->setCurrentIndex(3);
    QVERIFY(pingAllButton->isEnabled());
    QVERIFY(sort->isEnabled());
    tabs()->setCurrentIndex(1);
    tabs()->setCurrentIndex(0);
    QVERIFY(pingAllButton->isEnabled());
    QVERIFY(sort->isEnabled());
}

void TestHints::recentIsRefilledEveryTimeItIsSelected()
{
    f->load(5);
    AppSettings::Values values = f->window->settings().values();
    // Only the address is stored; the name on the button comes from the server list when the page
    // is filled.
    values.recentServers[0] = QString::fromLatin1(loopbackAddress(2));
    f->window->settings().setValues(values);
    tabs()->setCurrentIndex(2);
    QCOMPARE(f->button(u"recentPage/connectButton"_s, 0)->text(), u"Server 2"_s);

    // A new list names the server otherwise; the page shows it once chosen.
    f->dir.write(u"slist.txt"_s, listOfServers(5, [](auto &r) { r[2].name = "Renamed"; }));
    f->window->updater().loadServerList();
    // The list was read again while Recent was open. Leaving the tab is needed so that choosing it
    // later is a change.
    tabs()->setCurrentIndex(3);
    // Neither the new list nor leaving the tab refills the page, so the old name is still there.
    QCOMPARE(f->button(u"recentPage/connectButton"_s, 0)->text(), u"Server 2"_s);
    tabs()->setCurrentIndex(2);
    QCOMPARE(f->button(u"recentPage/connectButton"_s, 0)->text(), u"Renamed"_s);
}

void TestHints::helpOpensTheTextWithoutWaiting()
{
    // The help file has to exist, or the click ends in the message that the next test checks.
    f->dir.write(u"dravimor.txt"_s, "help");
    f->button(u"helpButton"_s)->click();
    QCOMPARE(f->test.processes.started.size(), 1);
    const RecordingLauncher::Started &s = f->test.processes.started[0];
    QCOMPARE(s.program, u"xdg-open"_s);
    QCOMPARE(s.args, QStringList{f->dir.file(u"dravimor.txt"_s)});
    // The launch has no child attached, so there is nothing to wait for while the text is open.
    QVERIFY(!s.child);
    QVERIFY(f->test.dialogs.shown.isEmpty());
}

void TestHints::helpWithoutFileOrOpenerSaysSo()
{
    // The directory has no help file yet: one message, and no attempt to start a program.
    f->button(u"helpButton"_s)->click();
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QVERIFY(f->test.dialogs.shown[0].text.startsWith(u"The help file was not found"_s));
    QVERIFY(f->test.processes.started.isEmpty());

    f->dir.write(u"dravimor.txt"_s, "help");
    // The launcher now reports failure. With the file in place, the second message can only be
    // about the program.
    f->test.processes.result = false;
    f->button(u"helpButton"_s)->click();
    QCOMPARE(f->test.dialogs.shown.size(), 2);
    QVERIFY(f->test.dialogs.shown[1].text.startsWith(u"No program could be started"_s));
}

void TestHints::logoShowsTheAboutBox()
{
    QTest::mouseClick(f->label(u"logo"_s), Qt::LeftButton);
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    const RecordingDialogs::Shown &about = f->test.dialogs.shown[0];
    QCOMPARE(about.title, u"Dravimor"_s);
    QCOMPARE(about.icon, Dialogs::Icon::Information);
    // The lines of the text are parted by bare carriage returns: two of them make three lines, and
    // a line feed must not slip in.
    QCOMPARE(about.text.count(u'\r'), 2);
    QVERIFY(!about.text.contains(u'\n'));
}

void TestHints::logoIgnoresOtherButtons_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestHints::logoIgnoresOtherButtons()
{
    QFETCH(Qt::MouseButton, button);
    // Only the left button opens the box, as the test above shows; these clicks must leave the
    // list of dialogs empty.
    QTest::mouseClick(f->label(u"logo"_s), button);
    QVERIFY(f->test.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestHints)
#include "test_hints.moc"
