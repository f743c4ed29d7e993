// A real mvdsv streaming to our stand-in QTV proxy: the server lists the
// stream in its status and names who watches it, the proxy answers its
// own status and its lists over TCP; and a proxy that is not there, not
// a proxy, or silent.
#include "gamerig.h"
#include "live/statusquery.h"
#include "qtv/qtvlistquery.h"
#include "qtv/qtvviewersquery.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// What one list query ended with. An empty problem means that the list arrived, so the tests check
// it before they look into the reply.
struct ListOutcome
{
    QtvLists::Reply reply;
    QString problem;
};

// Runs one query to its end in a local event loop, so the tests can read its result like a return
// value. The lambda writes to locals by reference; the query is local as well, so no late signal
// can reach them after the return.
ListOutcome askList(const Endpoint &proxy, QtvLists::Kind kind, int timeoutMs = 3000)
{
    QtvListQuery query;
    query.setTimeoutMs(timeoutMs);
    ListOutcome outcome;
    bool done = false;
    QObject::connect(&query, &QtvListQuery::finished, [&](const auto &reply, const QString &p) {
        outcome = {reply, p};
        done = true;
    });
    // Started only after the handler is connected, so an outcome signalled from within start() is
    // not missed.
    query.start(proxy, kind);
    // Waits 2 s longer than the query's own limit, so that the query's own timeout text wins: with
    // 500 ms this gives up after 2500. The text set here shows only when no signal came at all.
    if (!QTest::qWaitFor([&done] { return done; }, timeoutMs + 2000))
        outcome.problem = u"the query never finished"_s;
    return outcome;
}

} // namespace

class TestQtvProxy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void serverListsTheStream();
    void serverNamesNoViewers();
    void proxyAnswersItsStatus();
    void proxyListsSources();
    void proxyListsDemos();
    void listProblems_data();
    void listProblems();

private:
    std::optional<ServerDetails> detailsOf(const Endpoint &server, bool askStreams = true);

    GameRig m_rig{90};
    // Set once by initTestCase, which Qt Test runs first; when it fails, the other tests do not
    // run.
    Endpoint m_server, m_proxy;
};

// The server has to start first, because its address is the proxy's --source.
void TestQtvProxy::initTestCase()
{
    const auto server = m_rig.startStreamingQuakeWorld(u"Streamed QW"_s);
    QVERIFY2(server, qPrintable(m_rig.error()));
    m_server = *server;
    const auto proxy = m_rig.startQtv({u"--name"_s, u"LocalQTV"_s, u"--source"_s,
                                       QString::fromLatin1(server->text()), u"--viewers"_s, u"2"_s,
                                       u"--demo"_s, u"final_a_vs_b.mvd:4096"_s});
    QVERIFY2(proxy, qPrintable(m_rig.error()));
    m_proxy = *proxy;
    // Without this wait the first test could ask the server before it knows of the stream.
    QVERIFY(m_rig.waitForQtvLine("registered " + server->text()));
}

// Each call uses a new store, so nothing from an earlier query can pass for an answer. A timeout
// is not reported here; callers see it as missing details.
std::optional<ServerDetails> TestQtvProxy::detailsOf(const Endpoint &server, bool askStreams)
{
    StatusStore store;
    StatusQuery query;
    query.setStore(&store);
    query.setAskStreams(askStreams);
    QSignalSpy finished(&query, &StatusQuery::finished);
    query.start({{server, Protocol::QuakeWorld}});
    finished.wait(4000);
    return store.details(server);
}

void TestQtvProxy::serverListsTheStream()
{
    const std::optional<ServerDetails> d = detailsOf(m_server);
    QVERIFY(d);
    QCOMPARE(d->rule("hostname"), QByteArray("Streamed QW"));
    QCOMPARE(d->streams.size(), 1);
    const QtvStream &s = d->streams.front();
    QCOMPARE(s.name, QByteArray("LocalQTV"));
    // proxyListsSources expects the same 3 as the id of this source.
    QCOMPARE(s.address, "3@" + m_proxy.text());
    // The proxy was started with --viewers 2, yet the stream shows none: those two appear as
    // players in the proxy's own status.
    QCOMPARE(s.viewers, 0);
    // Asked without the streams' bit, the same server lists none.
    QVERIFY(detailsOf(m_server, false)->streams.isEmpty());
}

void TestQtvProxy::serverNamesNoViewers()
{
    QtvViewersQuery query;
    QSignalSpy answered(&query, &QtvViewersQuery::answered);
    query.ask(m_server);
    QVERIFY(answered.wait(3000));
    const auto viewers = answered.front().front().value<QList<QtvStreams::Viewers>>();
    QCOMPARE(viewers.size(), 1);
    // The stream has number 1 here, not the 3 from its address.
    QCOMPARE(viewers.front().number, 1);
    QVERIFY(viewers.front().names.isEmpty());
}

void TestQtvProxy::proxyAnswersItsStatus()
{
    const std::optional<ServerStatus> status = GameRig::askStatus(m_proxy, Protocol::QuakeWorld);
    QVERIFY(status);
    QVERIFY(status->qtvProxy);
    QCOMPARE(status->name, QByteArray("LocalQTV"));
    // These are the two from --viewers.
    QCOMPARE(status->players, 2);
    QVERIFY(QtvStreams::isProxy(*detailsOf(m_proxy)));
}

void TestQtvProxy::proxyListsSources()
{
    const ListOutcome got = askList(m_proxy, QtvLists::Kind::Sources);
    QCOMPARE(got.problem, QString());
    QCOMPARE(got.reply.sources.size(), 1);
    QCOMPARE(got.reply.sources.front().id, 3);
    QCOMPARE(got.reply.sources.front().server, m_server.text());
}

void TestQtvProxy::proxyListsDemos()
{
    const ListOutcome got = askList(m_proxy, QtvLists::Kind::Demos);
    QCOMPARE(got.problem, QString());
    // The proxy was given name:size, and the size comes first in Demo. The extra parentheses keep
    // the macro from splitting its arguments at the commas in the braces.
    QCOMPARE(got.reply.demos, (QList<QtvLists::Demo>{{4096, "final_a_vs_b.mvd"}}));
}

void TestQtvProxy::listProblems_data()
{
    QTest::addColumn<QByteArray>("answer"); // what a listener of ours says; "-": nobody listens
    QTest::addColumn<QString>("problem");
    QTest::newRow("nobody there") << QByteArray("-") << u"The QTV proxy could not be reached."_s;
    QTest::newRow("not a proxy") << QByteArray("HTTP/1.0 400 Bad Request\r\n\r\n")
                                 << u"This server did not answer as a QTV proxy."_s;
    // With an empty answer the listener takes the connection and writes nothing, so only the
    // query's time limit can end it.
    QTest::newRow("silent") << QByteArray() << u"The QTV proxy did not answer in time."_s;
}

void TestQtvProxy::listProblems()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, problem);
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    // 0x7f000001 is 127.0.0.1. The port is the one the system picked, and it has to be read before
    // close(), after which serverPort() gives 0.
    const Endpoint at{0x7f000001u, listener.serverPort()};
    if (answer == "-")
        listener.close();
    // Runs inside askList's event loop, while the captured locals are still alive. The socket is a
    // child of the listener and goes with it.
    connect(&listener, &QTcpServer::newConnection, &listener, [&] {
        QTcpSocket *s = listener.nextPendingConnection();
        if (!answer.isEmpty())
            s->write(answer);
    });
    const ListOutcome got = askList(at, QtvLists::Kind::Sources, 500);
    QCOMPARE(got.problem, problem);
}

QTEST_MAIN(TestQtvProxy)
#include "test_qtvproxy.moc"
