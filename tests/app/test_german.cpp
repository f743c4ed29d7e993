// The window in German, as a user whose system says LANG=de_DE.UTF-8 sees
// it: the translators that start-up installs for the system's locale, the
// window's captions, a message box (ours and Qt's own buttons), a menu.
#include "app/translations.h"
#include "details/serverdetailswindow.h"
#include "platform/dialogs.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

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

private:
    std::optional<WindowFixture> f;
};

void TestGerman::initTestCase()
{
    // What the test runs under; start-up reads nothing but the system's
    // locale.
    QCOMPARE(qEnvironmentVariable("LANG"), u"de_DE.UTF-8"_s);
    QCOMPARE(QLocale::system().language(), QLocale::German);
    QVERIFY(Translations::install(*qApp));
}

void TestGerman::init()
{
    f.emplace();
    f->load(12);
}

void TestGerman::cleanup()
{
    f.reset();
}

void TestGerman::captions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("german");
    QTest::newRow("Update") << u"updateButton"_s << u"Abrufen"_s;
    QTest::newRow("Ping All") << u"pingAllButton"_s << u"Ping alle"_s;
    QTest::newRow("Sort") << u"sortButton"_s << u"Ordnen"_s;
    QTest::newRow("Find") << u"findButton"_s << u"Suchen\u2026"_s;
    QTest::newRow("Filter") << u"filterButton"_s << u"Filter\u2026"_s;
    QTest::newRow("a row's Ping") << u"listFrame/pingButton"_s << u"Ping"_s;
}

void TestGerman::captions()
{
    QFETCH(QString, control);
    QFETCH(QString, german);
    QCOMPARE(f->button(control)->text(), german);
    // The tabs, and the title of a window of its own.
    QStringList tabs;
    const QTabBar *bar = f->control(u"tabs"_s)->findChild<QTabBar *>();
    for (int i = 0; bar && i < bar->count(); ++i)
        tabs << bar->tabText(i);
    QCOMPARE(tabs,
             (QStringList{u"Server"_s, u"Eigene Server"_s, u"Zuletzt"_s, u"Einstellungen"_s}));
    ServerDetailsWindow details;
    QCOMPARE(details.windowTitle(), u"Serverdetails"_s);
}

// A Connect with no game running asks in German; Qt's own buttons are
// German too.
void TestGerman::messageBox()
{
    f->test.game.windowExists = false;
    f->button(u"listFrame/connectButton"_s)->click();
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    const QString text = f->test.dialogs.shown.at(0).text;
    QCOMPARE(text, u"Quake l\u00e4uft nicht. Starten und 127.0.0.1 beitreten?"_s);

    QStringList buttons;
    QTimer::singleShot(0, this, [&buttons] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (const QAbstractButton *b : box->buttons())
            buttons << b->text().remove(u'&');
        box->button(QMessageBox::No)->click();
    });
    WidgetDialogs dialogs;
    QVERIFY(!dialogs.question(u"Dravimor"_s, text));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{u"Ja"_s, u"Nein"_s}));
}

void TestGerman::rowMenu()
{
    f->window->servers().showRowMenu(0, QPoint(10, 10));
    QMenu *menu = f->window->servers().rowMenu();
    QVERIFY(menu);
    QStringList entries;
    for (const QAction *a : menu->actions())
        entries << a->text();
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
    QCOMPARE(f->window->hintFor(f->button(u"sortButton"_s)).value_or(QString()),
             u"Server sortieren"_s);
}

QTEST_MAIN(TestGerman)
#include "test_german.moc"
