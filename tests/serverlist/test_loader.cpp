// Loading slist.txt into the window's table.
#include "serverlist/listfile.h"
#include "testplatform.h"
#include "ui/quake.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {
QByteArray servers(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += "127.0." + QByteArray::number(i / 250) + '.' + QByteArray::number(i % 250 + 1)
                 + ",Loc " + QByteArray::number(i) + ",Server " + QByteArray::number(i)
                 + ",e1m1,1,8\r\n";
    return bytes;
}

const QString kDesign = QStringLiteral("Quake Servers: <Last update unknown>");
} // namespace

// Each test writes slist.txt into a fresh app directory, calls LoadServerList() and reads the
// result from the table, the title and the visible rows.
class TestLoader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsUnloaded();
    void loads_data();
    void loads();
    void captionAfterOneAndTwoLoads();
    void missingFileIsAnEmptyList();
    void reloadShowsFileOrderWithoutPings();
    void tooManyLinesAreCutWithAMessage();
    void yieldsWhileLoading();

private:
    TestPlatform *m_test = nullptr;
    TempAppDir *m_dir = nullptr;
    Quake *m_window = nullptr;
};

void TestLoader::init()
{
    m_test = new TestPlatform;
    m_dir = new TempAppDir;
    m_window = new Quake(m_test->platform(), m_dir->path());
}

void TestLoader::cleanup()
{
    // Reverse order of creation, since the window was built with the other two.
    delete m_window;
    delete m_dir;
    delete m_test;
}

void TestLoader::startsUnloaded()
{
    // 9999 marks a table that has not been loaded yet. A load cannot produce it, since at most
    // 9998 servers are kept.
    QCOMPARE(m_window->ServerCount(), qint16(9999));
    QCOMPARE(m_window->table.upperIndex(), 9999);
    QCOMPARE(m_window->VisibleRows, qint16(0));
    QCOMPARE(m_window->Frame1->title(), kDesign);
}

void TestLoader::loads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("one") << servers(1) << 1;
    QTest::newRow("fifty-seven") << servers(57) << 57;
    QTest::newRow("last line short, no line end") << servers(3) + "127.0.9.9,x,y" << 4;
}

void TestLoader::loads()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    m_dir->write(QStringLiteral("slist.txt"), file);
    // A leftover ping result from before the load, which must be gone afterwards.
    m_window->table.at(5)->pingtext = "12ms";

    m_window->LoadServerList();

    QCOMPARE(int(m_window->ServerCount()), count);
    // The table keeps one blank record behind the last server, so its upper index equals the
    // count: 57 servers take 0 to 56, and 57 is blank.
    QCOMPARE(m_window->table.upperIndex(), count);
    QCOMPARE(*m_window->table.at(count), ServerRecord());
    for (const ServerRecord &r : m_window->table.records())
        QVERIFY(r.pingtext.isEmpty());
    QCOMPARE(m_window->Frame1->title(), QString::number(count) + QStringLiteral(": ") + kDesign);
    // The window has six rows, so a longer list shows 6 and a shorter one its own length.
    QCOMPARE(int(m_window->VisibleRows), qMin(count, 6));
}

void TestLoader::captionAfterOneAndTwoLoads()
{
    m_dir->write(QStringLiteral("slist.txt"), servers(57));
    m_window->LoadServerList();
    // The count is put before the stored base caption, not before the current title, so a second
    // load does not give "57: 57: ".
    m_window->LoadServerList();
    QCOMPARE(m_window->Frame1->title(), QStringLiteral("57: ") + kDesign);

    m_window->frameBaseCaption = QStringLiteral("Last updated Sun & Mon");
    m_window->LoadServerList();
    // A "&" in the caption is shown, not taken as a shortcut marker.
    QCOMPARE(m_window->Frame1->title(), QStringLiteral("57: Last updated Sun && Mon"));
}

void TestLoader::missingFileIsAnEmptyList()
{
    m_window->LoadServerList();
    QCOMPARE(m_window->ServerCount(), qint16(0));
    QCOMPARE(m_window->table.upperIndex(), 0);
    QCOMPARE(m_window->VisibleRows, qint16(0));
    QCOMPARE(m_window->scroller->maximum(), 0);
    QCOMPARE(m_window->Frame1->title(), QStringLiteral("0: ") + kDesign);
}

void TestLoader::reloadShowsFileOrderWithoutPings()
{
    m_dir->write(QStringLiteral("slist.txt"), servers(10));
    m_window->LoadServerList();
    // Refers to the table's own records, so the swap and the ping text change what the window
    // holds, as a sort and a ping would.
    auto &records = m_window->table.records();
    std::swap(records[0], records[9]);
    records[0].pingtext = "40ms";

    m_window->LoadServerList();

    QCOMPARE(m_window->table.at(0)->name, QByteArray("Server 0"));
    QCOMPARE(m_window->table.at(9)->name, QByteArray("Server 9"));
    QVERIFY(m_window->table.at(0)->pingtext.isEmpty());
    QCOMPARE(m_window->rows[0].pingtime->text(), QStringLiteral("???"));
}

void TestLoader::tooManyLinesAreCutWithAMessage()
{
    m_dir->write(QStringLiteral("slist.txt"), servers(10000));
    m_window->LoadServerList();
    QCOMPARE(m_window->ServerCount(), qint16(9998));
    QCOMPARE(m_window->table.at(9997)->name, QByteArray("Server 9997"));
    QCOMPARE(m_window->statusText(), ListFile::leftOutMessage(2));
    // The scroll range stops where the last six servers fill the rows: 9998 - 6 = 9992.
    QCOMPARE(m_window->scroller->maximum(), 9998 - 6);
}

void TestLoader::yieldsWhileLoading()
{
    m_dir->write(QStringLiteral("slist.txt"), servers(5));
    QList<int> seen;
    // Notes the count at each yield. A load that yielded just at the end would show 5 at once and
    // fail.
    m_test->pump.onYield = [&] { seen.append(m_window->ServerCount()); };
    m_window->LoadServerList();
    // Every record is complete before the window sees it counted.
    QVERIFY(seen.size() >= 5);
    // Later yields may follow and are not compared.
    QCOMPARE(seen.mid(0, 5), (QList<int>{1, 2, 3, 4, 5}));
}

// Creates the application object that the window's widgets need.
QTEST_MAIN(TestLoader)
#include "test_loader.moc"
