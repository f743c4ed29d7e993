// Who plays where, as a user finds out under a real X server: the live
// list from mvdsv with KTX and our own clients on it (names in Quake's
// gold and brown characters, one spectator); the players box's tooltip;
// a right click on a row, Details..., and the scoreboard; the row menu's
// other entries; a list from the page, whose servers Details asks itself.
#include "details/serverdetailswindow.h"
#include "detailsfixture.h"
#include "liverig.h"
#include "rigclients.h"
#include "windowfixture.h"

#include <QClipboard>
#include <QMenu>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Drives the main window with real mouse and key events against one live server that the whole run
// shares. The rig and its three clients start once, before the first test, while each test gets a
// fresh window. A test fills the list from the rig's master or from a written list file, then
// opens a row's menu and picks an entry from it. What it checks is then read from the details
// window, tooltip, clipboard or recorded dialogs. The expected counts and names rest on the
// clients staying joined throughout.
class TestWhoPlays : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rightClickDetailsShowsTheScoreboard();
    void playersBoxToolTipListsWhoPlays();
    void menuKeysOpenTheRowMenu_data();
    void menuKeysOpenTheRowMenu();
    void copyAddressAndAddToUserServers();
    void pageListDetailsAskTheServerItself();
    void observeIsOfferedForQuakeWorldServersOnly();

private:
    void updateFromMaster();
    QMenu *openMenuByRightClick(int row);
    void choose(QMenu *menu, const QString &action);

    // Members are destroyed in reverse order: the window goes first, then the clients, and the rig
    // they are joined to last.
    LiveRig m_live{120};
    Endpoint m_master, m_server;
    // Holding the clients here keeps them on the server between tests; dropping one would change
    // the expected 2/8 and the scoreboard rows.
    std::vector<std::unique_ptr<RigClient>> m_clients;
    std::optional<WindowFixture> f;
};

// Joins two players and one spectator. The byte 0xC1 is 'A' (0x41) with the high bit set, so the
// second name must come out as "Ann". The escape ends at 'n' because that is no hex digit; a name
// going on with a to f would be swallowed into it.
void TestWhoPlays::initTestCase()
{
    QVERIFY2(m_live.start({{u"Who Plays"_s}, {u"+serverinfo"_s, u"mode"_s, u"1on1"_s}}),
             qPrintable(m_live.error()));
    m_master = m_live.master;
    m_server = m_live.quakeWorld.front();
    for (const auto &[name, spectator] :
         {std::pair{kGoldName, false}, std::pair{QByteArray("\xc1nn"), false},
          std::pair{QByteArray("watcher"), true}}) {
        auto client = RigClient::joinQuakeWorld(m_server, name, spectator);
        QVERIFY(client);
        m_clients.push_back(std::move(client));
    }
}

void TestWhoPlays::init()
{
    f.emplace();
    f->test.pump.realTimeDivisor = 4;
    f->window->show();
    // Clicks are sent to the native window handle and menus are waited for on screen, so the
    // window has to be exposed before a test begins.
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
}

void TestWhoPlays::cleanup()
{
    f.reset();
}

void TestWhoPlays::updateFromMaster()
{
    f->checkBox(u"useMastersCheck"_s)->setChecked(true);
    QLineEdit *box = f->textBox(u"mastersEdit"_s);
    // With the old text selected, the first typed character replaces it; otherwise the master's
    // address would be added to what the box already holds.
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(m_master.text()));
    f->button(u"updateButton"_s)->click();
    QCOMPARE(f->serverCount(), 1);
    // Two players of eight: the spectator is joined too but is not counted here.
    QCOMPARE(f->label(u"listFrame/playersBox"_s, 0)->text(), u"2/8"_s);
}

// Clicks the centre of the row's address label, converted to window coordinates because the event
// goes to the window and not to the label. Gives nullptr when no menu was created or it did not
// appear in time.
QMenu *TestWhoPlays::openMenuByRightClick(int row)
{
    QLabel *address = f->label(u"listFrame/addressBox"_s, row);
    const QPoint at = address->mapTo(f->window.get(), address->rect().center());
    QTest::mouseClick(f->window->windowHandle(), Qt::RightButton, {}, at);
    QMenu *menu = f->window->findChild<QMenu *>(u"rowMenu"_s);
    return menu && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

// The menu must not be null, as it is used before anything is checked. The action is looked up by
// object name, so a changed caption does not matter here.
void TestWhoPlays::choose(QMenu *menu, const QString &action)
{
    QAction *chosen = menu->findChild<QAction *>(action);
    QVERIFY(chosen);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
}

void TestWhoPlays::rightClickDetailsShowsTheScoreboard()
{
    updateFromMaster();
    QMenu *menu = openMenuByRightClick(0);
    QVERIFY(menu);
    QStringList entries;
    for (const QAction *a : menu->actions())
        entries << a->text();
    // Compares the captions and their order exactly, so a new or moved menu entry has to be
    // entered here as well.
    QCOMPARE(entries, (QStringList{u"Connect"_s, u"Connect by best route"_s, u"Observe"_s,
                                   u"Details\u2026"_s, u"Copy address"_s, u"Add to User Servers"_s,
                                   u"Tell me when\u2026"_s}));
    choose(menu, u"detailsAction"_s);
    ServerDetailsWindow *details = f->window->serverDetailsWindow();
    QVERIFY(details);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    QCOMPARE(details->windowTitle(), u"Server details"_s);
    auto *scoreboard = details->findChild<QTableWidget *>(u"scoreboardTable"_s);
    // Known from the update at once; the names are readable, not raw bytes.
    QStringList names = column(scoreboard, 0);
    // Sorting makes the check independent of row order: 'A' (0x41) comes before '[' (0x5B), so Ann
    // is first. The next column needs no sorting, since both values are 0.
    names.sort();
    QCOMPARE(names, (QStringList{u"Ann"_s, u"[12]bob"_s}));
    QCOMPARE(column(scoreboard, 1), (QStringList{u"0"_s, u"0"_s}));
    QCOMPARE(column(details->findChild<QTableWidget *>(u"spectatorsTable"_s), 0),
             QStringList{u"watcher"_s});
    QCOMPARE(details->findChild<QLabel *>(u"modeLabel"_s)->text(), u"1on1"_s);
    QCOMPARE(details->findChild<QLabel *>(u"matchStateLabel"_s)->text(), u"Standby"_s);
    // Connect in the details window joins like the row's Connect.
    details->findChild<QPushButton *>(u"detailsConnectButton"_s)->click();
    QVERIFY(!f->test.game.calls.isEmpty());
    QVERIFY2(QGuiApplication::clipboard()->text().contains(u"connect "_s +
                                                           QString::fromLatin1(m_server.text())),
             qPrintable(QGuiApplication::clipboard()->text()));
    // Observe there, and on the row's menu, joins as a spectator.
    QPushButton *observe = details->findChild<QPushButton *>(u"detailsObserveButton"_s);
    QVERIFY(observe && observe->isVisible());
    observe->click();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"observe "_s + QString::fromLatin1(m_server.text()) + u'\r');
    // The menu's Observe must produce the same text that the button just left on the clipboard.
    // Without clearing, the last check would pass even if the menu entry did nothing.
    QGuiApplication::clipboard()->clear();
    choose(openMenuByRightClick(0), u"observeAction"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"observe "_s + QString::fromLatin1(m_server.text()) + u'\r');
}

void TestWhoPlays::playersBoxToolTipListsWhoPlays()
{
    updateFromMaster();
    QLabel *players = f->label(u"listFrame/playersBox"_s, 0);
    const QPoint at = players->rect().center();
    // The tooltip event is sent directly, so the test need not hold the pointer still for the
    // hover delay.
    QHelpEvent hover(QEvent::ToolTip, at, players->mapToGlobal(at));
    QCoreApplication::sendEvent(players, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    // Rich text that shows the lines as they are.
    QTextDocument shown;
    // Going through a document strips the markup and leaves what a user reads. HTML normally folds
    // repeated spaces into one, so the two spaces before each 0 also show that the spacing is
    // preserved.
    shown.setHtml(QToolTip::text());
    QCOMPARE(shown.toPlainText(), u"[12]bob  0\nAnn  0\nSpectators: 1"_s);
}

void TestWhoPlays::menuKeysOpenTheRowMenu_data()
{
    // The key and modifiers travel as plain ints and are cast back at the key click; the fetched
    // type must match the column's type.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TestWhoPlays::menuKeysOpenTheRowMenu()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    updateFromMaster();
    QPushButton *connect = f->button(u"listFrame/connectButton"_s, 0);
    // The key goes to a button inside the row, so the menu must open for the row that holds the
    // focus, with no pointer position to go by.
    connect->setFocus();
    QTest::keyClick(connect, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QMenu *menu = f->window->findChild<QMenu *>(u"rowMenu"_s);
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(menu->accessibleName(), u"Actions for Who Plays"_s);
    menu->close();
}

void TestWhoPlays::copyAddressAndAddToUserServers()
{
    updateFromMaster();
    choose(openMenuByRightClick(0), u"copyAddressAction"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(m_server.text()));
    // Adding the same server again is not refused as a duplicate: each pass must fill the next of
    // the four entries, without a message. The fifth attempt then shows exactly one.
    for (int entry = 0; entry < 4; ++entry) {
        choose(openMenuByRightClick(0), u"addUserServerAction"_s);
        QCOMPARE(f->textBox(u"userServersPage/addressEdit"_s, entry)->text(),
                 QString::fromLatin1(m_server.text()));
        QCOMPARE(f->textBox(u"userServersPage/nameEdit"_s, entry)->text(), u"Who Plays"_s);
    }
    QVERIFY(f->test.dialogs.shown.isEmpty());
    choose(openMenuByRightClick(0), u"addUserServerAction"_s);
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QVERIFY(f->test.dialogs.shown.at(0).text.contains(u"All four User Servers are taken"_s));
}

// A list from the page holds no status: Details asks the server itself,
// and a port where no game server answers reads "no answer".
void TestWhoPlays::pageListDetailsAskTheServerItself()
{
    UdpPeer gone;
    f->dir.write(u"slist.txt"_s, m_server.text() + ",Sweden,Page QW,test,2,8\r\n" +
                                     gone.address().text() + ",Sweden,Gone,dm2,0,8\r\n");
    f->window->updater().loadServerList();
    QCOMPARE(f->serverCount(), 2);
    choose(openMenuByRightClick(0), u"detailsAction"_s);
    ServerDetailsWindow *details = f->window->serverDetailsWindow();
    QVERIFY(details);
    auto *scoreboard = details->findChild<QTableWidget *>(u"scoreboardTable"_s);
    // The reply arrives over the network, so the row count is polled until the two players are
    // there.
    QTRY_COMPARE(scoreboard->rowCount(), 2);
    QCOMPARE(details->findChild<QTableWidget *>(u"spectatorsTable"_s)->rowCount(), 1);
    // Shortens the wait for each try before the silent server is chosen, so that the test reaches
    // "no answer" quickly.
    details->setTryTimeoutMs(200);
    choose(openMenuByRightClick(1), u"detailsAction"_s);
    QCOMPARE(f->window->serverDetailsWindow(), details); // one window, following
    // The first server's players must vanish as soon as the second is chosen, not when a reply or
    // timeout comes.
    QCOMPARE(scoreboard->rowCount(), 0);
    auto *answer = details->findChild<QLabel *>(u"answerLabel"_s);
    QTRY_COMPARE(gone.got.size(), 1);
    // One request has already arrived; two more go unanswered before the label must give up, three
    // in all.
    for (int tick = 0; tick < 2; ++tick)
        QVERIFY(tickUntilAskedAgain(*details, gone));
    QTRY_COMPARE(answer->text(), u"no answer"_s);
    QVERIFY(details->isVisible());
}

// NetQuake has no spectators: its servers get no Observe, in the row menu
// or the details window; a QuakeWorld server's Observe joins as one.
void TestWhoPlays::observeIsOfferedForQuakeWorldServersOnly()
{
    f->dir.write(u"slist.txt"_s, m_server.text() +
                                     ",QuakeWorld,Watch Me,test,2,8\r\n"
                                     "127.0.0.1:26001,NetQuake,Old Style,e1m1,0,8\r\n");
    f->window->updater().loadServerList();
    QCOMPARE(f->serverCount(), 2);
    const auto entries = [this](int row) {
        QStringList names;
        QMenu *menu = openMenuByRightClick(row);
        for (const QAction *a : menu->actions())
            names << a->objectName();
        // An open popup would take the next right click for itself, so the menu is closed before
        // another row is tried.
        menu->close();
        return names;
    };
    QVERIFY(entries(0).contains(u"observeAction"_s));
    QVERIFY(!entries(1).contains(u"observeAction"_s));

    // Going from the NetQuake row to the QuakeWorld row in the same details window shows that the
    // button is hidden and then comes back. The button exists in both cases, so its visibility is
    // what counts.
    choose(openMenuByRightClick(1), u"detailsAction"_s);
    ServerDetailsWindow *details = f->window->serverDetailsWindow();
    QVERIFY(details);
    QVERIFY(!details->findChild<QPushButton *>(u"detailsObserveButton"_s)->isVisible());
    choose(openMenuByRightClick(0), u"detailsAction"_s);
    QVERIFY(details->findChild<QPushButton *>(u"detailsObserveButton"_s)->isVisible());

    choose(openMenuByRightClick(0), u"observeAction"_s);
    QVERIFY2(QGuiApplication::clipboard()->text().contains(u"observe "_s +
                                                           QString::fromLatin1(m_server.text())),
             qPrintable(QGuiApplication::clipboard()->text()));
}

// The moc include has to follow, because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestWhoPlays)
#include "test_whoplays.moc"
