// The main window: its design, relayout on resize, row reuse, scrolling
// and refill, and how its top buttons look.
#include "widgets/controls.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QGroupBox>
#include <QPaintEvent>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// The tests load a made-up list through the fixture, change the height or the scroll bar, and read
// the controls back by name. In a name such as "listFrame/pingTime" the index is the row on
// screen, not the record: row i shows record scrollOffset() + i. Heights are in twips, while
// widget geometry is in pixels.
class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void design();
    void resizes_data();
    void resizes();
    void widthNeverChanges();
    void rowsAreCreatedOnceAndReused();
    void rowsSitOneRowPitchApart();
    void fewServersFewRows();
    void noServersLeavesRowZero();
    void growingClampsTheOffset();
    void refillShowsTheScrolledRecords();
    void refillSurvivesMissingRecords();
    void refillNeverLeavesTheWindowFrozen();
    void scrollingRepaintsTheWholeWindow();
    void beforeTheFirstLoadNoRowsAppear();
    void disabledTopButtonsLookDisabled_data();
    void disabledTopButtonsLookDisabled();

private:
    TabControl *tabs() const { return f->control<TabControl>(u"tabs"_s); }
    QGroupBox *frame() const { return f->control<QGroupBox>(u"listFrame"_s); }
    // Rebuilt for every test and data row, so the number of rows made starts again from one.
    std::optional<WindowFixture> f;
};

void TestWindow::init()
{
    f.emplace();
}

void TestWindow::cleanup()
{
    // The hooks of a test may hold its locals.
    f->test.pump.onYield = nullptr;
    f.reset();
}

// The window before any list is loaded and before the settings are applied: texts and ticks are
// those of the design.
void TestWindow::design()
{
    QCOMPARE(f->window->windowTitle(), u"Dravimor"_s);
    QCOMPARE(f->button(u"startGameButton"_s)->text(), u"Quake!"_s);
    QCOMPARE(f->button(u"updateButton"_s)->text(), u"Update"_s);
    QCOMPARE(f->button(u"pingAllButton"_s)->text(), u"Ping All"_s);
    QCOMPARE(f->button(u"abortButton"_s)->text(), u"ABORT"_s);
    // The two buttons lie on the same spot, so they have to take turns being shown.
    QCOMPARE(f->button(u"abortButton"_s)->geometry(), f->button(u"pingAllButton"_s)->geometry());
    QCOMPARE(f->button(u"sortButton"_s)->text(), u"Sort"_s);
    QCOMPARE(f->button(u"helpButton"_s)->text(), u"?"_s);
    QCOMPARE(f->label(u"versionLabel"_s)->text(), u"2.0"_s);
    QCOMPARE(tabs()->count(), 4);
    QCOMPARE(tabs()->currentIndex(), 0);
    // isHidden() asks for the control's own state. isVisible() would also be false just because
    // the window is not on screen.
    QVERIFY(f->control<QProgressBar>(u"pingAllProgress"_s)->isHidden());
    // Milliseconds: one minute.
    QCOMPARE(f->control<QTimer>(u"minuteTimer"_s)->interval(), 60000);
    // Row zero belongs to the design; further rows are made when a list needs them.
    QCOMPARE(f->rowsMade(), 1);
    QCOMPARE(f->label(u"listFrame/pingTime"_s)->text(), u"?"_s);
    QCOMPARE(Controls::textColour(f->label(u"listFrame/addressBox"_s)), Colours::Blue);
    QCOMPARE(Controls::textColour(f->label(u"listFrame/mapBox"_s)), Colours::Purple);
    QCOMPARE(f->textBox(u"userServersPage/addressEdit"_s, 3)->text(), u"IP Address"_s);
    QCOMPARE(f->textBox(u"userServersPage/nameEdit"_s, 0)->text(), u"Server Name"_s);
    QCOMPARE(f->button(u"recentPage/connectButton"_s, 4)->text(), u"Connect"_s);
    QCOMPARE(f->textBox(u"quakeDirEdit"_s)->text(), u"c:\\quake_sw\\"_s);
    QCOMPARE(f->checkBox(u"showStartBoxCheck"_s)->text(),
             u"   Show start box when lauching Quake?"_s);
    // Ticked by the design, though a start over an empty store leaves it unticked, as
    // test_startup.cpp checks.
    QVERIFY(f->checkBox(u"sortByMapCheck"_s)->isChecked());
    QCOMPARE(f->textBox(u"updateMinutesEdit"_s)->text(), u"10"_s);
    QCOMPARE(f->label(u"sortByLabel"_s)->text(),
             u"Sort by map name      then by ping time      ."_s);
    // 15 twips a pixel at 96 dpi: the Ping All button is 800 x 375 twips.
    QCOMPARE(f->button(u"pingAllButton"_s)->size(), QSize(53, 25));
}

// A row takes 555 twips. 4965 is only 315 above the minimum, so there are still five rows; 5280 is
// 630 above it, which makes room for a sixth.
void TestWindow::resizes_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expectedHeight");
    QTest::addColumn<int>("rows");

    QTest::newRow("4650") << 4650 << 4650 << 5;
    QTest::newRow("4965") << 4965 << 4965 << 5;
    QTest::newRow("5280") << 5280 << 5280 << 6;
    QTest::newRow("lower than 4650 is set back") << 3000 << 4650 << 5;
}

void TestWindow::resizes()
{
    QFETCH(int, height);
    QFETCH(int, expectedHeight);
    QFETCH(int, rows);
    // Loading at 6000 first makes seven rows, so each height in the data also has rows to hide.
    f->load(100, 6000);
    f->window->setWindowHeight(height);

    QCOMPARE(f->window->windowHeight(), expectedHeight);
    QCOMPARE(f->visibleRows(), rows);
    // The last offset puts the last server in the last row: with 5 rows of 100 servers it is 95.
    QCOMPARE(f->listScrollBar()->maximum(), 100 - rows);
    QCOMPARE(f->listScrollBar()->pageStep(), rows);
    // Asks whether the row would show if the frame did, which works without a window on screen.
    // The loop runs over all rows made, so the spare ones are checked to be hidden.
    for (int i = 0; i < f->rowsMade(); ++i)
        QCOMPARE(f->button(u"listFrame/connectButton"_s, i)->isVisibleTo(frame()), i < rows);
    // For 5280 this is 4150 / 15 = 276.67, rounded to 277 pixels.
    QCOMPARE(tabs()->height(), qRound((expectedHeight - 480 - 650) / 15.0));
}

void TestWindow::widthNeverChanges()
{
    const int width = f->window->width();
    // Resizing goes around setWindowHeight(), as a user dragging the border would. The width has
    // to be set back.
    f->window->resize(width + 200, f->window->height());
    QCOMPARE(f->window->windowWidth(), 5475);
    QCOMPARE(f->window->width(), width);
}

void TestWindow::rowsAreCreatedOnceAndReused()
{
    f->load(100, 4650);
    QCOMPARE(f->rowsMade(), 5);
    // Three row pitches more, so three rows more: 5 + 3 = 8.
    f->window->setWindowHeight(4650 + 3 * 555);
    QCOMPARE(f->rowsMade(), 8);
    // The pointers are kept to tell a reused button from a new one with the same look.
    QList<QPushButton *> made;
    for (int i = 0; i < 8; ++i)
        made.append(f->button(u"listFrame/connectButton"_s, i));

    f->window->setWindowHeight(4650);
    QCOMPARE(f->rowsMade(), 8);
    // Shrinking hides the spare rows and does not delete them.
    for (int i = 5; i < 8; ++i)
        QVERIFY(f->button(u"listFrame/connectButton"_s, i)->isHidden());

    f->window->setWindowHeight(4650 + 3 * 555);
    for (int i = 0; i < 8; ++i) {
        // The same object as before. Other code may hold on to a row's controls only as long as
        // this is true.
        QCOMPARE(f->button(u"listFrame/connectButton"_s, i), made[i]);
        QVERIFY(!f->label(u"listFrame/pingTime"_s, i)->isHidden());
    }
}

void TestWindow::rowsSitOneRowPitchApart()
{
    f->load(100, 5280);
    // 2 x 555 twips = 74 pixels at 15 twips a pixel.
    for (const QString &name :
         {u"listFrame/connectButton"_s, u"listFrame/rowBracket"_s, u"listFrame/pingTime"_s})
        QCOMPARE(f->control(name, 2)->y() - f->control(name, 0)->y(), 74);
    // Only the height changes from row to row.
    QCOMPARE(f->label(u"listFrame/rowNumber"_s, 2)->x(),
             f->label(u"listFrame/rowNumber"_s, 0)->x());
}

void TestWindow::fewServersFewRows()
{
    // There is room for six rows, but rows without a server are not shown. The scroll range ends
    // at 0, not at a negative number.
    f->load(3, 5280);
    QCOMPARE(f->visibleRows(), 3);
    QCOMPARE(f->listScrollBar()->maximum(), 0);
    QCOMPARE(f->button(u"listFrame/connectButton"_s, 2)->text(), u"Server 2"_s);
}

// An empty list is a special case: no rows count as visible, yet row zero stays on screen and the
// page step keeps its former value instead of dropping to 0.
void TestWindow::noServersLeavesRowZero()
{
    f->load(10, 5280);
    const int pageStep = f->listScrollBar()->pageStep();
    f->load(0, 5280);
    QCOMPARE(f->visibleRows(), 0);
    QCOMPARE(f->listScrollBar()->maximum(), 0);
    QCOMPARE(f->listScrollBar()->pageStep(), pageStep);
    QVERIFY(!f->button(u"listFrame/connectButton"_s)->isHidden());
}

// At offset 95 with eight rows, the last three would have no record. The range shrinks to 100 - 8
// = 92, and the offset has to follow it.
void TestWindow::growingClampsTheOffset()
{
    f->load(100, 4650);
    QCOMPARE(f->listScrollBar()->maximum(), 95);
    f->listScrollBar()->setValue(95);
    f->window->setWindowHeight(4650 + 3 * 555);
    QCOMPARE(f->listScrollBar()->maximum(), 92);
    QCOMPARE(f->scrollOffset(), 92);
    // Row numbers count from 1, so row i shows 92 + i + 1. The last row is record 99, the end of
    // the list.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f->label(u"listFrame/rowNumber"_s, i)->text(), QString::number(93 + i));
    QCOMPARE(f->button(u"listFrame/connectButton"_s, 7)->text(), u"Server 99"_s);
}

void TestWindow::refillShowsTheScrolledRecords()
{
    // Records 12 and 13 are the first two rows after scrolling to 12. The second has no player
    // counts and a name with characters that Qt could take for a shortcut mark or for markup.
    f->dir.write(u"slist.txt"_s, listOfServers(100, [](auto &r) {
                     r[12].users = "8";
                     r[13].users.clear();
                     r[13].maxusers.clear();
                     r[13].name = "Tom & Jerry <b>";
                 }));
    f->window->setWindowHeight(5280);
    f->window->updater().loadServerList();

    f->listScrollBar()->setValue(12);
    // Record 12 gets its ping text from a probe of its row.
    FakeScript script(f->test, f->dir);
    script.answer = [](int, const QStringList &) { return replyOutput("250ms"); };
    // The script has to be in place before the click that uses it.
    f->useFakeScript(script);
    // Row 0 stands for record 12 here. A probe that took the row for the record would ping the
    // wrong server.
    f->button(u"listFrame/pingButton"_s, 0)->click();

    QCOMPARE(f->label(u"listFrame/rowNumber"_s, 0)->text(), u"13"_s);
    QCOMPARE(f->label(u"listFrame/addressBox"_s, 0)->text(), u"127.0.0.13"_s);
    QCOMPARE(f->label(u"listFrame/mapBox"_s, 0)->text(), u"dm5"_s);
    QCOMPARE(f->label(u"listFrame/playersBox"_s, 0)->text(), u"8/16"_s);
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 0)->text(), u"250ms"_s);
    QCOMPARE(Controls::textColour(f->label(u"listFrame/pingTime"_s, 0)), Colours::DarkYellow);
    // Both counts are empty, so only the separator is left.
    QCOMPARE(f->label(u"listFrame/playersBox"_s, 1)->text(), u"/"_s);
    QCOMPARE(Controls::captionText(f->button(u"listFrame/connectButton"_s, 1)),
             u"Tom & Jerry <b>"_s);
    // Record 14 was not probed, so it has the text and colour of an unknown ping time.
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 2)->text(), u"???"_s);
    QCOMPARE(Controls::textColour(f->label(u"listFrame/pingTime"_s, 2)), Colours::DarkCyan);
}

void TestWindow::refillSurvivesMissingRecords()
{
    f->load(50, 5280);
    // The list is read again; once its first record is in, the user steps
    // the scroll bar: the rows past the shorter table keep their text.
    bool stepped = false;
    QString first, fourth;
    // Runs while the list is being read, whenever the loader yields, so the scroll bar moves with
    // a single record in the table.
    f->test.pump.onYield = [&] {
        if (stepped || f->serverCount() != 1)
            return;
        // Set before the step, so that a yield caused by the step itself does not start another.
        stepped = true;
        f->listScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        first = f->button(u"listFrame/connectButton"_s, 0)->text();
        fourth = f->button(u"listFrame/connectButton"_s, 3)->text();
    };
    // The texts are taken inside the hook, because by the time this returns the table is full
    // again.
    f->window->updater().loadServerList();
    // Needed because first begins as an empty string: had the hook never run, the check on it
    // would pass anyway.
    QVERIFY(stepped);
    QCOMPARE(first, QString());
    // The text left from the first load, when row 3 showed record 3.
    QCOMPARE(fourth, u"Server 3"_s);
}

void TestWindow::refillNeverLeavesTheWindowFrozen()
{
    // Six pitches above the minimum give 5 + 6 = 11 rows, so a refill has many controls to change.
    f->load(100, 4650 + 6 * 555);
    QCOMPARE(f->visibleRows(), 11);
    QVERIFY(!f->window->isPaintingFrozen());
    f->listScrollBar()->setValue(20);
    QCOMPARE(f->label(u"listFrame/rowNumber"_s, 0)->text(), u"21"_s);
    QVERIFY(!f->window->isPaintingFrozen());
    // The window, the tabs and the frame are checked one by one, since a child can have its
    // updates switched off while its parent paints.
    QVERIFY(f->window->updatesEnabled());
    QVERIFY(tabs()->updatesEnabled());
    QVERIFY(frame()->updatesEnabled());
}

// A taller window stretches the page at once, but rows depend on a loaded list. Until then row
// zero keeps its design caption and does not count as visible.
void TestWindow::beforeTheFirstLoadNoRowsAppear()
{
    const int tabBefore = tabs()->height();
    f->window->setWindowHeight(7000);
    QVERIFY(tabs()->height() > tabBefore);
    QCOMPARE(f->rowsMade(), 1);
    QCOMPARE(f->visibleRows(), 0);
    QCOMPARE(f->button(u"listFrame/connectButton"_s)->text(), u"Connect"_s);
}

namespace {
// Collects the regions a widget is asked to paint.
class PaintWatch : public QObject
{
public:
    // The union over all paint events, so a repaint in several pieces counts as a whole.
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // The event goes on to the widget, which still paints.
        return false;
    }
};
} // namespace

// A move of the scroll bar repaints the whole window, not just the page.
void TestWindow::scrollingRepaintsTheWholeWindow()
{
    f->load(100);
    f->window->show();
    // The first painting has to be over before the watch begins, or it would cover the whole
    // window by itself.
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
    PaintWatch watch;
    f->window->installEventFilter(&watch);

    // The test runs no event loop after this, so the repaint has to happen before setValue()
    // returns. One merely scheduled for later would not be seen.
    f->listScrollBar()->setValue(10);

    f->window->removeEventFilter(&watch);
    QCOMPARE(watch.painted.boundingRect(), f->window->rect());
}

// Tab 1 is User Servers, where both buttons are off; tab 2 is Recent, where Sort is.
void TestWindow::disabledTopButtonsLookDisabled_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::newRow("User Servers: Ping All") << 1 << u"pingAllButton"_s;
    QTest::newRow("User Servers: Sort") << 1 << u"sortButton"_s;
    QTest::newRow("Recent: Sort") << 2 << u"sortButton"_s;
}

// The top buttons have a black face: their disabled text must not be the
// white of the enabled one, nor vanish into the face.
void TestWindow::disabledTopButtonsLookDisabled()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QPushButton *b = f->button(name);
    QVERIFY(b->isEnabled());
    // Read before the tab changes: this form gives the colour for the button's present state,
    // which is enabled only now.
    const QColor enabledText = b->palette().color(QPalette::ButtonText);
    tabs()->setCurrentIndex(tab);
    QVERIFY(!b->isEnabled());

    const QPalette p = b->palette();
    const QColor disabledText = p.color(QPalette::Disabled, QPalette::ButtonText);
    QCOMPARE(enabledText, QColor(Qt::white));
    QVERIFY2(disabledText != enabledText, qPrintable(disabledText.name()));
    // The text must also differ from the face behind it, or the caption could not be read.
    QVERIFY2(disabledText != p.color(QPalette::Disabled, QPalette::Button),
             qPrintable(disabledText.name()));
    // What the button paints with now is the disabled colour.
    QCOMPARE(p.color(QPalette::ButtonText), disabledText);
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
