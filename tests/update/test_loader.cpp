// Loading slist.txt into the window's table.
#include "serverlist/listfile.h"
#include "windowfixture.h"

#include <QGroupBox>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// The caption's text while no update time is known. A load puts the count before it, so 57 servers
// give "57: Quake Servers: <Last update unknown>".
const QString kDesign = u"Quake Servers: <Last update unknown>"_s;
} // namespace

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
    void loadList() { f->window->updater().loadServerList(); }
    QString frameTitle() const { return f->control<QGroupBox>(u"listFrame"_s)->title(); }
    // Pings row 0 with a script that answers at once.
    void pingFirstRow();

    std::optional<WindowFixture> f;
};

void TestLoader::init()
{
    // A new window for each test, so no list, sort order or scroll position carries over.
    f.emplace();
}

void TestLoader::cleanup()
{
    f.reset();
}

void TestLoader::pingFirstRow()
{
    FakeScript script(f->test, f->dir);
    script.answer = [](int, const QStringList &) { return replyOutput("40ms"); };
    f->useFakeScript(script);
    f->button(u"listFrame/pingButton"_s, 0)->click();
    // The hook is cleared before script, a local, is destroyed, so the loads that follow yield to
    // nothing.
    f->test.pump.onYield = nullptr;
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 0)->text(), u"40ms"_s);
}

void TestLoader::startsUnloaded()
{
    // Before the first load the count reads 9999, not 0, although no row is visible.
    QCOMPARE(f->serverCount(), 9999);
    QCOMPARE(f->window->table().upperIndex(), 9999);
    QCOMPARE(f->visibleRows(), 0);
    QCOMPARE(frameTitle(), kDesign);
}

void TestLoader::loads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("one") << listOfServers(1) << 1;
    QTest::newRow("fifty-seven") << listOfServers(57) << 57;
    // Three whole lines and one with only three fields and no line end: the short one still
    // counts, hence 4.
    QTest::newRow("last line short, no line end") << listOfServers(3) + "127.0.9.9,x,y" << 4;
}

void TestLoader::loads()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    // A list loaded and pinged before.
    f->dir.write(u"slist.txt"_s, listOfServers(2));
    loadList();
    // The old list has to be pinged while it is loaded: row 0 then holds a time which the second
    // load must clear.
    pingFirstRow();
    f->dir.write(u"slist.txt"_s, file);

    loadList();

    QCOMPARE(f->serverCount(), count);
    QCOMPARE(f->window->table().upperIndex(), count);
    // One blank record follows the last server. With 57 servers, indices 0 to 56 are filled and
    // index 57 equals a default record.
    QCOMPARE(f->window->table().at(count).toRecord(), ServerRecord());
    // The bound includes count, so the blank record is checked for a leftover ping too.
    for (int i = 0; i <= count; ++i)
        QVERIFY(f->window->table().at(i).pingtext.isEmpty());
    QCOMPARE(frameTitle(), QString::number(count) + u": "_s + kDesign);
    // The window has six rows: 57 servers show 6, 4 show 4 and none show 0.
    QCOMPARE(f->visibleRows(), qMin(count, 6));
}

void TestLoader::captionAfterOneAndTwoLoads()
{
    f->dir.write(u"slist.txt"_s, listOfServers(57));
    loadList();
    QCOMPARE(frameTitle(), u"57: "_s + kDesign);
    // The second load must replace the count in front, not add another as in "57: 57: ".
    loadList();
    QCOMPARE(frameTitle(), u"57: "_s + kDesign);
}

void TestLoader::missingFileIsAnEmptyList()
{
    loadList();
    QCOMPARE(f->serverCount(), 0);
    QCOMPARE(f->window->table().upperIndex(), 0);
    QCOMPARE(f->visibleRows(), 0);
    QCOMPARE(f->listScrollBar()->maximum(), 0);
    QCOMPARE(frameTitle(), u"0: "_s + kDesign);
}

void TestLoader::reloadShowsFileOrderWithoutPings()
{
    f->dir.write(u"slist.txt"_s, listOfServers(10));
    loadList();
    // Sorted by map, pinged and scrolled: nothing of that survives a reload.
    f->checkBox(u"sortByMapCheck"_s)->setChecked(true);
    f->button(u"sortButton"_s)->click();
    // In file order row 9 would be Server 9, so this proves that the sort moved the rows and the
    // reload has something to undo.
    QCOMPARE(f->record(9).name, QByteArray("Server 6"));
    pingFirstRow();
    f->listScrollBar()->setValue(3);
    QCOMPARE(f->scrollOffset(), 3);

    loadList();

    QCOMPARE(f->scrollOffset(), 0);
    QCOMPARE(f->record(0).name, QByteArray("Server 0"));
    QCOMPARE(f->record(9).name, QByteArray("Server 9"));
    QVERIFY(f->record(0).pingtext.isEmpty());
    QCOMPARE(f->label(u"listFrame/pingTime"_s, 0)->text(), u"???"_s);
}

void TestLoader::tooManyLinesAreCutWithAMessage()
{
    f->dir.write(u"slist.txt"_s, listOfServers(10000));
    loadList();
    QCOMPARE(f->serverCount(), 9998);
    QCOMPARE(f->record(9997).name, QByteArray("Server 9997"));
    QCOMPARE(f->window->statusText(), ListFile::leftOutMessage(2));
    QCOMPARE(f->listScrollBar()->maximum(), 9998 - 6);
}

void TestLoader::yieldsWhileLoading()
{
    f->dir.write(u"slist.txt"_s, listOfServers(5));
    QList<int> seen;
    // Notes the count at each yield, which shows how far the load has come.
    f->test.pump.onYield = [&] { seen.append(f->serverCount()); };
    loadList();
    // Every record is complete before the window sees it counted.
    QVERIFY(seen.size() >= 5);
    // The count grows by one before each of these yields. Only the first five are compared, since
    // the load may yield again afterwards.
    QCOMPARE(seen.mid(0, 5), (QList<int>{1, 2, 3, 4, 5}));
}

QTEST_MAIN(TestLoader)
#include "test_loader.moc"
