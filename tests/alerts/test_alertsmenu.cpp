// Setting alerts as a user does: "Tell me when…" in a row's menu and in
// the Server details window, the "Alerts" window that lists them and
// removes one, the bound of twenty, and the alerts kept in the settings
// from one start to the next.
#include "alerts/alertswindow.h"
#include "alerts/serveralerts.h"
#include "details/serverdetailswindow.h"
#include "live/statusprotocol.h"
#include "udppeer.h"
#include "ui/findwindow.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// The tags in the first name let the tests check that a server's name is shown as plain text. The
// tests count on this order: row 0 is QuakeWorld, row 1 NetQuake.
const QByteArray kList = "127.0.0.77:27500,QuakeWorld,Slipgate <b>Central</b>,dm4,2,8\r\n"
                         "127.0.0.78:26000,NetQuake,Old Style,e1m1,0,8\r\n";
const QString kAddress = u"127.0.0.77:27500"_s;
} // namespace

class TestAlertsMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowMenuSetsAndClearsAlerts();
    void alertsWindowListsAndRemoves();
    void detailsWindowOffersTheSame();
    void atMostTwenty();
    void keptFromOneStartToTheNext();
    void whatTheListLearnsReachesTheAlerts();

private:
    // Opens the menu of a row as the user would and returns it. Tests call it again after a
    // change, to see the entries in their new state.
    QMenu *rowMenu(int row);
    QAction *entry(QMenu *menu, const QString &name) const;
    // Read from the watch itself, so a test checks what was really set and not just what a menu or
    // window shows.
    QList<Alert> alerts() const { return f->window->alerts().watch().alerts(); }

    // Optional, so that each test builds its own fixture in init() and drops it in cleanup(); no
    // alert or setting passes from one test to the next.
    std::optional<WindowFixture> f;
};

void TestAlertsMenu::init()
{
    f.emplace();
    // The file must be there before loadServerList() reads it, or the page has no rows to open a
    // menu on.
    f->dir.write(u"slist.txt"_s, kList);
    f->window->setWindowHeight(4965);
    f->window->updater().loadServerList();
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
}

void TestAlertsMenu::cleanup()
{
    f.reset();
}

QMenu *TestAlertsMenu::rowMenu(int row)
{
    f->window->servers().showRowMenu(row, f->window->mapToGlobal(QPoint(40, 200)));
    return f->window->servers().rowMenu();
}

QAction *TestAlertsMenu::entry(QMenu *menu, const QString &name) const
{
    auto *action = menu ? menu->findChild<QAction *>(name) : nullptr;
    // QVERIFY returns from the function without a value, so it can't be used in one that returns a
    // pointer. A missing menu or entry ends the run here instead of crashing in the caller.
    if (!action)
        qFatal("no menu entry %s", qPrintable(name));
    return action;
}

void TestAlertsMenu::rowMenuSetsAndClearsAlerts()
{
    QMenu *when = rowMenu(0)->findChild<QMenu *>(u"tellMeWhenMenu"_s);
    QVERIFY(when);
    QCOMPARE(when->accessibleName(),
             u"Tell me when something happens on Slipgate <b>Central</b>"_s);
    // Texts are gathered in menu order, so the comparison checks the order too. The separator has
    // no text and shows up as the empty QString before "Alerts…".
    QStringList texts;
    for (const QAction *a : when->actions())
        texts << a->text();
    QCOMPARE(texts,
             (QStringList{u"a match starts"_s, u"a slot is free"_s, u"one more player is needed"_s,
                          u"a friend joins (list friends in the Find window)"_s, QString(),
                          u"Alerts\u2026"_s}));
    // No friends are listed yet, so this alert could not speak. The entry is shown disabled, and
    // its text says where to list them.
    QVERIFY(!entry(when, u"alertFriendJoinsAction"_s)->isEnabled());
    entry(when, u"alertMatchStartsAction"_s)->trigger();
    // Name and address both come from the list row; no server has answered in this test.
    QCOMPARE(alerts(), (QList{Alert{AlertKind::MatchStarts, kAddress.toLatin1(),
                                    u"Slipgate <b>Central</b>"_s}}));
    QCOMPARE(f->window->statusText(),
             u"Dravimor tells you when a match starts on Slipgate <b>Central</b>."_s);

    // With friends listed the friend alert can be set; a set alert shows
    // ticked, and choosing it again clears it.
    f->window->setFriends({u"Milton"_s});
    // Fetched anew, because the menu opened earlier shows the state from before the friend and the
    // alert were set.
    when = rowMenu(0)->findChild<QMenu *>(u"tellMeWhenMenu"_s);
    QVERIFY(entry(when, u"alertFriendJoinsAction"_s)->isEnabled());
    QVERIFY(entry(when, u"alertMatchStartsAction"_s)->isChecked());
    QVERIFY(!entry(when, u"alertSlotFreeAction"_s)->isChecked());
    entry(when, u"alertMatchStartsAction"_s)->trigger();
    QVERIFY(alerts().isEmpty());
    QCOMPARE(f->window->statusText(),
             u"No longer telling you when a match starts on Slipgate <b>Central</b>."_s);

    // A NetQuake server has no KTX match to tell of.
    QVERIFY(!rowMenu(1)->findChild<QMenu *>(u"tellMeWhenMenu"_s));
}

void TestAlertsMenu::alertsWindowListsAndRemoves()
{
    QMenu *when = rowMenu(0)->findChild<QMenu *>(u"tellMeWhenMenu"_s);
    entry(when, u"alertSlotFreeAction"_s)->trigger();
    when = rowMenu(0)->findChild<QMenu *>(u"tellMeWhenMenu"_s);
    entry(when, u"alertOneMoreAction"_s)->trigger();
    // findChild() also searches nested menus, so the entry is found from the row menu without
    // going through "Tell me when" first.
    entry(rowMenu(0), u"showAlertsAction"_s)->trigger();
    AlertsWindow *window = f->window->alerts().alertsWindow();
    QVERIFY(window && window->isVisible());
    QListWidget *list = window->list();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(),
             u"Slipgate <b>Central</b> (127.0.0.77:27500): tell me when a slot is free"_s);
    QCOMPARE(window->findChild<QLabel *>(u"alertsCount"_s)->text(), u"2 of 20 alerts"_s);
    // With automatic format detection a QLabel could take text with tags for rich text; plain text
    // is set explicitly.
    QCOMPARE(window->findChild<QLabel *>(u"alertsCount"_s)->textFormat(), Qt::PlainText);
    QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), u"Alerts"_s);

    // Row 1 is the alert set second, one more player needed, so the slot alert must be the one
    // left after Delete.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(alerts().size(), 1);
    QCOMPARE(alerts().first().kind, AlertKind::SlotFree);
    QCOMPARE(list->count(), 1);
    auto *remove = window->findChild<QPushButton *>(u"removeAlertButton"_s);
    QCOMPARE(remove->accessibleName(), u"Remove the chosen alert"_s);
    // The test chooses no row again after Delete, so the window has to have the remaining alert
    // chosen by itself for this click to remove it.
    remove->click();
    QVERIFY(alerts().isEmpty());
    QCOMPARE(list->count(), 0);
    // With the list empty there is nothing to choose, so the button is disabled and the count
    // gives way to a "No alerts." text.
    QVERIFY(!remove->isEnabled());
    QVERIFY(window->findChild<QLabel *>(u"alertsCount"_s)->text().startsWith(u"No alerts."_s));
}

void TestAlertsMenu::detailsWindowOffersTheSame()
{
    f->window->showServerDetails(kAddress);
    ServerDetailsWindow *details = f->window->serverDetailsWindow();
    auto *button = details->findChild<QPushButton *>(u"detailsTellMeWhenButton"_s);
    QVERIFY(button && button->isVisible());
    // A focus policy is a set of flags, so this tests the Tab bit and also accepts policies that
    // add clicking or the wheel.
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    // Sent by hand, so the entries are brought up to date as for a real opening, without a popup
    // on screen that waits for the user.
    emit button->menu()->aboutToShow();
    entry(button->menu(), u"alertMatchStartsAction"_s)->trigger();
    QCOMPARE(alerts().size(), 1);
    QCOMPARE(alerts().first().address, kAddress.toLatin1());
    // Sent again, as the tick is expected once the menu is about to show the next time.
    emit button->menu()->aboutToShow();
    QVERIFY(entry(button->menu(), u"alertMatchStartsAction"_s)->isChecked());
    // NetQuake servers: no button.
    f->window->showServerDetails(u"127.0.0.78:26000"_s);
    // The window stays the same and changes over to the other server, so the button found earlier
    // is the one that must be hidden.
    QVERIFY(!button->isVisible());
}

void TestAlertsMenu::atMostTwenty()
{
    AlertWatch &watch = f->window->alerts().watch();
    for (int i = 0; i < Alerts::kMaxAlerts; ++i)
        watch.add(Alert{AlertKind::SlotFree, "127.0.1." + QByteArray::number(i + 1), {}});
    QMenu *when = rowMenu(0)->findChild<QMenu *>(u"tellMeWhenMenu"_s);
    // The entry can still be chosen when the list is full. The refusal comes as a dialog that says
    // what to do, and the number of alerts stays the same.
    entry(when, u"alertMatchStartsAction"_s)->trigger();
    QCOMPARE(alerts().size(), Alerts::kMaxAlerts);
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QCOMPARE(f->test.dialogs.shown.first().text,
             u"There are 20 alerts already, the most Dravimor keeps. Remove one in the Alerts "
             u"window first."_s);
}

void TestAlertsMenu::keptFromOneStartToTheNext()
{
    f->window->start();
    QMenu *when = rowMenu(0)->findChild<QMenu *>(u"tellMeWhenMenu"_s);
    entry(when, u"alertMatchStartsAction"_s)->trigger();
    f->window->close();
    // One line holds the kind, the address and then the name. The name comes last because it may
    // contain blanks.
    QCOMPARE(f->test.settings.read(u"Alerts"_s, u"alert0"_s, QString()),
             u"match 127.0.0.77:27500 Slipgate <b>Central</b>"_s);
    // Reopened so that the second window reads what was really stored, not values still held from
    // the first.
    f->test.settings.reopen();
    // A second window on the same platform and folder stands for the next start of the program.
    MainWindow next(f->test.platform(), f->dir.path());
    next.start();
    QCOMPARE(
        next.alerts().watch().alerts(),
        (QList{Alert{AlertKind::MatchStarts, kAddress.toLatin1(), u"Slipgate <b>Central</b>"_s}}));
    next.close();
}

// Find asks the servers of a list from the page; an alerted server's
// answer reaches its alert then, without a round of the alerts' own.
void TestAlertsMenu::whatTheListLearnsReachesTheAlerts()
{
    UdpPeer server;
    server.answerEach = StatusProtocol::quakeWorldReply("Stand In", "dm4", 8, 3);
    f->dir.write(u"slist.txt"_s, server.text().toLatin1() + ",QuakeWorld,Stand In,dm4,3,8\r\n");
    f->window->updater().loadServerList();
    AlertWatch &watch = f->window->alerts().watch();
    // Holds the watch's own asking. It has to come before add(), because a new alert is otherwise
    // asked about at once and that answer could make it speak.
    watch.setMayAsk([] { return false; });
    watch.add(Alert{AlertKind::SlotFree, server.address().text(), u"Stand In"_s});
    QVERIFY(server.got.isEmpty());
    // Set up before Find opens, so that no signal is missed.
    QSignalSpy spoke(&watch, &AlertWatch::spoke);
    f->window->showFind();
    QTRY_VERIFY(!f->window->findWindow()->isAsking());
    // Exactly one ask reached the server, and the watch was held, so the answer that made the
    // alert speak is the one Find asked for.
    QCOMPARE(server.got.size(), 1);
    QCOMPARE(spoke.size(), 1);
    QCOMPARE(f->window->statusText(), u"A slot is free on Stand In \u2014 3 of 8 players, dm4"_s);
}

// These tests show real windows and menus, so they need the full widget application.
QTEST_MAIN(TestAlertsMenu)
#include "test_alertsmenu.moc"
