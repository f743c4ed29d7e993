// The QTV part of the "Server details" window: a real mvdsv streaming to
// our stand-in proxy (its stream watched from the window), the proxy
// itself (its sources and demos), and a server of the test's own that
// names its viewers and lists hostile streams.
#include "details/serverdetailswindow.h"
#include "gamerig.h"
#include "status/qtvstreams.h"

#include <QGroupBox>
#include <QLabel>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::Literals::StringLiterals;

namespace {

// A game server of the test: it answers "status 55" with its own stream
// lines and "qtvusers" with the names given.
class StreamingServer : public QObject
{
public:
    // Binds to a free loopback port and answers from the event loop. The lambda copies both texts,
    // so they outlive the constructor's arguments.
    StreamingServer(const QByteArray &streamLines, const QByteArray &viewers)
    {
        m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, [this, streamLines, viewers] {
            // All waiting datagrams are read, since readyRead is not emitted again for those left
            // in the socket.
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = m_socket.receiveDatagram();
                // Whatever does not contain "qtvusers" gets the status reply: a rules line, then
                // the stream lines, then a closing zero byte.
                const QByteArray reply =
                    d.data().contains("qtvusers")
                        ? QByteArray("\xff\xff\xff\xffn" + viewers)
                        : QByteArray("\xff\xff\xff\xffn\\hostname\\Own\\map\\dm2\n" + streamLines +
                                     '\0');
                m_socket.writeDatagram(reply, d.senderAddress(), d.senderPort());
            }
        });
    }
    // The port is the one the system chose at bind, so this has to be asked of the running object.
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(m_socket.localPort()); }

private:
    QUdpSocket m_socket;
};

} // namespace

class TestQtvDetails : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void watchAStreamOfTheServer();
    void viewersNamedWhileOpen();
    void hostileStreamsOfferNoWatch();
    void proxySourcesAndDemos();
    void noStreamsNoPanel();

private:
    template <typename T> T *find(const QString &name) const
    {
        return m_window->findChild<T *>(name);
    }
    // The Watch and Play buttons act on the table's current row, so making a cell current stands
    // for the user's selection.
    void select(QTableWidget *table, int row) { table->setCurrentCell(row, 0); }

    // Declared before the window, so the server and the proxy outlast it.
    GameRig m_rig{90};
    Endpoint m_server, m_proxy;
    std::unique_ptr<ServerDetailsWindow> m_window;
};

void TestQtvDetails::initTestCase()
{
    // The server comes first because the proxy is given its address as a source.
    const auto server = m_rig.startStreamingQuakeWorld(u"Streamed QW"_s);
    QVERIFY2(server, qPrintable(m_rig.error()));
    m_server = *server;
    // Two demos, one with a space in its name, and two viewers; proxySourcesAndDemos counts on
    // these numbers.
    const auto proxy = m_rig.startQtv({u"--source"_s, QString::fromLatin1(server->text()),
                                       u"--demo"_s, u"final_a_vs_b.mvd:4096"_s, u"--demo"_s,
                                       u"match one.mvd:10"_s, u"--viewers"_s, u"2"_s});
    QVERIFY2(proxy, qPrintable(m_rig.error()));
    m_proxy = *proxy;
    // The server can list the stream only once the proxy has registered with it; a window that
    // asked sooner could find none.
    QVERIFY(m_rig.waitForQtvLine("registered " + server->text()));
}

void TestQtvDetails::init()
{
    // A new window for each test, so streams, demos and selections of the previous one cannot be
    // mistaken for new ones.
    m_window = std::make_unique<ServerDetailsWindow>();
    m_window->setTryTimeoutMs(300);
}

void TestQtvDetails::watchAStreamOfTheServer()
{
    QSignalSpy watch(m_window.get(), &ServerDetailsWindow::watchRequested);
    m_window->follow(m_server.text(), Protocol::QuakeWorld, false, std::nullopt, "");
    m_window->show();
    QTRY_COMPARE(find<QLabel>(u"qtvStreamLabel0"_s)->text(), u"LocalQTV \u2014 0 watching"_s);
    QVERIFY(find<QGroupBox>(u"qtvBox"_s)->isVisible());
    // The label for a second stream exists but stays hidden, as the server has just one.
    QVERIFY(find<QLabel>(u"qtvStreamLabel1"_s)->isHidden());
    auto *button = find<QPushButton>(u"qtvWatchButton0"_s);
    QVERIFY(button->isVisible());
    QCOMPARE(button->accessibleName(), u"Watch LocalQTV on QTV"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(watch.size(), 1);
    // The request is the stream's number, an @ and the address of the proxy, not that of the game
    // server.
    QCOMPARE(watch.front().front().toString(), QString::fromLatin1("3@" + m_proxy.text()));
    // A game server is no proxy: nothing of a proxy's lists shows.
    QVERIFY(find<QTableWidget>(u"qtvSourcesTable"_s)->isHidden());
}

void TestQtvDetails::viewersNamedWhileOpen()
{
    // The byte 0xe2 is "b" (0x62) with the high bit set, so the second viewer reads as "bob". The
    // line for stream 9 belongs to no stream of this server, and its name must not appear.
    StreamingServer own("qtv 2 \"Final\" \"7@127.0.0.1:28000\" 2\n",
                        "qtvusers 2 \"anna\" \"\xe2ob\"\nqtvusers 9 \"elsewhere\"\n");
    m_window->follow(own.address(), Protocol::QuakeWorld, false, std::nullopt, "");
    m_window->show();
    // The count comes from the status reply; the names need a request of their own.
    QTRY_COMPARE(find<QLabel>(u"qtvStreamLabel0"_s)->text(), u"Final \u2014 2 watching"_s);
    // Each refresh asks who watches.
    m_window->refreshNow();
    QTRY_COMPARE(find<QLabel>(u"qtvViewersLabel0"_s)->text(), u"anna, bob"_s);
}

void TestQtvDetails::hostileStreamsOfferNoWatch()
{
    // Row by row: no address at all, a semicolon that would end the console command and start
    // another, an address without a port, and one good stream to show that Watch is still offered.
    QByteArray lines = "qtv 1 \"<b>bold</b>\" \"\" 0\n"
                       "qtv 2 \"semicolon\" \"3@127.0.0.1:28000;quit\" 1\n"
                       "qtv 3 \"no port\" \"3@127.0.0.1\" 1\n"
                       "qtv 4 \"fine\" \"4@127.0.0.1:28000\" 1\n";
    // Numbers 5 to 49 add 45 streams to the four above, 49 in all, to go past the limit checked at
    // the end.
    for (int i = 5; i < 50; ++i)
        lines += "qtv " + QByteArray::number(i) + " \"more\" \"1@127.0.0.1:1\" 0\n";
    StreamingServer own(lines, "qtvusers 1\n");
    m_window->follow(own.address(), Protocol::QuakeWorld, false, std::nullopt, "");
    m_window->show();
    // Waits for the fourth row, so the three bad ones before it have been filled in too.
    QTRY_COMPARE(find<QLabel>(u"qtvStreamLabel3"_s)->text(), u"fine \u2014 1 watching"_s);
    auto *named = find<QLabel>(u"qtvStreamLabel0"_s);
    // As plain text the tags in the name are shown as characters and not applied.
    QCOMPARE(named->textFormat(), Qt::PlainText);
    QCOMPARE(named->text(), u"<b>bold</b> \u2014 0 watching"_s);
    for (int row = 0; row < 3; ++row)
        QVERIFY2(find<QPushButton>(u"qtvWatchButton%1"_s.arg(row))->isHidden(),
                 qPrintable(QString::number(row)));
    QVERIFY(find<QPushButton>(u"qtvWatchButton3"_s)->isVisible());
    // At most a few streams of one server are shown.
    QVERIFY(!find<QLabel>(u"qtvStreamLabel%1"_s.arg(DetailsLimits::kMaxStreams)));
}

void TestQtvDetails::proxySourcesAndDemos()
{
    QSignalSpy watch(m_window.get(), &ServerDetailsWindow::watchRequested);
    m_window->follow(m_proxy.text(), Protocol::QuakeWorld, false, std::nullopt, "");
    m_window->show();
    auto *sources = find<QTableWidget>(u"qtvSourcesTable"_s);
    // One row for the single --source given to the proxy.
    QTRY_COMPARE(sources->rowCount(), 1);
    QVERIFY(sources->isVisible());
    // The same stream number that watchAStreamOfTheServer sees from the game server's side.
    QCOMPARE(sources->item(0, 0)->text(), u"3"_s);
    QCOMPARE(sources->item(0, 1)->text(), QString::fromLatin1(m_server.text()));
    QCOMPARE(find<QLabel>(u"modeLabel"_s)->text(), u"QTV proxy"_s);
    // The proxy's viewers are its players; it has no spectators.
    QTRY_COMPARE(find<QTableWidget>(u"scoreboardTable"_s)->rowCount(), 2);
    QVERIFY(find<QPushButton>(u"detailsObserveButton"_s)->isHidden());
    auto *watchSource = find<QPushButton>(u"qtvWatchSourceButton"_s);
    // With no source selected there is nothing to watch.
    QVERIFY(!watchSource->isEnabled());
    select(sources, 0);
    QTest::mouseClick(watchSource, Qt::LeftButton);
    // takeFirst also empties the spy, so the next request read from it is the demo's.
    QCOMPARE(watch.takeFirst().front().toString(), QString::fromLatin1("3@" + m_proxy.text()));

    auto *demos = find<QTableWidget>(u"qtvDemosTable"_s);
    // Demos are listed only when asked for; the click fetches them, which is why the row count is
    // waited for.
    QVERIFY(demos->isHidden());
    QTest::mouseClick(find<QPushButton>(u"qtvShowDemosButton"_s), Qt::LeftButton);
    QTRY_COMPARE(demos->rowCount(), 2);
    QVERIFY(demos->isVisible());
    auto *play = find<QPushButton>(u"qtvPlayDemoButton"_s);
    select(demos, 0);
    QCOMPARE(demos->item(0, 0)->text(), u"final_a_vs_b.mvd"_s);
    QTest::mouseClick(play, Qt::LeftButton);
    // A demo is asked for as "file:", its name, an @ and the proxy's address, where a live stream
    // has its number.
    QCOMPARE(watch.takeFirst().front().toString(),
             QString::fromLatin1("file:final_a_vs_b.mvd@" + m_proxy.text()));
    // A demo whose name a console line cannot carry is listed, not played.
    select(demos, 1);
    // This one is "match one.mvd": the space would split the name in two on the console.
    QVERIFY(!play->isEnabled());
}

void TestQtvDetails::noStreamsNoPanel()
{
    StreamingServer own({}, "qtvusers 1\n");
    m_window->follow(own.address(), Protocol::QuakeWorld, false, std::nullopt, "");
    m_window->show();
    // The map name proves that the status reply has been handled; before that, a hidden panel
    // would prove nothing.
    QTRY_COMPARE(find<QLabel>(u"mapLabel"_s)->text(), u"dm2"_s);
    QVERIFY(find<QGroupBox>(u"qtvBox"_s)->isHidden());
}

QTEST_MAIN(TestQtvDetails)
#include "test_qtvdetails.moc"
