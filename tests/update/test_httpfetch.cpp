// The page fetch on its own: the fetcher process it runs, and what becomes
// of a transfer when that process is missing, broken, killed or cut off.
#include "listservers.h"
#include "serverlist/servertable.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kFetcher = QStringLiteral(DRAVIMOR_PAGE_FETCHER);

// The fetchers this process started that are still there, ended but not
// yet reaped included.
QList<pid_t> fetchersLeft()
{
    QList<pid_t> pids;
    QDirIterator proc(u"/proc"_s, QDir::Dirs | QDir::NoDotAndDotDot);
    while (proc.hasNext()) {
        QFile stat(proc.next() + u"/stat"_s);
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> after = line.mid(close + 2).split(' ');
        if (close > 0 && after.size() > 1 && after[1].toInt() == ::getpid() &&
            line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1) == "dravimor-fetch")
            pids.append(pid_t(line.left(line.indexOf(' ')).toInt()));
    }
    return pids;
}

qint64 sizeOf(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

class TestHttpFetch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void onlyA2xxBodyReachesTheFile_data();
    void onlyA2xxBodyReachesTheFile();
    void aBrokenFetcherIsAFailedFetch_data();
    void aBrokenFetcherIsAFailedFetch();
    void aFetcherPlantedOnPathOrInTheFolderNeverRuns();
    void aFetcherKilledMidTransferFails();
    void abortEndsTheFetcher();
    void aMissingFetcherIsAFailedUpdate();

private:
    // Starts a fetch of the page of the server at port into m_page.
    void start(quint16 port)
    {
        m_http->start(QUrl(u"http://127.0.0.1:%1/.plan"_s.arg(port)), m_page);
    }
    // Starts a fetch that trickles in for good, and waits until its first
    // bytes are in the file.
    void startEndlessFetch();

    std::unique_ptr<ListServer> m_listd;
    std::unique_ptr<OddServer> m_odd;
    std::optional<HttpFetch> m_http;
    std::optional<QTemporaryDir> m_dir;
    QString m_page;
};

void TestHttpFetch::init()
{
    m_dir.emplace();
    m_page = m_dir->filePath(u"servers.tmp"_s);
    m_http.emplace();
    m_http->setFetcherPath(kFetcher);
}

void TestHttpFetch::cleanup()
{
    m_http.reset();
    m_odd.reset();
    m_listd.reset();
    QTRY_VERIFY(fetchersLeft().isEmpty());
}

void TestHttpFetch::startEndlessFetch()
{
    m_odd = std::make_unique<OddServer>(OddServer::Trickle);
    start(m_odd->port());
    QTRY_VERIFY_WITH_TIMEOUT(sizeOf(m_page) > 0, 10000);
    QVERIFY(m_http->isRunning());
    QCOMPARE(fetchersLeft().size(), 1);
}

void TestHttpFetch::onlyA2xxBodyReachesTheFile_data()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<HttpFetch::State>("state");
    QTest::addColumn<int>("status");
    QTest::newRow("404 with a page as its body") << false << HttpFetch::State::HttpError << 404;
    QTest::newRow("200") << true << HttpFetch::State::Done << 200;
}

void TestHttpFetch::onlyA2xxBodyReachesTheFile()
{
    QFETCH(bool, found);
    QFETCH(HttpFetch::State, state);
    QFETCH(int, status);
    const QByteArray page = fixture(u"pages/three.plan"_s);
    if (found) {
        m_listd = std::make_unique<ListServer>();
        m_listd->servePage(page);
        start(m_listd->port());
    } else {
        m_odd = std::make_unique<OddServer>(OddServer::NotFound);
        start(m_odd->port());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_http->isRunning(), 10000);
    QCOMPARE(m_http->state(), state);
    QCOMPARE(m_http->httpStatus(), status);
    QCOMPARE(QFile::exists(m_page), found);
    if (found) {
        QFile file(m_page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), page);
    }
}

// Whatever stands where the fetcher should be, a transfer ends, failed and
// at once, and writes nothing.
void TestHttpFetch::aBrokenFetcherIsAFailedFetch_data()
{
    QTest::addColumn<QString>("fetcher");
    QTest::newRow("missing") << u"/nonexistent/dravimor-fetch"_s;
    QTest::newRow("not a program") << QStringLiteral(DRAVIMOR_TEST_DATA "/pages/three.plan");
    QTest::newRow("says nothing") << u"/bin/true"_s;
    QTest::newRow("says something else") << u"/bin/echo"_s;
    QTest::newRow("crashes") << u"/bin/false"_s;
}

void TestHttpFetch::aBrokenFetcherIsAFailedFetch()
{
    QFETCH(QString, fetcher);
    m_listd = std::make_unique<ListServer>();
    m_listd->servePage(fixture(u"pages/three.plan"_s));
    m_http->setFetcherPath(fetcher);
    QSignalSpy timeouts(&*m_http, &HttpFetch::timedOut);

    start(m_listd->port());

    QTRY_VERIFY_WITH_TIMEOUT(!m_http->isRunning(), 5000);
    QCOMPARE(m_http->state(), HttpFetch::State::Failed);
    QVERIFY(m_http->hasFailed());
    QVERIFY(!QFile::exists(m_page));
    QCOMPARE(timeouts.size(), 0);
}

// Only the fetcher beside the program runs: one of that name on PATH or in
// the working folder is never started, even when none is beside it (as
// beside this test).
void TestHttpFetch::aFetcherPlantedOnPathOrInTheFolderNeverRuns()
{
    const QString planted = m_dir->filePath(u"dravimor-fetch"_s);
    const QString marker = m_dir->filePath(u"ran"_s);
    {
        QFile script(planted);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch '" + QFile::encodeName(marker) + "'\necho 'done 200'\n");
    }
    QVERIFY(QFile::setPermissions(planted, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(!QFile::exists(HttpFetch::fetcherBesideProgram()));
    const QString cwd = QDir::currentPath();
    const QByteArray path = qgetenv("PATH");
    QDir::setCurrent(m_dir->path());
    qputenv("PATH", QFile::encodeName(m_dir->path()) + ':' + path);
    m_listd = std::make_unique<ListServer>();

    for (const QString &fetcher : {QString(), u"dravimor-fetch"_s, u"./dravimor-fetch"_s}) {
        m_http->setFetcherPath(fetcher);
        start(m_listd->port());
        QTRY_VERIFY_WITH_TIMEOUT(!m_http->isRunning(), 5000);
        QCOMPARE(m_http->state(), HttpFetch::State::Failed);
    }

    qputenv("PATH", path);
    QDir::setCurrent(cwd);
    QVERIFY(!QFile::exists(marker));
}

void TestHttpFetch::aFetcherKilledMidTransferFails()
{
    startEndlessFetch();
    ::kill(fetchersLeft().constFirst(), SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(!m_http->isRunning(), 5000);
    QCOMPARE(m_http->state(), HttpFetch::State::Failed);
    QTRY_VERIFY(fetchersLeft().isEmpty());
}

void TestHttpFetch::abortEndsTheFetcher()
{
    startEndlessFetch();
    m_http->abort();
    QCOMPARE(m_http->state(), HttpFetch::State::Failed);
    // Ended and reaped, with no transfer left to write into the file.
    QTRY_VERIFY_WITH_TIMEOUT(fetchersLeft().isEmpty(), 5000);
    const qint64 size = sizeOf(m_page);
    QTest::qWait(200);
    QCOMPARE(sizeOf(m_page), size);

    // A new transfer after it starts a fetcher of its own.
    startEndlessFetch();
}

// The update says what it says of any fetch that brings no page, at once:
// it does not wait out its polls for a fetcher that never ran.
void TestHttpFetch::aMissingFetcherIsAFailedUpdate()
{
    WindowFixture f;
    prepareUpdate(f, freeTcpPort());
    ServerTable table;
    AppSettings settings;
    settings.load(f.test.settings);
    Platform platform = f.test.platform();
    platform.pageFetcher = u"/nonexistent/dravimor-fetch"_s;
    ListUpdater updater(platform, f.dir.path(), table, settings);
    QSignalSpy problems(&updater, &ListUpdater::problem);

    QVERIFY(updater.update());

    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems[0][0].toString(), u"There was a problem getting the server list.\r"
                                        u"You may have to restart Dravimor to try again."_s);
    QVERIFY2(f.test.pump.sleeps <= 5, qPrintable(QString::number(f.test.pump.sleeps)));
    QCOMPARE(f.dir.read(u"slist.txt"_s), kOldList);
    QCOMPARE(table.count(), 1);
}

QTEST_MAIN(TestHttpFetch)
#include "test_httpfetch.moc"
