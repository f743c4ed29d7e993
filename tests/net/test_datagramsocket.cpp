// Our UDP socket against Qt's on loopback: who sent what, every datagram
// of a burst, the largest datagram, the kernel's time of arrival, and a
// peer that has gone.
#include "net/datagramsocket.h"
#include "ports.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

namespace {

constexpr quint32 kLoopback = 0x7f000001u;

// A peer of the socket under test, bound to one loopback address.
struct Peer
{
    explicit Peer(const QHostAddress &at = QHostAddress(QHostAddress::LocalHost))
    {
        socket.bind(at, 0);
    }
    void sendTo(const DatagramSocket &to, const QByteArray &data)
    {
        socket.writeDatagram(data, QHostAddress(QHostAddress::LocalHost), to.localPort());
    }
    QUdpSocket socket;
};

// Waits until the socket has something to read, then reads all of it.
QList<ReceivedDatagram> readAll(DatagramSocket &socket, int atLeast = 1)
{
    QList<ReceivedDatagram> got;
    QSignalSpy ready(&socket, &DatagramSocket::readyRead);
    for (int waits = 0; got.size() < atLeast && waits < 50; ++waits) {
        if (ready.isEmpty() && !ready.wait(100))
            continue;
        ready.clear();
        while (std::optional<ReceivedDatagram> d = socket.receive())
            got.append(*d);
    }
    return got;
}

} // namespace

class TestDatagramSocket : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sendsAndTellsTheSender_data();
    void sendsAndTellsTheSender();
    void readsEveryDatagramOfABurst();
    void readsTheLargestDatagramWhole();
    void stampsWhenTheDatagramArrived();
    void unreadDatagramsDoNotSpinTheLoop();
    void goneLeavesTheSocketWorking();
};

void TestDatagramSocket::initTestCase()
{
    // The kernel takes a moment to start stamping arrivals.
    DatagramSocket::turnOnReceiveTimes();
    QTest::qWait(50);
}

void TestDatagramSocket::sendsAndTellsTheSender_data()
{
    QTest::addColumn<QString>("peerAddress");
    QTest::newRow("127.0.0.1") << QStringLiteral("127.0.0.1");
    QTest::newRow("another loopback address") << QStringLiteral("127.3.2.1");
}

void TestDatagramSocket::sendsAndTellsTheSender()
{
    QFETCH(QString, peerAddress);
    DatagramSocket socket;
    QVERIFY(socket.isOpen());
    QVERIFY(socket.localPort() != 0);
    Peer peer{QHostAddress(peerAddress)};
    QVERIFY(peer.socket.localPort() != 0);

    QVERIFY(socket.send("\xff\xff\xff\xffstatus\n", QHostAddress(peerAddress).toIPv4Address(),
                        peer.socket.localPort()));
    QTRY_VERIFY(peer.socket.hasPendingDatagrams());
    const QNetworkDatagram asked = peer.socket.receiveDatagram();
    QCOMPARE(asked.data(), QByteArray("\xff\xff\xff\xffstatus\n"));
    QCOMPARE(asked.senderPort(), int(socket.localPort()));

    peer.socket.writeDatagram("answer", asked.senderAddress(), quint16(asked.senderPort()));
    const QList<ReceivedDatagram> got = readAll(socket);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.at(0).data, QByteArray("answer"));
    QCOMPARE(got.at(0).senderIp, QHostAddress(peerAddress).toIPv4Address());
    QCOMPARE(got.at(0).senderPort, peer.socket.localPort());
    QVERIFY(!socket.receive());
}

// A burst that came while nobody read is read whole, in order, and the
// socket says so again for what comes after.
void TestDatagramSocket::readsEveryDatagramOfABurst()
{
    DatagramSocket socket;
    QVERIFY(socket.setReceiveBufferSize(1 << 20));
    Peer peer;
    constexpr int kBurst = 400;
    for (int i = 0; i < kBurst; ++i)
        peer.sendTo(socket, QByteArray::number(i));
    QList<ReceivedDatagram> got = readAll(socket, kBurst);
    QCOMPARE(got.size(), kBurst);
    for (int i = 0; i < kBurst; ++i)
        QCOMPARE(got.at(i).data, QByteArray::number(i));

    peer.sendTo(socket, "later");
    got = readAll(socket);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.at(0).data, QByteArray("later"));
}

// The largest datagram IPv4 carries fits the bound, and the one after it
// is read as itself.
void TestDatagramSocket::readsTheLargestDatagramWhole()
{
    DatagramSocket socket;
    QVERIFY(socket.setReceiveBufferSize(1 << 20));
    Peer peer;
    const QByteArray largest(65507, 'x');
    peer.sendTo(socket, largest);
    peer.sendTo(socket, "next");
    const QList<ReceivedDatagram> got = readAll(socket, 2);
    QCOMPARE(got.size(), 2);
    QCOMPARE(got.at(0).data.size(), largest.size());
    QVERIFY(got.at(0).data == largest);
    QCOMPARE(got.at(1).data, QByteArray("next"));
    QVERIFY(largest.size() <= DatagramSocket::kMaxDatagramSize);
}

// A datagram that waited while the program was busy tells how long it
// waited; one read at once tells next to nothing.
void TestDatagramSocket::stampsWhenTheDatagramArrived()
{
    DatagramSocket socket;
    Peer peer;
    peer.sendTo(socket, "at once");
    QList<ReceivedDatagram> got = readAll(socket);
    QCOMPARE(got.size(), 1);
    QVERIFY2(got.at(0).waitedNs < 30'000'000, QByteArray::number(got.at(0).waitedNs));

    constexpr qint64 kBusyMs = 120;
    peer.sendTo(socket, "waited");
    QThread::msleep(kBusyMs); // busy: no event loop, no read
    got = readAll(socket);
    QCOMPARE(got.size(), 1);
    const qint64 waitedMs = got.at(0).waitedNs / 1'000'000;
    QVERIFY2(waitedMs >= kBusyMs - 1 && waitedMs < kBusyMs + 250, QByteArray::number(waitedMs));
}

// Datagrams nobody reads are told of once, not over and over; reading
// again is what brings the next word.
void TestDatagramSocket::unreadDatagramsDoNotSpinTheLoop()
{
    DatagramSocket socket;
    Peer peer;
    QSignalSpy ready(&socket, &DatagramSocket::readyRead);
    peer.sendTo(socket, "one");
    peer.sendTo(socket, "two");
    QVERIFY(ready.wait(2000));
    QTest::qWait(100);
    QCOMPARE(ready.size(), 1);

    QCOMPARE(socket.receive()->data, QByteArray("one"));
    QTRY_COMPARE(ready.size(), 2); // "two" still waits
    QCOMPARE(socket.receive()->data, QByteArray("two"));
    QVERIFY(!socket.receive());
    QTest::qWait(100);
    QCOMPARE(ready.size(), 2);
}

// Sending to a port where nobody listens (the peer has gone) costs
// nothing of the socket: it still sends, and reads what others send.
void TestDatagramSocket::goneLeavesTheSocketWorking()
{
    DatagramSocket socket;
    const quint16 gone = freeUdpPort();
    QSignalSpy ready(&socket, &DatagramSocket::readyRead);
    for (int i = 0; i < 5; ++i)
        QVERIFY(socket.send("anyone?", kLoopback, gone));
    QTest::qWait(100);
    QVERIFY(ready.size() <= 1);
    QVERIFY(!socket.receive());

    Peer peer;
    peer.sendTo(socket, "still here");
    const QList<ReceivedDatagram> got = readAll(socket);
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.at(0).data, QByteArray("still here"));
    QVERIFY(socket.send("again", kLoopback, peer.socket.localPort()));
    QTRY_VERIFY(peer.socket.hasPendingDatagrams());
}

QTEST_GUILESS_MAIN(TestDatagramSocket)
#include "test_datagramsocket.moc"
