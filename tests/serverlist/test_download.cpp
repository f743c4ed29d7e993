// The update through real HTTP on this machine: our list server, or odd
// servers in this process, feeding the page into the window.
#include "platform/httpfetch.h"
#include "serverlist/listfile.h"
#include "testplatform.h"
#include "ui/quake.h"
#include "widgets/tabcontrol.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Title of Frame1 while no update date is known. Rows whose page yields no date, and all failed
// fetches, expect it behind the count, as in "1: Quake Servers: <Last update unknown>".
const QString kDesign = u"Quake Servers: <Last update unknown>"_s;
// Compared with the dialog text character by character, including the lone \r between the two
// sentences.
const QString kProblem =
    u"There was a problem getting the server list.\rYou may have to restart Dravimor to try again."_s;
// One record, which init() writes as slist.txt. A failed update must leave these bytes unchanged,
// and the count of 1 expected there comes from this single line.
const QByteArray kOldList = "127.0.0.99,Old Town,Old List,e1m1,1,8\r\n";

// Servers that misbehave in one way each.
class OddServer : public QObject
{
public:
    // The values travel through a data table as plain ints. They start at 0, which leaves the
    // negative numbers free for setups that need no OddServer.
    enum Mode
    {
        Silent,
        NotFound,
        RedirectLoop,
        Oversize,
        Trickle
    };

    // Binds to a port the system picks, which port() then reports. A failed listen ends the
    // process, so a constructed object has a usable port.
    explicit OddServer(Mode mode) : m_mode(mode)
    {
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("cannot listen");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied. Each
            // socket is the context of its own lambda, so the handler goes away with the socket.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void answer(QTcpSocket *socket)
    {
        // Silent reads the request and returns with the connection still open, so the client can
        // end only by its own timeout.
        if (!socket->readAll().contains("\r\n\r\n") || m_mode == Silent)
            return;
        const QByteArray page = fixture(u"pages/three.plan"_s);
        switch (m_mode) {
        // The body is a complete, valid page. An update that looked at the body and ignored the
        // status would wrongly replace the list.
        case NotFound:
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: " +
                          QByteArray::number(page.size()) + "\r\n\r\n" + page);
            break;
        // The target is answered with the same redirect again, so following it leads nowhere until
        // the client gives up.
        case RedirectLoop:
            socket->write("HTTP/1.1 302 Found\r\nLocation: /.plan\r\nContent-Length: 0\r\n\r\n");
            break;
        case Oversize: {
            // Repeats the page from its first server line until the body is at least one byte over
            // the cap. The length header is truthful, so size is the one thing wrong with the
            // answer.
            QByteArray body = page;
            while (body.size() <= HttpFetch::kDefaultSizeCap)
                body += page.mid(page.indexOf("127.0.0.1"));
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\n\r\n" + body);
            break;
        }
        case Trickle: {
            // At one byte every 20 ms the promised 100000 bytes would take 2000 seconds. Data
            // keeps coming, yet the transfer cannot finish within a test.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
            // Child of the socket, so the ticking ends when the socket is deleted.
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write("-"); });
            timer->start(20);
            break;
        }
        case Silent:
            break;
        }
    }

    Mode m_mode;
    QTcpServer m_server;
};

// A port on which nothing listens.
quint16 closedPort()
{
    // The system hands out a free port, and the destructor closes it again on return. The caller
    // gets a number that was just valid but now refuses connections.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

// Runs one list server process for the whole class and builds a new window, platform and app
// directory for each test. A test picks its server through the listhost setting, clicks the update
// button and compares the file, table and controls afterwards.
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
    void cutsALongListWithAMessage();
    void pingAllAfterUpdateWhenTicked();
    void anUpdateDoesNotNest();
    void timerFiresWhenTheCountIsReached_data();
    void timerFiresWhenTheCountIsReached();

private:
    void setListHost(quint16 port, const QString &host = u"127.0.0.1"_s);
    void servePage(const QByteArray &page);
    void checkControlsRestored();

    // Shared by all tests and not reset by init(), so page.plan keeps its last content until
    // servePage() replaces it.
    QTemporaryDir m_serverDir;
    QProcess m_listd;
    quint16 m_listdPort = 0;
    TestPlatform *m_test = nullptr;
    TempAppDir *m_dir = nullptr;
    Quake *m_window = nullptr;
};

void TestDownload::initTestCase()
{
    // Creates page.plan, still empty, so that the path handed to the server names an existing
    // file.
    servePage(QByteArray());
    // Port 0 lets the system choose. The server prints the real port on its first output line,
    // which is also the sign that it is ready for connections.
    m_listd.start(QStringLiteral(DRAVIMOR_BINARY_DIR "/tools/listd/dravimor-listd"),
                  {m_serverDir.filePath(u"page.plan"_s), u"0"_s});
    QVERIFY(m_listd.waitForStarted());
    QVERIFY(m_listd.waitForReadyRead());
    const QByteArray line = m_listd.readLine().trimmed();
    QVERIFY2(line.startsWith("listening on 127.0.0.1:"), line.constData());
    m_listdPort = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
}

void TestDownload::cleanupTestCase()
{
    // Waiting after the kill makes sure the process is gone before m_listd and the served
    // directory are destroyed.
    m_listd.kill();
    m_listd.waitForFinished();
}

void TestDownload::init()
{
    m_test = new TestPlatform;
    // The pump's sleeps are short but real, so the HTTP transfer gets time.
    m_test->pump.realTimeDivisor = 10;
    m_dir = new TempAppDir;
    // The file is in place, but the new window has not loaded it. The first load in a test comes
    // from the update itself.
    m_dir->write(u"slist.txt"_s, kOldList);
    m_window = new Quake(m_test->platform(), m_dir->path());
    // Minutes pass only when a test calls Timer1_Timer() itself.
    m_window->Timer1->stop();
    // Starts away from tab 0, so that checkControlsRestored() can tell that the update switched to
    // it.
    m_window->maintab->setCurrentIndex(2);
    setListHost(m_listdPort);
}

void TestDownload::cleanup()
{
    // The window was built on the platform and the directory's path, so it goes first.
    delete m_window;
    delete m_dir;
    delete m_test;
}

void TestDownload::setListHost(quint16 port, const QString &host)
{
    // Called when the window already exists, so the tests rely on the setting being read at the
    // time of the update.
    m_test->settings.write(u"Network"_s, u"listhost"_s, host + u':' + QString::number(port));
}

void TestDownload::servePage(const QByteArray &page)
{
    // Truncating keeps no tail of a longer earlier page, and the file is closed on return, before
    // a request can come. The server is not restarted, so a new page counts on it reading the file
    // again.
    QFile f(m_serverDir.filePath(u"page.plan"_s));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(page), page.size());
}

// Holds after success and failure alike, so both kinds of test end with it. A failed check here
// leaves this helper only; the calling test is still marked as failed.
void TestDownload::checkControlsRestored()
{
    QCOMPARE(m_window->serverget->text(), u"Servers"_s);
    QCOMPARE(m_window->maintab->currentIndex(), 0);
    QVERIFY(m_window->serverget->isEnabled());
    QVERIFY(m_window->pingall->isEnabled());
    QVERIFY(m_window->sort_button->isEnabled());
    QVERIFY(m_window->Frame1->isEnabled());
    QVERIFY(!m_dir->exists(u"servers.tmp"_s));
    QVERIFY(!m_dir->exists(u"servers2.tmp"_s));
    QVERIFY(!m_window->HTTP1->isRunning());
}

void TestDownload::listServerAnswers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("the page") << QByteArray("GET /.plan HTTP/1.1\r\nHost: x\r\n\r\n")
                              << QByteArray("HTTP/1.0 200 OK\r\n");
    QTest::newRow("another path") << QByteArray("GET /plan HTTP/1.1\r\n\r\n")
                                  << QByteArray("HTTP/1.0 404 Not Found\r\n");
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
    servePage(page);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_listdPort);
    QVERIFY(socket.waitForConnected());
    socket.write(request);
    QByteArray reply;
    // Collects until the server closes the connection, which makes the wait return false. A server
    // that kept it open would end the loop after 5 quiet seconds.
    while (socket.waitForReadyRead(5000))
        reply += socket.readAll();
    reply += socket.readAll();

    QVERIFY2(reply.startsWith(answer), reply.left(40).constData());
    // The page must follow the blank line directly and end the reply, so neither missing nor added
    // bytes pass.
    if (answer.contains("200"))
        QVERIFY(reply.endsWith(QByteArray("\r\n\r\n" + page)));
}

void TestDownload::fetchesThePage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("caption");

    const QByteArray three = fixture(u"pages/three.plan"_s);
    const QByteArray threeList = "127.0.0.1,Loopback Lane,Slipgate Central,e1m2,3,24\r\n"
                                 "127.0.0.2,Test Rack 1,Shub's Pit,dm3,12,16\r\n"
                                 "127.0.0.3:26001,Here,Nail Nation,start,0,8\r\n";
    const QString heading = u"3: Last updated            Sun Dec 13 19:00:00 2026"_s;
    QTest::newRow("LF") << three << threeList << heading;
    QByteArray crlf = three;
    QTest::newRow("CR LF") << crlf.replace("\n", "\r\n") << threeList << heading;
    // The index points at the first of the two line ends, so adding 1 keeps the last server's own
    // line end and drops all that follows.
    QTest::newRow("last server line ends the page")
        << three.left(three.indexOf("\n\n3 servers") + 1) << threeList << heading;
    QTest::newRow("heading with a comma")
        << fixture(u"pages/heading-comma.plan"_s) << threeList.left(threeList.indexOf('\n') + 1)
        << u"1: Last updated            Mon Dec 14 08:30:00 2026"_s;
    // The list is still taken from this page, but its heading gives no date, so the title falls
    // back to the design text.
    QTest::newRow("heading with a colon")
        << fixture(u"pages/heading-colon.plan"_s) << threeList.left(threeList.indexOf('\n') + 1)
        << u"1: "_s + kDesign;
    // The expected fields hold two blanks and no comma, because a comma inside a name would split
    // the line into more than six fields.
    QTest::newRow("comma in a name")
        << fixture(u"pages/comma-in-name.plan"_s)
        << QByteArray("127.0.0.4,Localhost  CA,Frag  Inc.,dm4,5,8\r\n") << u"1: "_s + kDesign;
}

void TestDownload::fetchesThePage()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, list);
    QFETCH(QString, caption);
    servePage(page);

    // Returns after the whole update, since the pump runs the waiting inside the click. The
    // results can be checked at once.
    m_window->serverget_Click();

    QCOMPARE(m_test->dialogs.shown.size(), 0);
    QCOMPARE(m_dir->read(u"slist.txt"_s), list);
    QCOMPARE(int(m_window->ServerCount()), int(list.count('\n')));
    QCOMPARE(m_window->Frame1->title(), caption);
    QCOMPARE(m_window->statusText(), u"Getting latest server list from Stomped...."_s);
    checkControlsRestored();
}

void TestDownload::failedFetchKeepsTheOldList_data()
{
    QTest::addColumn<int>("server"); // an OddServer mode, or -1 for our list server
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("messages");

    // The state in which HTTP1 must end. It tells apart cases that show the user the same message.
    QTest::addColumn<HttpFetch::State>("fetch");

    using S = HttpFetch::State;
    const QStringList problem{kProblem};
    QTest::newRow("404 with a page as its body")
        << int(OddServer::NotFound) << QByteArray() << problem << S::HttpError;
    // The transfer itself succeeds, hence Done. It is the content that gets refused, and the old
    // list stays.
    QTest::newRow("no dashes line")
        << -1 << fixture(u"pages/no-dashes.plan"_s) << problem << S::Done;
    QTest::newRow("empty page") << -1 << QByteArray() << problem << S::Done;
    QTest::newRow("oversize") << int(OddServer::Oversize) << QByteArray() << problem << S::TooLarge;
    QTest::newRow("redirect loop")
        << int(OddServer::RedirectLoop) << QByteArray() << problem << S::Failed;
    QTest::newRow("silent server") << int(OddServer::Silent) << QByteArray()
                                   << QStringList{u"timed out"_s, kProblem} << S::TimedOut;
    // Cut off when the polls run out.
    QTest::newRow("one byte at a time, never done")
        << int(OddServer::Trickle) << QByteArray() << problem << S::Failed;
    // -2 selects a port that refuses connections, and -3 a host setting that already contains a
    // path.
    QTest::newRow("connection refused") << -2 << QByteArray() << problem << S::Failed;
    QTest::newRow("list host with a path") << -3 << QByteArray() << problem << S::Failed;
}

void TestDownload::failedFetchKeepsTheOldList()
{
    QFETCH(int, server);
    QFETCH(QByteArray, page);
    QFETCH(QStringList, messages);
    QFETCH(HttpFetch::State, fetch);

    std::unique_ptr<OddServer> odd;
    if (server >= 0) {
        // Owned by the test function, so the server stays up through the click below.
        odd = std::make_unique<OddServer>(OddServer::Mode(server));
        setListHost(odd->port());
    } else if (server == -1) {
        servePage(page);
    } else if (server == -2) {
        setListHost(closedPort());
    } else {
        // Written directly, because setListHost() would put a port behind the path.
        m_test->settings.write(u"Network"_s, u"listhost"_s, u"127.0.0.1:1/.plan?"_s);
    }
    // Short enough for the silent server to time out within the polls.
    if (server == OddServer::Silent)
        m_window->HTTP1->setTimeouts(300, 300);

    m_window->serverget_Click();

    QStringList shown;
    for (const RecordingDialogs::Shown &box : m_test->dialogs.shown) {
        QCOMPARE(box.title, u"Dravimor"_s);
        shown << box.text;
    }
    QCOMPARE(shown, messages);
    QCOMPARE(m_window->HTTP1->state(), fetch);
    QCOMPARE(m_dir->read(u"slist.txt"_s), kOldList);
    // Nothing was loaded before the click, so a count of 1 shows that a failed update still loads
    // the old file into the table.
    QCOMPARE(m_window->ServerCount(), qint16(1));
    QCOMPARE(m_window->Frame1->title(), u"1: "_s + kDesign);
    if (server == -2)
        QCOMPARE(m_test->pump.sleeps, 70);
    checkControlsRestored();
}

void TestDownload::cutsALongListWithAMessage()
{
    // Without a dashes line the page would be refused. Below it the columns are padded: 15
    // characters for the address, 7 + 11 for the name, so a growing number does not shift the map
    // column.
    QByteArray page = "----------\n";
    for (int i = 0; i < kMaxServers + 5; ++i)
        page += QByteArray("127.0.0.1").leftJustified(15) + "Here              Server " +
                QByteArray::number(i).leftJustified(11) + "dm4      1/16\n";
    servePage(page);

    m_window->serverget_Click();

    // Cutting is no failure: the kept servers are saved and loaded, and the 5 left out are
    // reported in the status text instead of a dialog.
    QCOMPARE(m_test->dialogs.shown.size(), 0);
    QCOMPARE(m_dir->read(u"slist.txt"_s).count('\n'), kMaxServers);
    QCOMPARE(int(m_window->ServerCount()), kMaxServers);
    QCOMPARE(m_window->statusText(), ListFile::leftOutMessage(5));
}

void TestDownload::pingAllAfterUpdateWhenTicked()
{
    servePage(fixture(u"pages/three.plan"_s));
    m_window->serverget_Click();
    QVERIFY(m_test->processes.started.isEmpty());

    // Ping All comes after the reload: every server of the new list is
    // probed (here no script answers, so each takes its three attempts).
    m_window->pingallafterupdate->setChecked(true);
    // Keeps the table in file order, so row 0 is the server probed first.
    m_window->sortquest->setChecked(false);
    m_window->serverget_Click();
    QCOMPARE(m_test->processes.started.size(), 3 * 3);
    QCOMPARE(m_test->processes.started.first().args.value(1),
             QString::fromLatin1(m_window->table.at(0)->address));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_window->table.at(i)->pingtext, QByteArray("Error"));
    QVERIFY(m_window->serverget->isEnabled());
    QVERIFY(m_window->pingprogress->isHidden());
}

// A timer tick or a click while an update waits does not start another.
void TestDownload::anUpdateDoesNotNest()
{
    setListHost(closedPort());
    m_window->updatequest->setChecked(true);
    m_window->updatetime->setText(u"1"_s);
    int ticks = 0;
    // With the interval at 1, each of these ticks would be due to start an update. The counter
    // rises before the call, so even a nested yield cannot cause more than three ticks. One dialog
    // and 70 sleeps prove that a single update ran.
    m_test->pump.onYield = [&] {
        if (ticks++ < 3)
            m_window->Timer1_Timer();
    };
    m_test->pump.realTimeDivisor = 0;

    m_window->serverget_Click();

    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QCOMPARE(m_test->pump.sleeps, 70);
}

// Each row plays its steps in order and lists the ticks at which an update must start. Ticks are
// numbered through the whole row, including those the timer ignores.
void TestDownload::timerFiresWhenTheCountIsReached_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("firedAt"); // ticks, counted from 1

    auto ticks = [](int n) { return QStringList(n, u"tick"_s); };
    QTest::newRow("every 10 minutes")
        << u"10"_s << QStringList{u"check"_s} + ticks(25) << QList<int>{10, 20};
    // Unticking pauses the count without clearing it: ticks 1 to 6 count, 7 to 11 do not, and 12
    // to 15 bring it from 6 to 10.
    QTest::newRow("unticked after minute 6")
        << u"10"_s
        << QStringList{u"check"_s} + ticks(6) + QStringList{u"uncheck"_s} + ticks(5) +
               QStringList{u"check"_s} + ticks(5)
        << QList<int>{15};
    // Tick 7 raises the count to 7, already past the new limit of 4, and fires. An equality test
    // would miss it. The count restarts, so the next one is 7 + 4 = 11.
    QTest::newRow("lowered below the count")
        << u"10"_s << QStringList{u"check"_s} + ticks(6) + QStringList{u"set 4"_s} + ticks(5)
        << QList<int>{7, 11};
    // Tick 1 counts, ticks 2 to 6 fall into Ping All, and ticks 7 and 8 bring the count to 3.
    QTest::newRow("during Ping All nothing is counted")
        << u"3"_s
        << QStringList{u"check"_s, u"tick"_s, u"pingall"_s} + ticks(5) +
               QStringList{u"pingall done"_s} + ticks(2)
        << QList<int>{8};
    // Unusable intervals switch the timer off; none may be read as "fire at every tick".
    for (const QString &off : {u"0"_s, u"-5"_s, u"ten"_s, QString(), u"99999"_s})
        QTest::newRow(qPrintable(u"switched off by \""_s + off + u'"'))
            << off << QStringList{u"check"_s} + ticks(12) << QList<int>{};
    QTest::newRow("box unticked") << u"1"_s << ticks(3) << QList<int>{};
}

void TestDownload::timerFiresWhenTheCountIsReached()
{
    QFETCH(QString, minutes);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, firedAt);
    // Each update fails at once against a closed port; its message marks it.
    setListHost(closedPort());
    m_test->pump.realTimeDivisor = 0;
    m_window->updatetime->setText(minutes);

    QList<int> fired;
    int tick = 0;
    for (const QString &step : steps) {
        if (step == u"tick") {
            ++tick;
            // The failed update shows its message before Timer1_Timer() returns, so a longer
            // dialog list means that this very tick fired.
            const qsizetype before = m_test->dialogs.shown.size();
            m_window->Timer1_Timer();
            if (m_test->dialogs.shown.size() > before)
                fired << tick;
        } else if (step == u"check" || step == u"uncheck") {
            m_window->updatequest->setChecked(step == u"check");
        } else if (step.startsWith(u"set ")) {
            m_window->updatetime->setText(step.mid(4));
        } else {
            // No real Ping All runs; showing its progress bar is enough to make the timer take one
            // as running. "pingall done" hides the bar again.
            m_window->pingprogress->setVisible(step == u"pingall");
        }
    }
    QCOMPARE(fired, firedAt);
}

QTEST_MAIN(TestDownload)
#include "test_download.moc"
