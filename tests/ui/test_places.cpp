// Where the listed servers are, in the window: the location database is
// opened on the first question, never at start-up; the list filter's
// region and country boxes narrow the list. The servers' loopback
// addresses are placed by a small database of the test's own.
#include "geo/countrylookup.h"
#include "live/endpoint.h"
#include "live/statusstore.h"
#include "locationdb.h"
#include "ui/filterwindow.h"
#include "ui/findwindow.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Three servers in Sweden, two in the United States, one in Germany, one
// nowhere the database knows.
QByteArray spreadList()
{
    // The callback overwrites each record's address in list order, so record i carries
    // addresses[i]. The array must hold at least as many entries as the count passed in, here
    // seven of each.
    return listOfServers(7, [](QVector<ServerRecord> &records) {
        const char *addresses[] = {"127.0.0.1",       "127.0.0.2",       "127.0.0.3:27501",
                                   "127.0.2.1:27500", "127.0.2.2:27500", "127.0.1.1:27500",
                                   "127.0.7.1:27500"};
        for (int i = 0; i < records.size(); ++i)
            records[i].address = addresses[i];
    });
}

QString caption(const WindowFixture &f)
{
    // The tests compare only the start of this title: "4 of 7: " while a filter narrows the list,
    // "7: " when nothing does.
    return f.control<QGroupBox>(u"listFrame"_s)->title();
}
} // namespace

// The location database is written once for the whole run, while the window is built anew for each
// test, so a database opened by one test cannot count as opened in the next.
class TestPlaces : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void databaseOpenedOnFirstUseOnly();
    void filterByRegionAndCountry();
    void serverInfoCountryWinsInFind();

private:
    QTemporaryDir m_dir;
    // Optional, so that a test can destroy its window and build a new one in place.
    std::optional<WindowFixture> f;
};

void TestPlaces::initTestCase()
{
    QVERIFY(writeLoopbackPlaces(m_dir.filePath(u"places.db"_s)));
}

void TestPlaces::init()
{
    f.emplace();
    // The path has to be set before anything asks for a country, because the first question opens
    // the database.
    f->window->countries().setDatabasePaths({m_dir.filePath(u"places.db"_s)});
    f->dir.write(u"slist.txt"_s, spreadList());
    f->window->setWindowHeight(4965);
}

void TestPlaces::cleanup()
{
    f.reset();
}

void TestPlaces::databaseOpenedOnFirstUseOnly()
{
    f->window->start();
    f->window->updater().loadServerList();
    // Showing a server's details asks where it is, even for the one address the database does not
    // know. This half proves that isLoaded() can turn true, which gives the check for false below
    // its meaning.
    f->window->showServerDetails(u"127.0.7.1:27500"_s);
    QVERIFY(f->window->countries().isLoaded());
    // Not before a question needs it, however the window starts and lists.
    f.emplace();
    // The new fixture has a directory of its own, so the list must be written again.
    f->dir.write(u"slist.txt"_s, spreadList());
    f->window->start();
    f->window->updater().loadServerList();
    // Seven servers show that the list was really read, so the next check does not pass on an
    // empty window.
    QCOMPARE(f->serverCount(), 7);
    QVERIFY(!f->window->countries().isLoaded());
}

void TestPlaces::filterByRegionAndCountry()
{
    f->window->updater().loadServerList();
    f->button(u"filterButton"_s)->click();
    FilterWindow *w = f->window->filterWindow();
    QVERIFY(w && w->isVisible());
    auto *region = w->findChild<QComboBox *>(u"regionBox"_s);
    auto *country = w->findChild<QComboBox *>(u"countryBox"_s);
    QStringList regions;
    for (int i = 0; i < region->count(); ++i)
        regions << region->itemText(i);
    QCOMPARE(regions, (QStringList{u"any"_s, u"Europe"_s, u"North America"_s, u"South America"_s,
                                   u"Oceania"_s, u"Asia"_s, u"Africa"_s}));
    // Every country the database knows, by name.
    QCOMPARE(country->itemText(0), u"any"_s);
    QCOMPARE(country->itemText(1), u"Antarctica"_s);
    // Eight countries and the "any" entry.
    QCOMPARE(country->count(), 9);

    // Three servers in Sweden and one in Germany make four.
    region->setCurrentIndex(region->findText(u"Europe"_s));
    QVERIFY2(caption(*f).startsWith(u"4 of 7: "_s), qPrintable(caption(*f)));
    region->setCurrentIndex(region->findText(u"North America"_s));
    QVERIFY2(caption(*f).startsWith(u"2 of 7: "_s), qPrintable(caption(*f)));
    QCOMPARE(f->label(u"listFrame/addressBox"_s, 0)->text(), u"127.0.2.1:27500"_s);
    // Region goes back to "any" first, so that the country alone narrows the list.
    region->setCurrentIndex(0);
    country->setCurrentIndex(country->findText(u"Germany"_s));
    QVERIFY2(caption(*f).startsWith(u"1 of 7: "_s), qPrintable(caption(*f)));
    // The filter and the store hold the country's code, not the name shown in the box.
    QCOMPARE(f->window->listFilter().country, u"DE"_s);
    // Closing the window writes the filter to the store. A region of "any" reads back as empty
    // text.
    f->window->close();
    QCOMPARE(f->test.settings.read(u"Filter"_s, u"country"_s, {}), u"DE"_s);
    QCOMPARE(f->test.settings.read(u"Filter"_s, u"region"_s, {}), QString());
    w->findChild<QPushButton *>(u"showAllButton"_s)->click();
    QVERIFY(f->window->listFilter().isOff());
    QVERIFY(caption(*f).startsWith(u"7: "_s));
}

// A server's own countrycode beats where its address is.
void TestPlaces::serverInfoCountryWinsInFind()
{
    f->window->updater().loadServerList();
    StatusStore answer;
    // The address is the sixth in spreadList(), placed in Germany, so the reply belongs to row 5.
    // The escape \xff ends before the n because n is no hexadecimal digit.
    answer.keepReply(*parseEndpoint("127.0.1.1:27500"), StatusStore::Kind::QuakeWorld,
                     "\xff\xff\xff\xffn\\hostname\\Server 5\\countrycode\\jp\n");
    f->window->updater().keepStatus(answer, {});
    f->window->showFind();
    FindWindow *find = f->window->findWindow();
    find->findChild<QLineEdit *>(u"findTextBox"_s)->setText(u"server"_s);
    QStringList countries;
    for (int row = 0; row < find->results()->rowCount(); ++row)
        countries << find->results()->item(row, 3)->text();
    // Row 5 shows Japan, from the lower-case code in the reply, instead of Germany. Row 6 has no
    // known place and stays empty, without a flag.
    QCOMPARE(countries, (QStringList{u"Sweden"_s, u"Sweden"_s, u"Sweden"_s, u"United States"_s,
                                     u"United States"_s, u"Japan"_s, QString()}));
    QVERIFY(!find->results()->item(5, 3)->icon().isNull());
    QVERIFY(find->results()->item(6, 3)->icon().isNull());
}

// The generated moc file is included below because the Q_OBJECT class is declared in this source
// file, not in a header.
QTEST_MAIN(TestPlaces)
#include "test_places.moc"
