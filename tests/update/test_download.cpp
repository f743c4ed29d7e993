// The update through real HTTP on this machine: our list server, or odd
// servers in this process, feeding the page into the window.
#include "listservers.h"
#include "serverlist/listfile.h"
#include "serverlist/servertable.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the list frame shows after the server count when the page gave no heading to put there, so
// "1: " plus this text is one server and no heading.
const QString kDesign = u"Quake Servers: <Last update unknown>"_s;
// Compared whole, "\r" included, both with the message box's text and with the argument of
// ListUpdater::problem.
const QString kProblem =
    u"There was a problem getting the server list.\rYou may have to restart Dravimor to try again."_s;

} // namespace

// One list server process serves the whole run, while each case and data row gets a fresh window.
// The served page therefore outlives a case, and a test that depends on it calls servePage before
// it updates.
class TestDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listServerAnswers_data();
    void listServerAnswers();
    void fetchesThePage_data();
    void fetchesThePage();
    void failedFetchKeepsTheOldList_data();
    void failedFetchKeepsTheOldList();
    void otherWaysToThePage_data();
    void otherWaysToThePage();
    void pageOverTls();
    void cutsALongListWithAMessage();
    void pingAllAfterUpdateWhenTicked();
    void failureComesAsASignal();

private:
    // This member hides the free functions of the same name inside the class, so a host given as
    // text has to be set with ::setListHost.
    void setListHost(quint16 port) { ::setListHost(*f, port); }
    // The click returns when the update is over, with its waits run inside it, which is why the
    // tests check results on the very next line.
    void update() { f->button(u"updateButton"_s)->click(); }
    // Finds the fetcher among the window's children, so it tells nothing about a ListUpdater that
    // a test makes for itself.
    HttpFetch *http() const { return f->window->findChild<HttpFetch *>(); }
    QString frameTitle() const { return f->control<QGroupBox>(u"listFrame"_s)->title(); }
    // A failed check in here returns from this helper and not from the test that called it, so
    // callers put it last.
    void checkControlsRestored();

    std::unique_ptr<ListServer> m_listd;
    std::optional<WindowFixture> f;
};

void TestDownload::initTestCase()
{
    // The constructor blocks until the server has printed its port, so port() is valid for the
    // first init().
    m_listd = std::make_unique<ListServer>();
}

void TestDownload::cleanupTestCase()
{
    m_listd.reset();
}

void TestDownload::init()
{
    f.emplace();
    prepareUpdate(*f, m_listd->port());
    // Starts away from the first tab, so that checkControlsRestored can tell that the update
    // itself switched from 2 to 0.
    f->control<TabControl>(u"tabs"_s)->setCurrentIndex(2);
}

void TestDownload::cleanup()
{
    f.reset();
}

void TestDownload::checkControlsRestored()
{
    QCOMPARE(f->button(u"updateButton"_s)->text(), u"Servers"_s);
    QCOMPARE(f->control<TabControl>(u"tabs"_s)->currentIndex(), 0);
    for (const QString &name : {u"updateButton"_s, u"pingAllButton"_s, u"sortButton"_s})
        QVERIFY2(f->button(name)->isEnabled(), qPrintable(name));
    QVERIFY(f->control<QGroupBox>(u"listFrame"_s)->isEnabled());
    QCOMPARE(f->window->cursor().shape(), Qt::ArrowCursor);
    // The work files must be gone after a failed update as well as after a good one.
    QVERIFY(!f->dir.exists(u"servers.tmp"_s));
    QVERIFY(!f->dir.exists(u"servers2.tmp"_s));
    // Matters most where the wait ran out on a server that was still sending: the transfer must
    // have been ended, not left running.
    QVERIFY(!http()->isRunning());
}

void TestDownload::listServerAnswers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("the page") << QByteArray("GET /.plan HTTP/1.1\r\nHost: x\r\n\r\n")
                              << QByteArray("HTTP/1.0 200 OK\r\n");
    QTest::newRow("another path") << QByteArray("GET /plan HTTP/1.1\r\n\r\n")
                                  << QByteArray("HTTP/1.0 404 Not Found\r\n");
    // The path has to match to its end: "/.plan?x" is another path to this server, not the page
    // with a query.
    QTest::newRow("the page with a query")
        << QByteArray("GET /.plan?x HTTP/1.0\r\n\r\n") << QByteArray("HTTP/1.0 404 Not Found\r\n");
    QTest::newRow("another method")
        << QByteArray("POST /.plan HTTP/1.0\r\n\r\n") << QByteArray("HTTP/1.0 404 Not Found\r\n");
}

void TestDownload::listServerAnswers()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    const QByteArray page = fixture(u"pages/three.plan"_s);
    m_listd->servePage(page);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_listd->port());
    QVERIFY(socket.waitForConnected());
    socket.write(request);
    QByteArray reply;
    // Ends when the server closes the connection, or after 5 seconds without new data. The read
    // after the loop takes what is still buffered by then.
    while (socket.waitForReadyRead(5000))
        reply += socket.readAll();
    reply += socket.readAll();

    QVERIFY2(reply.startsWith(answer), reply.left(40).constData());
    // True for the first row alone. The page must follow the blank line byte for byte, with
    // nothing after it.
    if (answer.contains("200"))
        QVERIFY(reply.endsWith(QByteArray("\r\n\r\n" + page)));
}

void TestDownload::fetchesThePage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("caption");

    const QByteArray three = fixture(u"pages/three.plan"_s);
    const QString heading = u"3: Last updated            Sun Dec 13 19:00:00 2026"_s;
    QTest::newRow("LF") << three << kThreeList << heading;
    QByteArray crlf = three;
    // replace() changes crlf in place and leaves three as it was. The expected list is the same as
    // for LF, so the page's line ends must not leak into the fields.
    QTest::newRow("CR LF") << crlf.replace("\n", "\r\n") << kThreeList << heading;
    // The + 1 keeps the newline that ends the last server line and drops the blank line and the
    // footer, so the page stops right after its third server.
    QTest::newRow("last server line ends the page")
        << three.left(three.indexOf("\n\n3 servers") + 1) << kThreeList << heading;
    QTest::newRow("heading with a comma")
        << fixture(u"pages/heading-comma.plan"_s) << kThreeList.left(kThreeList.indexOf('\n') + 1)
        << u"1: Last updated            Mon Dec 14 08:30:00 2026"_s;
    // Here the heading is not taken over: the caption falls back to the design text behind the
    // count.
    QTest::newRow("heading with a colon")
        << fixture(u"pages/heading-colon.plan"_s) << kThreeList.left(kThreeList.indexOf('\n') + 1)
        << u"1: "_s + kDesign;
    // A "&" in the caption is shown, not taken as a shortcut marker.
    QTest::newRow("heading with an ampersand")
        << "Last updated            Sun & Mon\n" + three.mid(three.indexOf("----------"))
        << kThreeList << u"3: Last updated            Sun && Mon"_s;
    // A comma separates fields in slist.txt, so one inside a name must not get there: the expected
    // line still has six fields, with spaces in the names.
    QTest::newRow("comma in a name")
        << fixture(u"pages/comma-in-name.plan"_s)
        << QByteArray("127.0.0.4,Localhost  CA,Frag  Inc.,dm4,5,8\r\n") << u"1: "_s + kDesign;
}

void TestDownload::fetchesThePage()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, list);
    QFETCH(QString, caption);
    m_listd->servePage(page);

    update();

    QCOMPARE(f->test.dialogs.shown.size(), 0);
    QCOMPARE(f->dir.read(u"slist.txt"_s), list);
    // Every line of the list ends in one "\n", so counting them gives the number of servers: 3 for
    // kThreeList.
    QCOMPARE(f->serverCount(), int(list.count('\n')));
    QCOMPARE(frameTitle(), caption);
    QCOMPARE(f->window->statusText(), u"Getting latest server list from Stomped...."_s);
    checkControlsRestored();
}

// A fetch that ends without the page ends the wait at once with the
// message; a server that is slow or silent gets the whole wait.
void TestDownload::failedFetchKeepsTheOldList_data()
{
    // Of the other negative values, -2 is a port where nobody listens and -3 a list host that
    // already carries a path.
    QTest::addColumn<int>("server");      // an OddServer mode, or -1 for our list server
    QTest::addColumn<QByteArray>("page"); // what our list server serves
    QTest::addColumn<QStringList>("messages");
    // The state of the transfer, not of the update: a page that arrives whole but cannot be used
    // still leaves Done here, along with the problem message.
    QTest::addColumn<HttpFetch::State>("fetch");
    QTest::addColumn<bool>("wholeWait");

    using S = HttpFetch::State;
    const QStringList problem{kProblem};
    // The body is a page that would load if the status were ignored, so this row fails should the
    // fetcher stop looking at the status.
    QTest::newRow("404 with a page as its body")
        << int(OddServer::NotFound) << QByteArray() << problem << S::HttpError << false;
    QTest::newRow("no dashes line")
        << -1 << fixture(u"pages/no-dashes.plan"_s) << problem << S::Done << false;
    QTest::newRow("empty page") << -1 << QByteArray() << problem << S::Done << false;
    QTest::newRow("oversize") << int(OddServer::Oversize) << QByteArray() << problem << S::TooLarge
                              << false;
    QTest::newRow("redirect loop")
        << int(OddServer::RedirectLoop) << QByteArray() << problem << S::Failed << false;
    QTest::newRow("closed before its Content-Length")
        << int(OddServer::CutShort) << QByteArray() << problem << S::Failed << false;
    // Two boxes, in this order: the timeout first, then the general message.
    QTest::newRow("silent server") << int(OddServer::Silent) << QByteArray()
                                   << QStringList{u"timed out"_s, kProblem} << S::TimedOut << true;
    // Cut off when the polls run out.
    QTest::newRow("one byte at a time, never done")
        << int(OddServer::Trickle) << QByteArray() << problem << S::Failed << true;
    QTest::newRow("connection refused") << -2 << QByteArray() << problem << S::Failed << false;
    QTest::newRow("list host with a path") << -3 << QByteArray() << problem << S::Failed << false;
}

void TestDownload::failedFetchKeepsTheOldList()
{
    QFETCH(int, server);
    QFETCH(QByteArray, page);
    QFETCH(QStringList, messages);
    QFETCH(HttpFetch::State, fetch);
    QFETCH(bool, wholeWait);

    // Also clears what an earlier row served, since the rows share the list server.
    m_listd->servePage(page);
    std::unique_ptr<OddServer> odd;
    // Silent is mode 0, so zero must count as an odd server here.
    if (server >= 0) {
        odd = std::make_unique<OddServer>(OddServer::Mode(server), m_listd->port());
        setListHost(odd->port());
    } else if (server == -2) {
        setListHost(freeTcpPort());
    } else if (server == -3) {
        ::setListHost(*f, u"127.0.0.1:1/.plan?"_s);
    }
    // Short enough for the silent server to time out within the polls.
    if (server == OddServer::Silent)
        http()->setTimeouts(300, 300);

    update();

    QStringList shown;
    for (const RecordingDialogs::Shown &box : f->test.dialogs.shown) {
        QCOMPARE(box.title, u"Dravimor"_s);
        shown << box.text;
    }
    QCOMPARE(shown, messages);
    QCOMPARE(http()->state(), fetch);
    QCOMPARE(f->dir.read(u"slist.txt"_s), kOldList);
    // kOldList has one line, which gives the one server and the "1: " in the caption below.
    QCOMPARE(f->serverCount(), 1);
    QCOMPARE(frameTitle(), u"1: "_s + kDesign);
    // The whole wait is 70 polls; one that ended without a page takes a
    // few (the transfer needs some real time), however busy the machine.
    if (wholeWait)
        QCOMPARE(f->test.pump.sleeps, 70);
    else
        QVERIFY2(f->test.pump.sleeps <= 35, qPrintable(QString::number(f->test.pump.sleeps)));
    checkControlsRestored();
}

// Redirects to this server, to another one and from http to https are
// followed; a chunked body is read whole; a whole URL may name the page.
void TestDownload::otherWaysToThePage_data()
{
    QTest::addColumn<int>("server"); // an OddServer mode; -1: the URL of our list server
    QTest::newRow("a relative redirect on the same server") << int(OddServer::MovedHere);
    QTest::newRow("a redirect to another server") << int(OddServer::MovedAway);
    QTest::newRow("a redirect to https") << int(OddServer::MovedToTls);
    QTest::newRow("a chunked body") << int(OddServer::Chunked);
    QTest::newRow("the list host as a whole URL") << -1;
}

void TestDownload::otherWaysToThePage()
{
    QFETCH(int, server);
    // Needed by the rows that end up at the list server: the redirect to another server and the
    // whole URL. The odd servers and tls answer with the same fixture themselves.
    m_listd->servePage(fixture(u"pages/three.plan"_s));
    // Made for every row though one redirects to it. Its constructor sets up the trust in its
    // certificate, which has to be in place before the update starts.
    TlsServer tls;
    std::unique_ptr<OddServer> odd;
    if (server >= 0) {
        // MovedHere and Chunked ignore this port.
        const quint16 elsewhere = server == OddServer::MovedToTls ? tls.port() : m_listd->port();
        odd = std::make_unique<OddServer>(OddServer::Mode(server), elsewhere);
        setListHost(odd->port());
    } else {
        ::setListHost(*f, u"http://127.0.0.1:%1/.plan"_s.arg(m_listd->port()));
    }

    update();

    QCOMPARE(f->test.dialogs.shown.size(), 0);
    QCOMPARE(http()->state(), HttpFetch::State::Done);
    QCOMPARE(f->dir.read(u"slist.txt"_s), kThreeList);
    checkControlsRestored();
}

// The page over TLS, with a certificate the test trusts; a redirect from
// there back to plain http is refused.
void TestDownload::pageOverTls()
{
    TlsServer tls;
    ::setListHost(*f, u"https://127.0.0.1:%1/.plan"_s.arg(tls.port()));
    update();
    QCOMPARE(f->test.dialogs.shown.size(), 0);
    QCOMPARE(f->dir.read(u"slist.txt"_s), kThreeList);

    // The page is really there on the plain port, so if the redirect were followed the update
    // would succeed and the checks below would notice.
    m_listd->servePage(fixture(u"pages/three.plan"_s));
    // Has a certificate of its own, and from here on SSL_CERT_FILE names that one instead of the
    // first server's.
    TlsServer backToHttp(m_listd->port());
    ::setListHost(*f, u"https://127.0.0.1:%1/.plan"_s.arg(backToHttp.port()));
    // The first update replaced the list with kThreeList. Without putting the old one back, the
    // last comparison could not show that the file was left alone.
    f->dir.write(u"slist.txt"_s, kOldList);
    update();
    // Counts both updates; the first showed none, so this box belongs to the refused redirect.
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QCOMPARE(http()->state(), HttpFetch::State::Failed);
    QCOMPARE(f->dir.read(u"slist.txt"_s), kOldList);
    checkControlsRestored();
}

void TestDownload::cutsALongListWithAMessage()
{
    // No heading, just the dashes line and then the servers. The padding keeps the columns in
    // place however many digits i has: "Server 7" and "Server 12" both fill 18 characters.
    QByteArray page = "----------\n";
    for (int i = 0; i < kMaxServers + 5; ++i)
        page += QByteArray("127.0.0.1").leftJustified(15) + "Here              Server " +
                QByteArray::number(i).leftJustified(11) + "dm4      1/16\n";
    m_listd->servePage(page);

    update();

    QCOMPARE(f->test.dialogs.shown.size(), 0);
    QCOMPARE(f->dir.read(u"slist.txt"_s).count('\n'), kMaxServers);
    QCOMPARE(f->serverCount(), kMaxServers);
    // Five servers over the limit are reported in the status line, not in a box.
    QCOMPARE(f->window->statusText(), ListFile::leftOutMessage(5));
}

void TestDownload::pingAllAfterUpdateWhenTicked()
{
    m_listd->servePage(fixture(u"pages/three.plan"_s));
    update();
    // Also shows that the fetch is not among the recorded processes, so the count further down is
    // made of probes alone.
    QVERIFY(f->test.processes.started.isEmpty());

    // Ping All comes after the reload: every server of the new list is
    // probed (here no script answers, so each takes its three attempts).
    f->checkBox(u"pingAllAfterUpdateCheck"_s)->setChecked(true);
    // Sorting could move the records, and record 0 would then no longer have to be the first one
    // probed.
    f->checkBox(u"sortAfterPingAllCheck"_s)->setChecked(false);
    update();
    QCOMPARE(f->test.processes.started.size(), 3 * 3);
    QCOMPARE(f->test.processes.started.first().args.value(1),
             QString::fromLatin1(f->record(0).address));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f->label(u"listFrame/pingTime"_s, i)->text(), u"Error"_s);
    QVERIFY(f->button(u"updateButton"_s)->isEnabled());
    QVERIFY(f->control<QProgressBar>(u"pingAllProgress"_s)->isHidden());
}

// The updater shows no message box itself: its failure comes as a signal,
// which the window turns into the box.
void TestDownload::failureComesAsASignal()
{
    // Has to come before settings.load below, which reads the host from the store that this writes
    // to.
    setListHost(freeTcpPort());
    ServerTable table;
    AppSettings settings;
    settings.load(f->test.settings);
    ListUpdater updater(f->test.platform(), f->dir.path(), table, settings);
    // Connected before update(), because the signal comes while that call runs.
    QSignalSpy problems(&updater, &ListUpdater::problem);

    // True means here that the update ran, not that it got a list: this one fails.
    QVERIFY(updater.update());

    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems[0][0].toString(), kProblem);
    QVERIFY(f->test.dialogs.shown.isEmpty());
}

// Creates the QApplication that the windows need. The include after it brings in the moc code for
// the class, which is declared in this .cpp.
QTEST_MAIN(TestDownload)
#include "test_download.moc"
