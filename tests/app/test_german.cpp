// The window in German, as a user whose system says LANG=de_DE.UTF-8 sees
// it: the translators that start-up installs for the system's locale, the
// window's captions, a message box (ours and Qt's own buttons), a menu, and
// the windows of their own (details with its QTV panel, Alerts, the list
// filter, the proxies, Find).
#include "alerts/alertswindow.h"
#include "alerts/serveralerts.h"
#include "app/translations.h"
#include "details/serverdetailswindow.h"
#include "mnemonics.h"
#include "platform/dialogs.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Builds a fresh main window on a fixture for each test and compares its German text word for word
// with what the tests expect. The translators go in once, in initTestCase, before any window
// exists; init and cleanup then build and drop the windows around each test and each data row.
// Captions and windowsOfTheirOwn take their cases from their _data functions, while
// openWindowsOfTheirOwn fills and shows the separate windows for the two tests that look at them.
// The names in those expectations, such as Nordic Place, come from that method.
class TestGerman : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captions_data();
    void captions();
    void messageBox();
    void rowMenu();
    void spokenNamesAndHints();
    void windowsOfTheirOwn_data();
    void windowsOfTheirOwn();
    void mnemonicsAreTheirWindowsOwn();

private:
    void openWindowsOfTheirOwn();

    // Optional, so that init can build the fixture after initTestCase has installed the
    // translators; a plain member would be built with the test object, before them.
    std::optional<WindowFixture> f;
    // Stays empty in tests that do not call openWindowsOfTheirOwn.
    std::optional<ServerDetailsWindow> details;
};

void TestGerman::initTestCase()
{
    // What the test runs under; start-up reads nothing but the system's
    // locale.
    QCOMPARE(qEnvironmentVariable("LANG"), u"de_DE.UTF-8"_s);
    // LANG alone does not settle the locale, since LC_ALL goes before it where set; so the
    // language Qt arrived at is checked too.
    QCOMPARE(QLocale::system().language(), QLocale::German);
    QVERIFY(Translations::install(*qApp));
}

// Qt Test calls this before each data row as well as each plain test, so no row sees windows that
// another row opened.
void TestGerman::init()
{
    f.emplace();
    // Later tests use row 0 of this list and expect it to be spoken of as Server 0.
    f->load(12);
}

// Runs after a failed test too, so windows left open by an early return still go away.
void TestGerman::cleanup()
{
    details.reset();
    f.reset();
}

void TestGerman::captions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("german");
    QTest::newRow("Update") << u"updateButton"_s << u"Abrufen"_s;
    QTest::newRow("Ping All") << u"pingAllButton"_s << u"Ping alle"_s;
    QTest::newRow("Sort") << u"sortButton"_s << u"Ordnen"_s;
    // The ellipsis is the single character U+2026; a caption with three dots would not match.
    QTest::newRow("Find") << u"findButton"_s << u"Suchen\u2026"_s;
    QTest::newRow("Filter") << u"filterButton"_s << u"Filter\u2026"_s;
    // Ping is spelt the same in English, so this row says little about the translator.
    QTest::newRow("a row's Ping") << u"listFrame/pingButton"_s << u"Ping"_s;
}

void TestGerman::captions()
{
    QFETCH(QString, control);
    QFETCH(QString, german);
    QCOMPARE(f->button(control)->text(), german);
    // The tabs, and the title of a window of its own.
    QStringList tabs;
    // The bar is a child of the tabs control. If it is not found, the loop below adds nothing and
    // the comparison fails instead of the test crashing.
    const QTabBar *bar = f->control(u"tabs"_s)->findChild<QTabBar *>();
    for (int i = 0; bar && i < bar->count(); ++i)
        tabs << bar->tabText(i);
    QCOMPARE(tabs,
             (QStringList{u"Server"_s, u"Eigene Server"_s, u"Zuletzt"_s, u"Einstellungen"_s}));
    // A local window that hides the member of the same name; its title can be read without showing
    // it or following a server.
    ServerDetailsWindow details;
    QCOMPARE(details.windowTitle(), u"Serverdetails"_s);
}

// A Connect with no game running asks in German; Qt's own buttons are
// German too.
void TestGerman::messageBox()
{
    // With no game window, Connect has to ask first; the fixture's dialogs record the question,
    // and its text is used again below.
    f->test.game.windowExists = false;
    f->button(u"listFrame/connectButton"_s)->click();
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    const QString text = f->test.dialogs.shown.at(0).text;
    QCOMPARE(text, u"Quake l\u00e4uft nicht. Starten und 127.0.0.1 beitreten?"_s);

    QStringList buttons;
    // Queued before question() blocks: the timer fires inside the box's own event loop, where the
    // box is the active modal widget. Without it nobody would press a button and question() would
    // not return.
    QTimer::singleShot(0, this, [&buttons] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The ampersand only marks the shortcut letter, so "&Ja" is compared as "Ja".
        for (const QAbstractButton *b : box->buttons())
            buttons << b->text().remove(u'&');
        // Ends the box's loop and makes question() return false, as checked below.
        box->button(QMessageBox::No)->click();
    });
    WidgetDialogs dialogs;
    QVERIFY(!dialogs.question(u"Dravimor"_s, text));
    // Styles and platforms order dialog buttons differently; sorted, Ja comes before Nein
    // everywhere.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{u"Ja"_s, u"Nein"_s}));
}

void TestGerman::rowMenu()
{
    // The menu must open without blocking, as its entries are read while it is still up.
    f->window->servers().showRowMenu(0, QPoint(10, 10));
    QMenu *menu = f->window->servers().rowMenu();
    QVERIFY(menu);
    QStringList entries;
    for (const QAction *a : menu->actions())
        entries << a->text();
    // The list is compared whole and in order, so a new, moved or renamed entry has to be entered
    // here too.
    QCOMPARE(entries, (QStringList{u"Beitreten"_s, u"\u00dcber die beste Route verbinden"_s,
                                   u"Zuschauen"_s, u"Details\u2026"_s, u"Adresse kopieren"_s,
                                   u"Zu den eigenen Servern hinzuf\u00fcgen"_s,
                                   u"Benachrichtigen, wenn\u2026"_s}));
    QCOMPARE(menu->accessibleName(), u"Aktionen f\u00fcr Server 0"_s);
    menu->close();
}

// What a screen reader hears and the status bar's hints.
void TestGerman::spokenNamesAndHints()
{
    QCOMPARE(f->button(u"listFrame/connectButton"_s)->accessibleName(),
             u"Verbinden mit Server 0"_s);
    QCOMPARE(f->label(u"listFrame/playersBox"_s)->accessibleName(),
             u"Spieler auf Server 0: 1 von 16"_s);
    // A control without a hint gives an empty string here, which shows up as a plain mismatch.
    QCOMPARE(f->window->hintFor(f->button(u"sortButton"_s)).value_or(QString()),
             u"Server sortieren"_s);
}

namespace {
// What control of top shows, as windowsOfTheirOwn_data names it.
QString shownBy(const QWidget *top, const QString &control)
{
    // The suffix with its leading space is nine characters, so "pingLabel (spoken)" becomes
    // "pingLabel".
    const bool spoken = control.endsWith(u" (spoken)"_s);
    const QString name = spoken ? control.chopped(9) : control;
    const QWidget *w = name.isEmpty() ? top : top->findChild<QWidget *>(name);
    // The missing name is returned as text, so the caller's comparison fails and prints which
    // control was not there.
    if (!w)
        return u"(no control %1)"_s.arg(control);
    if (name.isEmpty())
        return w->windowTitle();
    if (spoken)
        return w->accessibleName();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    // Only the first entry is read; an empty list gives an empty string.
    if (const auto *list = qobject_cast<const QListWidget *>(w))
        return list->count() > 0 ? list->item(0)->text() : QString();
    // A widget of another kind gives an empty string, which matches none of the expected texts.
    return {};
}
} // namespace

void TestGerman::windowsOfTheirOwn_data()
{
    QTest::addColumn<QString>("window");
    // The control's name; "NAME (spoken)" what a screen reader hears of
    // it; empty the window's title; "*" some caption of the window.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("german");
    const QString details = u"serverDetailsWindow"_s;
    QTest::newRow("details: country") << details << u"*"_s << u"Land:"_s;
    QTest::newRow("details: route") << details << u"*"_s << u"Route:"_s;
    QTest::newRow("details: the ping read")
        << details << u"pingLabel (spoken)"_s << u"Ping von Nordic Place: 41ms"_s;
    // Name and viewer count come from the stream that openWindowsOfTheirOwn passes in: "Nordic
    // Duel" with 4 watching.
    QTest::newRow("details: a stream")
        << details << u"qtvStreamLabel0"_s << u"Nordic Duel \u2014 4 sehen zu"_s;
    QTest::newRow("details: Watch") << details << u"qtvWatchButton0"_s << u"Ansehen"_s;
    QTest::newRow("details: the value read")
        << details << u"modeLabel (spoken)"_s << u"Modus von Nordic Place: ffa"_s;
    QTest::newRow("details: Observe") << details << u"detailsObserveButton"_s << u"Zuschauen"_s;
    QTest::newRow("Alerts") << u"alertsWindow"_s << QString() << u"Benachrichtigungen"_s;
    // One alert is added by openWindowsOfTheirOwn, hence 1 of 20.
    QTest::newRow("Alerts: count")
        << u"alertsWindow"_s << u"alertsCount"_s << u"1 von 20 Benachrichtigungen"_s;
    QTest::newRow("Alerts: an alert")
        << u"alertsWindow"_s << u"alertsList"_s
        << u"Nordic Place (127.0.0.1:27500): benachrichtigen, wenn ein "
           "Platz frei wird"_s;
    QTest::newRow("List filter") << u"filterWindow"_s << QString() << u"Listenfilter"_s;
    // Captions are compared with their ampersand here, so the shortcut letter is part of the
    // expectation.
    QTest::newRow("List filter: Show all")
        << u"filterWindow"_s << u"showAllButton"_s << u"&Alle zeigen"_s;
    QTest::newRow("Proxies") << u"proxiesWindow"_s << QString() << u"Proxys"_s;
    QTest::newRow("Find") << u"findWindow"_s << QString() << u"Suchen"_s;
    QTest::newRow("Find: Details")
        << u"findWindow"_s << u"findDetailsButton"_s << u"&Details\u2026"_s;
}

// What a window of its own shows: its title, a caption, a value.
void TestGerman::windowsOfTheirOwn()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, german);
    openWindowsOfTheirOwn();
    // Visible top-level windows are tried first; failing that, a widget of that name inside the
    // main window. The check that follows still demands that it is visible.
    const QWidget *top = nullptr;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == window)
            top = w;
    if (!top)
        top = f->window->findChild<QWidget *>(window);
    QVERIFY2(top && top->isVisible(), qPrintable(window));
    // For captions whose label has no name to look up: one label with exactly this text is enough,
    // and a failure lists all the labels' texts.
    if (control == u"*"_s) {
        QStringList captions;
        for (const QLabel *label : top->findChildren<QLabel *>())
            captions << label->text();
        QVERIFY2(captions.contains(german), qPrintable(captions.join(u" | "_s)));
        return;
    }
    QCOMPARE(shownBy(top, control), german);
}

// German captions mark their own letters: in each window one control a
// letter.
void TestGerman::mnemonicsAreTheirWindowsOwn()
{
    // The search for clashes covers shown windows, so they have to be open first.
    openWindowsOfTheirOwn();
    const QStringList clashes = clashesInShownWindows();
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

void TestGerman::openWindowsOfTheirOwn()
{
    ServerDetails nordic;
    nordic.rules = {{"hostname", "Nordic Place"}, {"mode", "ffa"}, {"maxclients", "8"}};
    nordic.streams = {{3, "Nordic Duel", "3@127.0.0.1:28000", 4}};
    details.emplace();
    // Names under .invalid never resolve, so no server's reply can replace the details and the
    // ping handed over here.
    details->follow("nordic.invalid:27500", Protocol::QuakeWorld, false, nordic, "41ms");
    details->show();
    // Gives the Alerts window its single entry, which the count and the list text both depend on.
    f->window->alerts().watch().add(
        Alert{AlertKind::SlotFree, "127.0.0.1:27500", u"Nordic Place"_s});
    f->window->alerts().showAlertsWindow();
    f->window->showFilter();
    f->window->showFind();
    f->button(u"proxiesButton"_s)->click();
    f->window->show();
}

QTEST_MAIN(TestGerman)
#include "test_german.moc"
