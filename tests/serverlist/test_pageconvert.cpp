// Converting the server-list page into list-file lines.
#include "serverlist/listfile.h"
#include "serverlist/pageconvert.h"
#include "testdata.h"

#include <QtTest>

namespace {

// A literal with its NUL bytes kept.
template <qsizetype N> QByteArray bytes(const char (&text)[N])
{
    // N counts the NUL the compiler adds to a literal, so N - 1 drops that one and keeps those
    // inside. The constructor without a length would stop at the first NUL.
    return QByteArray(text, N - 1);
}

QByteArray page(const char *name)
{
    return fixture(u"pages/"_qs + QString::fromLatin1(name));
}

const QByteArray kHeading = "Last updated            Sun Dec 13 19:00:00 2026";
// One list line is address, location, name, map, users, maxusers, ended by CR LF. The third
// address with its port is 15 characters long, the full width of the page's address column.
const QByteArray kThree = "127.0.0.1,Loopback Lane,Slipgate Central,e1m2,3,24\r\n"
                          "127.0.0.2,Test Rack 1,Shub's Pit,dm3,12,16\r\n"
                          "127.0.0.3:26001,Here,Nail Nation,start,0,8\r\n";
const QByteArray kFirst = kThree.left(kThree.indexOf('\n') + 1);

// The three-server page cut right after its last server line.
QByteArray cutAfterServers(const QByteArray &page, bool keepLineEnd)
{
    // The search for the line end starts at the last server's name, so the cut falls on that
    // line's own LF, and whatever followed it on the page is gone.
    const qsizetype end = page.indexOf('\n', page.indexOf("Nail Nation"));
    return page.left(end) + (keepLineEnd ? "\n" : "");
}

QByteArray serverLines(int n)
{
    // The widths follow the page's columns: address 15, location 18, name 18 (7 for "Server " and
    // 11 for the number), then map and users. Each line is 64 characters before its LF, and the 1
    // of 1/16 stands in the second of the two users columns.
    QByteArray lines;
    for (int i = 0; i < n; ++i)
        lines += QByteArray("127.0.0.1").leftJustified(15) + QByteArray("Here").leftJustified(18) +
                 "Server " + QByteArray::number(i).leftJustified(11) + "dm4      1/16\n";
    return lines;
}

} // namespace

// Qt Test calls each private slot as a test, and a slot with a _data twin once for every row the
// twin adds.
class TestPageConvert : public QObject
{
    Q_OBJECT
private slots:
    void converts_data();
    void converts();
    void convertsTheSamplePage();
    void cutsLongListsAtTheLimit();
    void readsLongLinesAndLoneCrPages();
    void wideAndNarrowLinesAgree();
    void pageUrl_data();
    void pageUrl();
};

void TestPageConvert::converts_data()
{
    // The column names and types must match the QFETCH lines in converts(), or the fetch fails
    // when the test runs.
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("hasDashes");
    QTest::addColumn<QByteArray>("heading");
    QTest::addColumn<QByteArray>("list");

    const QByteArray three = page("three.plan");
    QTest::newRow("LF, final empty line") << three << true << kHeading << kThree;
    // replace() changes the array it is called on, so each line-end variant starts from its own
    // copy and three keeps its LF ends for the rows below.
    QByteArray crlf = three;
    QTest::newRow("CR LF") << crlf.replace("\n", "\r\n") << true << kHeading << kThree;
    QByteArray cr = three;
    QTest::newRow("lone CR") << cr.replace('\n', '\r') << true << kHeading << kThree;
    // The table may end with the page: nothing has to follow the last server line, not even its
    // line end.
    QTest::newRow("last server line ends the page")
        << cutAfterServers(three, true) << true << kHeading << kThree;
    QTest::newRow("last server line without line end")
        << cutAfterServers(three, false) << true << kHeading << kThree;
    QTest::newRow("heading with a comma")
        << page("heading-comma.plan") << true
        << QByteArray("Last updated            Mon Dec 14 08:30:00 2026") << kFirst;
    // The comma is read as a blank here too, so the heading expected is the same as without it.
    QTest::newRow("heading with a comma for its blank")
        << QByteArray(three).replace("Last updated", "Last,updated") << true << kHeading << kThree;
    // A caption is cut to a sane length, the rest of the page read as ever.
    const QByteArray longHeading = kHeading + ' ' + QByteArray(3 << 20, 'x');
    QTest::newRow("3 MB heading line") << QByteArray(three).replace(kHeading, longHeading) << true
                                       << longHeading.left(PageConvert::kMaxHeading) << kThree;
    // The padding puts "tail" at least ten characters past the limit, so the cut falls among
    // blanks. The heading expected has neither the two leading blanks nor those left before the
    // cut.
    const QByteArray blanksAtTheCut =
        "  " + kHeading.leftJustified(PageConvert::kMaxHeading + 10, ' ') + "tail";
    QTest::newRow("heading cut among blanks, commas")
        << QByteArray(three).replace(kHeading, blanksAtTheCut).replace("Sun Dec", "Sun,Dec") << true
        << kHeading << kThree;
    // Losing the heading costs nothing else: the dashes line is still found and the server below
    // it still read.
    QTest::newRow("heading with a colon is none")
        << page("heading-colon.plan") << true << QByteArray() << kFirst;
    // Commas separate the fields of a list line, so one inside a name has to become a blank or
    // every field after it would shift.
    QTest::newRow("comma in a name")
        << page("comma-in-name.plan") << true << QByteArray()
        << QByteArray("127.0.0.4,Localhost  CA,Frag  Inc.,dm4,5,8\r\n");
    // A field the line is too short for comes out empty, yet each list line keeps its five commas.
    // After the dashes even a "Last updated" line is cut by the columns: its first 15 characters
    // become the address. The literal is split after \x01 because the a that follows would be read
    // as a hex digit.
    QTest::newRow("tabs, control and 8-bit bytes, short lines, text past the table")
        << page("odd-lines.plan") << true << QByteArray("Last updated            new  really")
        << bytes("127.0.0.5,Tab\there,N\x01"
                 "ame,e1m1,1,2\r\n"
                 "127.0.0.6,short,,,,\r\n"
                 "127.0.0.7,,,,,\r\n"
                 "127.0.0.8,Caf\xe9,Quake\0Net,dm2,7,9\r\n"
                 "Last updated  a,fter the dashes,,,,\r\n"
                 "\t,tab in the first 1,5 columns,,,\r\n");
    QTest::newRow("no dashes line")
        << page("no-dashes.plan") << false << QByteArray() << QByteArray();
    // hasDashes tells a list with no servers from a page that is no list at all: both give an
    // empty list, but only the first has the dashes line.
    QTest::newRow("ends at the dashes line")
        << page("ends-at-dashes.plan") << true << kHeading << QByteArray();
    QTest::newRow("empty page") << QByteArray() << false << QByteArray() << QByteArray();
    QTest::newRow("NUL bytes only")
        << QByteArray(100, '\0') << false << QByteArray() << QByteArray();
}

void TestPageConvert::converts()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, hasDashes);
    QFETCH(QByteArray, heading);
    QFETCH(QByteArray, list);

    const PageConvert::Result result = PageConvert::convert(page);
    QCOMPARE(result.hasDashes, hasDashes);
    QCOMPARE(result.heading, heading);
    QCOMPARE(result.list, list);
    // Each server gives one line with one LF, since no field can hold a line end, so counting LFs
    // counts servers.
    QCOMPARE(result.servers, int(list.count('\n')));
    QCOMPARE(result.leftOut, 0);
    // Whatever the page held, the list file reads back as it was written.
    QByteArray rewritten;
    // records is a member of the temporary that parse() returns. The loop binds to it directly,
    // which keeps the whole temporary alive until the loop ends.
    for (const RecordView &r : ListFile::parse(result.list).records)
        rewritten += ListFile::formatLine(r);
    QCOMPARE(rewritten, list);
}

// The bundled sample page converts in full, its commas as blanks.
void TestPageConvert::convertsTheSamplePage()
{
    const PageConvert::Result result = PageConvert::convert(fixture(u"../../data/sample.plan"_qs));
    QCOMPARE(result.servers, 60);
    QVERIFY(result.heading.startsWith("Last updated "));
    QVERIFY(result.list.contains("\r\n127.0.0.0,"));
    // A blank beside a comma would mean a column's padding got into the list.
    QVERIFY(!result.list.contains(", ") && !result.list.contains(" ,"));
}

void TestPageConvert::cutsLongListsAtTheLimit()
{
    const QByteArray page = "----------\n" + serverLines(20000);
    const PageConvert::Result result = PageConvert::convert(page);
    QCOMPARE(result.servers, kMaxServers);
    QCOMPARE(result.leftOut, 20000 - kMaxServers);
    QCOMPARE(result.list.count('\n'), kMaxServers);
    // Servers are numbered from 0, so a list ending in kMaxServers - 1 shows that the first ones
    // are kept and the excess is dropped from the end.
    QVERIFY(result.list.endsWith(
        QByteArray("Server " + QByteArray::number(kMaxServers - 1) + ",dm4,1,16\r\n")));

    const PageConvert::Result small = PageConvert::convert(page, 2);
    QCOMPARE(small.servers, 2);
    QCOMPARE(small.leftOut, 19998);
}

void TestPageConvert::readsLongLinesAndLoneCrPages()
{
    // A 1 MiB line is cut by the columns like any other.
    const QByteArray huge =
        "----------\n" + QByteArray("127.0.0.1").leftJustified(1 << 20, 'x') + "\n";
    const PageConvert::Result one = PageConvert::convert(huge);
    QCOMPARE(one.servers, 1);
    // The fields are 15, 18, 18, 6, 2 and 2 characters wide. The characters between the columns
    // and past the last one are dropped.
    QCOMPARE(one.list, "127.0.0.1xxxxxx,xxxxxxxxxxxxxxxxxx,xxxxxxxxxxxxxxxxxx,xxxxxx,xx,xx\r\n");

    // Thousands of lines ended by CR alone, with no LF anywhere.
    QByteArray cr = "----------\n" + serverLines(5000);
    cr.replace('\n', '\r');
    QCOMPARE(PageConvert::convert(cr).servers, 5000);
}

// Lines that fill every column are read by a faster path than short ones;
// the same table written both ways must give the same list.
void TestPageConvert::wideAndNarrowLinesAgree()
{
    // A fixed seed gives the same lines on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    const char alphabet[] = "  ,,ab\t-.:\x01\xe9";
    QByteArray wide = "----------\r\n";
    QByteArray narrow = wide;
    for (int i = 0; i < 2000; ++i) {
        QByteArray columns(64, ' ');
        for (char &c : columns) {
            // About a third of the columns stay blank. The bound leaves out the literal's closing
            // NUL, and blank and comma stand twice in the alphabet to be drawn more often.
            if (random.bounded(3) != 0)
                c = alphabet[random.bounded(int(sizeof(alphabet) - 1))];
        }
        columns[0] = 'x'; // keeps the table going
        wide += columns + "  past the columns\n";
        // The same line cut after its last character that is not a blank.
        qsizetype length = columns.size();
        // Commas go with the blanks because the converter reads them as blanks; a tab is text and
        // stays. The x in column 0 stops the loop at length 1 at the latest.
        while (columns[length - 1] == ' ' || columns[length - 1] == ',')
            --length;
        narrow += columns.left(length) + '\n';
    }
    const PageConvert::Result fromWide = PageConvert::convert(wide);
    QCOMPARE(fromWide.servers, 2000);
    QCOMPARE(fromWide.list, PageConvert::convert(narrow).list);
}

void TestPageConvert::pageUrl_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("url");

    QTest::newRow("default") << QString::fromLatin1(PageConvert::kDefaultListHost)
                             << u"http://127.0.0.1:27950/.plan"_qs;
    QTest::newRow("host alone") << u"lists.example"_qs << u"http://lists.example/.plan"_qs;
    QTest::newRow("spaces around") << u" 127.0.0.2:8080 "_qs << u"http://127.0.0.2:8080/.plan"_qs;
    // Without a scheme the setting may hold a host and a port and nothing more; an empty string
    // here means the setting is refused.
    QTest::newRow("a path") << u"127.0.0.1/other?x=1"_qs << QString();
    QTest::newRow("a user part") << u"me@127.0.0.1"_qs << QString();
    QTest::newRow("a bad port") << u"127.0.0.1:http"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("a whole http URL") << u"http://127.0.0.1:8080/lists/qw.plan?x=1"_qs
                                      << u"http://127.0.0.1:8080/lists/qw.plan?x=1"_qs;
    // A whole URL keeps its own path, so an empty one becomes "/" and not "/.plan". The scheme
    // comes back in lower case.
    QTest::newRow("a whole https URL")
        << u"HTTPS://lists.example"_qs << u"https://lists.example/"_qs;
    QTest::newRow("a URL with a user part") << u"https://me:pw@lists.example/"_qs << QString();
    QTest::newRow("another scheme") << u"ftp://lists.example/.plan"_qs << QString();
    QTest::newRow("a URL with no host") << u"http:///.plan"_qs << QString();
}

void TestPageConvert::pageUrl()
{
    QFETCH(QString, setting);
    QFETCH(QString, url);
    const QUrl result = PageConvert::pageUrl(setting);
    // A refused setting gives an invalid URL, turned into an empty string here so that one column
    // can describe both outcomes.
    QCOMPARE(result.isValid() ? result.toString() : QString(), url);
}

QTEST_GUILESS_MAIN(TestPageConvert)
#include "test_pageconvert.moc"
