// The main window: relayout on resize, row reuse, scrolling and refill.
#include "testplatform.h"
#include "widgets/controls.h"
#include "display/pingcolour.h"
#include "ui/quake.h"
#include "widgets/tabcontrol.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {
QByteArray servers(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += "127.0.1." + QByteArray::number(i % 250 + 1) + ",Loc " + QByteArray::number(i)
                 + ",Server " + QByteArray::number(i) + ",dm" + QByteArray::number(i % 7) + ','
                 + QByteArray::number(i % 9) + ",16\r\n";
    return bytes;
}
} // namespace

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
    void beforeTheFirstLoadNoRowsAppear();

private:
    void load(int n, int height);
    TestPlatform *m_test = nullptr;
    TempAppDir *m_dir = nullptr;
    Quake *m_window = nullptr;
};

void TestWindow::init()
{
    m_test = new TestPlatform;
    m_dir = new TempAppDir;
    m_window = new Quake(m_test->platform(), m_dir->path());
}

void TestWindow::cleanup()
{
    delete m_window;
    delete m_dir;
    delete m_test;
}

void TestWindow::load(int n, int height)
{
    m_dir->write(QStringLiteral("slist.txt"), servers(n));
    m_window->setWindowHeight(height);
    m_window->LoadServerList();
}

void TestWindow::design()
{
    Quake &w = *m_window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Dravimor"));
    QCOMPARE(w.quakestart->text(), QStringLiteral("Quake!"));
    QCOMPARE(w.serverget->text(), QStringLiteral("Update"));
    QCOMPARE(w.pingall->text(), QStringLiteral("Ping All"));
    QCOMPARE(w.abortbutton->text(), QStringLiteral("ABORT"));
    QCOMPARE(w.abortbutton->geometry(), w.pingall->geometry());
    QCOMPARE(w.sort_button->text(), QStringLiteral("Sort"));
    QCOMPARE(w.Command1->text(), QStringLiteral("?"));
    QCOMPARE(w.Label3->text(), QStringLiteral("2.0"));
    QCOMPARE(w.maintab->count(), 4);
    QCOMPARE(w.maintab->currentIndex(), 0);
    QVERIFY(w.pingprogress->isHidden());
    QCOMPARE(w.Timer1->interval(), 60000);
    QCOMPARE(w.rows.size(), 1);
    QCOMPARE(w.rows[0].pingtime->text(), QStringLiteral("?"));
    QCOMPARE(Controls::textColour(w.rows[0].address), Colours::Blue);
    QCOMPARE(Controls::textColour(w.rows[0].map), Colours::Purple);
    QCOMPARE(w.user[3].uaddress->text(), QStringLiteral("IP Address"));
    QCOMPARE(w.user[0].uname->text(), QStringLiteral("Server Name"));
    QCOMPARE(w.recent[4].rconnect->text(), QStringLiteral("Connect"));
    QCOMPARE(w.quakecommand->text(), QStringLiteral("c:\\quake_sw\\"));
    QCOMPARE(w.startquest->text(), QStringLiteral("   Show start box when lauching Quake?"));
    QVERIFY(w.sortbymap->isChecked());
    QCOMPARE(w.updatetime->text(), QStringLiteral("10"));
    QCOMPARE(w.Label1->text(), QStringLiteral("Sort by map name      then by ping time      ."));
    // 15 twips a pixel at 96 dpi: the Ping All button is 800 x 375 twips.
    QCOMPARE(w.pingall->size(), QSize(53, 25));
}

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
    load(100, 6000);
    m_window->setWindowHeight(height);

    QCOMPARE(m_window->windowHeight(), expectedHeight);
    QCOMPARE(int(m_window->VisibleRows), rows);
    QCOMPARE(m_window->scroller->maximum(), 100 - rows);
    QCOMPARE(m_window->scroller->pageStep(), rows);
    for (int i = 0; i < m_window->rows.size(); ++i)
        QCOMPARE(m_window->rows[i].connect->isVisibleTo(m_window->Frame1), i < rows);
    QCOMPARE(m_window->maintab->height(), qRound((expectedHeight - 480 - 650) / 15.0));
}

void TestWindow::widthNeverChanges()
{
    const int width = m_window->width();
    m_window->resize(width + 200, m_window->height());
    QCOMPARE(m_window->windowWidth(), 5475);
    QCOMPARE(m_window->width(), width);
}

void TestWindow::rowsAreCreatedOnceAndReused()
{
    load(100, 4650);
    QCOMPARE(m_window->rows.size(), 5);
    m_window->setWindowHeight(4650 + 3 * 555);
    QCOMPARE(m_window->rows.size(), 8);
    QList<QPushButton *> made;
    for (const ServerRow &row : m_window->rows)
        made.append(row.connect);

    m_window->setWindowHeight(4650);
    QCOMPARE(m_window->rows.size(), 8);
    for (int i = 5; i < 8; ++i)
        QVERIFY(m_window->rows[i].connect->isHidden());

    m_window->setWindowHeight(4650 + 3 * 555);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(m_window->rows[i].connect, made[i]);
        QVERIFY(!m_window->rows[i].pingtime->isHidden());
    }
}

void TestWindow::rowsSitOneRowPitchApart()
{
    load(100, 5280);
    const ServerRow &first = m_window->rows[0];
    const ServerRow &third = m_window->rows[2];
    // 2 x 555 twips = 74 pixels at 15 twips a pixel.
    QCOMPARE(third.connect->y() - first.connect->y(), 74);
    QCOMPARE(third.Label5->y() - first.Label5->y(), 74);
    QCOMPARE(third.pingtime->y() - first.pingtime->y(), 74);
    QCOMPARE(third.servernum->x(), first.servernum->x());
}

void TestWindow::fewServersFewRows()
{
    load(3, 5280);
    QCOMPARE(m_window->VisibleRows, qint16(3));
    QCOMPARE(m_window->scroller->maximum(), 0);
    QCOMPARE(m_window->rows[2].connect->text(), QStringLiteral("Server 2"));
}

void TestWindow::noServersLeavesRowZero()
{
    load(10, 5280);
    const int pageStep = m_window->scroller->pageStep();
    load(0, 5280);
    QCOMPARE(m_window->VisibleRows, qint16(0));
    QCOMPARE(m_window->scroller->maximum(), 0);
    QCOMPARE(m_window->scroller->pageStep(), pageStep);
    QVERIFY(!m_window->rows[0].connect->isHidden());
}

void TestWindow::growingClampsTheOffset()
{
    load(100, 4650);
    QCOMPARE(m_window->scroller->maximum(), 95);
    m_window->setScrollOffset(95);
    m_window->setWindowHeight(4650 + 3 * 555);
    QCOMPARE(m_window->scroller->maximum(), 92);
    QCOMPARE(m_window->scrollOffset(), 92);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(m_window->rows[i].servernum->text(), QString::number(93 + i));
    QCOMPARE(m_window->rows[7].connect->text(), QStringLiteral("Server 99"));
}

void TestWindow::refillShowsTheScrolledRecords()
{
    load(100, 5280);
    ServerRecord &r = *m_window->table.at(12);
    r.users = "8";
    r.maxusers = "16";
    r.pingtext = "250ms";
    ServerRecord &empty = *m_window->table.at(13);
    empty.users.clear();
    empty.maxusers.clear();
    empty.name = "Tom & Jerry <b>";

    m_window->setScrollOffset(12);

    const ServerRow &row = m_window->rows[0];
    QCOMPARE(row.servernum->text(), QStringLiteral("13"));
    QCOMPARE(row.address->text(), QStringLiteral("127.0.1.13"));
    QCOMPARE(row.map->text(), QStringLiteral("dm5"));
    QCOMPARE(row.players->text(), QStringLiteral("8/16"));
    QCOMPARE(row.pingtime->text(), QStringLiteral("250ms"));
    QCOMPARE(Controls::textColour(row.pingtime), Colours::DarkYellow);
    QCOMPARE(m_window->rows[1].players->text(), QStringLiteral("/"));
    QCOMPARE(Controls::captionText(m_window->rows[1].connect), QStringLiteral("Tom & Jerry <b>"));
    QCOMPARE(m_window->rows[2].pingtime->text(), QStringLiteral("???"));
    QCOMPARE(Controls::textColour(m_window->rows[2].pingtime), Colours::DarkCyan);
}

void TestWindow::refillSurvivesMissingRecords()
{
    load(50, 5280);
    // A shorter table under the old layout: rows past it keep their text.
    m_window->table.beginLoad();
    m_window->RefreshServerRows();
    QCOMPARE(m_window->rows[0].connect->text(), QString());
    QCOMPARE(m_window->rows[3].connect->text(), QStringLiteral("Server 3"));
}

void TestWindow::refillNeverLeavesTheWindowFrozen()
{
    load(100, 4650 + 6 * 555);
    QCOMPARE(m_window->VisibleRows, qint16(11));
    m_window->freezePainting();
    m_window->RefreshServerRows();
    QVERIFY(!m_window->isPaintingFrozen());
    QVERIFY(m_window->updatesEnabled());
}

void TestWindow::beforeTheFirstLoadNoRowsAppear()
{
    const int tabBefore = m_window->maintab->height();
    m_window->setWindowHeight(7000);
    QVERIFY(m_window->maintab->height() > tabBefore);
    QCOMPARE(m_window->rows.size(), 1);
    QCOMPARE(m_window->VisibleRows, qint16(0));
    QCOMPARE(m_window->rows[0].connect->text(), QStringLiteral("Connect"));
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
