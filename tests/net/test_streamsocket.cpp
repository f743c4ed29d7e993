// The stream socket against a plain other end on loopback: TCP and local
// connections both ways, failures, an end that goes away, writes larger
// than the system takes at once, and the cap on what waits unread.
#include "net/streamsocket.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr quint32 kLoopback = 0x7f000001u;

// The other end in plain system calls: a listener and the one connection
// it accepted, read and written without blocking the event loop.
class Peer
{
public:
    ~Peer()
    {
        for (const int fd : {m_connection, m_listener})
            if (fd >= 0)
                ::close(fd);
    }

    bool listenTcp()
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(kLoopback);
        socklen_t size = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        return ::listen(m_listener, 4) == 0;
    }

    bool listenLocal(const QString &path)
    {
        m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        memcpy(address.sun_path, name.constData(), size_t(name.size()));
        return bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
               ::listen(m_listener, 4) == 0;
    }

    quint16 port() const { return m_port; }

    bool accept()
    {
        if (!QTest::qWaitFor([this] {
                pollfd ready{m_listener, POLLIN, 0};
                return poll(&ready, 1, 0) == 1;
            }))
            return false;
        m_connection = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        return m_connection >= 0;
    }

    bool send(const QByteArray &bytes)
    {
        return ::send(m_connection, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) ==
               bytes.size();
    }

    // What arrives until size bytes are in, the event loop running.
    QByteArray receive(qsizetype size, int timeoutMs = 5000)
    {
        QByteArray got;
        (void)QTest::qWaitFor(
            [&] {
                char buffer[65536];
                ssize_t n = 0;
                while (got.size() < size && (n = recv(m_connection, buffer, sizeof buffer, 0)) > 0)
                    got.append(buffer, n);
                return got.size() >= size;
            },
            timeoutMs);
        return got;
    }

    void close()
    {
        ::close(m_connection);
        m_connection = -1;
    }

    // Closes so that the other side sees the connection reset.
    void reset()
    {
        const linger abortive{1, 0};
        setsockopt(m_connection, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        close();
    }

private:
    int m_listener = -1;
    int m_connection = -1;
    quint16 m_port = 0;
};

// A connection to a listening peer, TCP or local.
struct Connection
{
    ~Connection() { delete socket.data(); }

    QTemporaryDir dir;
    Peer peer;
    QPointer<StreamSocket> socket = new StreamSocket;

    // early: written at once, while the socket still connects.
    bool open(bool local, const QByteArray &early = {})
    {
        if (local) {
            const QString path = dir.filePath(u"peer.socket"_s);
            if (!peer.listenLocal(path))
                return false;
            socket->connectToPath(path);
        } else {
            if (!peer.listenTcp())
                return false;
            socket->connectToHost(kLoopback, peer.port());
        }
        if (!early.isEmpty() && !socket->write(early))
            return false;
        return peer.accept() && QTest::qWaitFor([this] { return socket->isConnected(); });
    }
};

bool closesOnExec(int fd)
{
    return (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0;
}

} // namespace

class TestStreamSocket : public QObject
{
    Q_OBJECT
private slots:
    void exchangesBothWays_data();
    void exchangesBothWays();
    void connectFails_data();
    void connectFails();
    void farEndGoes_data();
    void farEndGoes();
    void largeWriteLeavesInParts();
    void readBufferCapped();
    void adoptsAcceptedDescriptor();
};

void TestStreamSocket::exchangesBothWays_data()
{
    QTest::addColumn<bool>("local");
    QTest::newRow("tcp") << false;
    QTest::newRow("local") << true;
}

// What is written while still connecting leaves once connected.
void TestStreamSocket::exchangesBothWays()
{
    QFETCH(bool, local);
    Connection c;
    QSignalSpy connected(c.socket.data(), &StreamSocket::connected);
    QVERIFY(c.open(local, "early\n"));
    QCOMPARE(connected.size(), 1);
    QVERIFY(closesOnExec(c.socket->descriptor()));
    QVERIFY(c.socket->write("and late\n"));
    QCOMPARE(c.peer.receive(15), QByteArray("early\nand late\n"));
    QCOMPARE(c.socket->bytesToWrite(), 0);

    QSignalSpy readyRead(c.socket.data(), &StreamSocket::readyRead);
    QVERIFY(c.peer.send("first line\nsecond"));
    QVERIFY(readyRead.wait(2000));
    QVERIFY(c.socket->canReadLine());
    QCOMPARE(c.socket->readLine(100), QByteArray("first line\n"));
    QVERIFY(!c.socket->canReadLine());
    QCOMPARE(c.socket->readLine(3), QByteArray("sec"));
    QCOMPARE(c.socket->readAll(), QByteArray("ond"));
    QCOMPARE(c.socket->state(), StreamSocket::State::Connected);
}

void TestStreamSocket::connectFails_data()
{
    QTest::addColumn<QString>("where"); // "tcp", or a path under a fresh folder
    QTest::addColumn<StreamSocket::Error>("error");
    QTest::newRow("tcp port closed") << u"tcp"_s << StreamSocket::Error::Refused;
    QTest::newRow("no socket file") << u"none.socket"_s << StreamSocket::Error::Refused;
    QTest::newRow("not a socket") << u"file"_s << StreamSocket::Error::Refused;
    QTest::newRow("path too long") << QString(200, u'p') << StreamSocket::Error::Other;
}

// The failure comes from the event loop, never from inside the call.
void TestStreamSocket::connectFails()
{
    QFETCH(QString, where);
    QFETCH(StreamSocket::Error, error);
    QTemporaryDir dir;
    StreamSocket socket;
    QSignalSpy failed(&socket, &StreamSocket::errorOccurred);
    if (where == u"tcp"_s) {
        quint16 port = 0;
        {
            Peer gone;
            QVERIFY(gone.listenTcp());
            port = gone.port();
        }
        socket.connectToHost(kLoopback, port);
    } else {
        if (where == u"file"_s) {
            QFile file(dir.filePath(where));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        socket.connectToPath(dir.filePath(where));
    }
    QCOMPARE(failed.size(), 0);
    QVERIFY(failed.wait(2000));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<StreamSocket::Error>(), error);
    QCOMPARE(socket.state(), StreamSocket::State::Unconnected);
    QCOMPARE(socket.descriptor(), -1);
    QVERIFY(!socket.write("x"));
}

void TestStreamSocket::farEndGoes_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("deleteOnData"); // the receiver deletes the socket on readyRead
    QTest::newRow("closes mid-line") << false << false;
    QTest::newRow("closes, socket deleted in readyRead") << false << true;
    QTest::newRow("resets") << true << false;
}

// What arrived before the end stays readable; a socket deleted by its
// receiver while it reports is left alone.
void TestStreamSocket::farEndGoes()
{
    QFETCH(bool, reset);
    QFETCH(bool, deleteOnData);
    Connection c;
    QVERIFY(c.open(false));
    StreamSocket *socket = c.socket;
    QSignalSpy readyRead(socket, &StreamSocket::readyRead);
    QSignalSpy disconnected(socket, &StreamSocket::disconnected);
    QSignalSpy failed(socket, &StreamSocket::errorOccurred);
    if (deleteOnData)
        connect(socket, &StreamSocket::readyRead, this, [socket] { delete socket; });
    if (reset) {
        c.peer.reset();
        QVERIFY(failed.wait(2000));
        QCOMPARE(failed.first().first().value<StreamSocket::Error>(), StreamSocket::Error::Reset);
        QCOMPARE(socket->state(), StreamSocket::State::Unconnected);
        QVERIFY(!socket->write("x"));
        return;
    }
    QVERIFY(c.peer.send("half a li"));
    c.peer.close();
    if (deleteOnData) {
        QTRY_VERIFY(!c.socket);
        // Nothing of it may run any more.
        QTest::qWait(50);
        return;
    }
    QVERIFY(disconnected.wait(2000));
    QCOMPARE(readyRead.size(), 1);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(socket->state(), StreamSocket::State::Closed);
    QCOMPARE(socket->descriptor(), -1);
    QVERIFY(!socket->canReadLine());
    QCOMPARE(socket->readAll(), QByteArray("half a li"));
    QVERIFY(!socket->write("x"));
}

// More than the system takes at once waits in the queue and leaves as the
// other end reads, in order and whole.
void TestStreamSocket::largeWriteLeavesInParts()
{
    Connection c;
    QVERIFY(c.open(false));
    QByteArray big(qsizetype(32) * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 / 3);
    QVERIFY(c.socket->write(big));
    QTRY_VERIFY(c.socket->bytesToWrite() < big.size());
    QTest::qWait(50);
    QVERIFY2(c.socket->bytesToWrite() > 0, "the peer reads nothing yet: some must still wait");
    const QByteArray got = c.peer.receive(big.size(), 20000);
    QCOMPARE(got.size(), big.size());
    QVERIFY(got == big);
    QCOMPARE(c.socket->bytesToWrite(), 0);
}

// At the cap the socket stops reading; it reads on as the receiver takes
// bytes, and the far end's close is seen only once all before it is read.
void TestStreamSocket::readBufferCapped()
{
    Connection c;
    QVERIFY(c.open(true));
    c.socket->setReadBufferLimit(1000);
    QByteArray sent;
    for (int i = 0; i < 500; ++i)
        sent += QByteArray::number(i).rightJustified(9, '0') + '\n';
    QVERIFY(c.peer.send(sent));
    c.peer.close();
    QSignalSpy disconnected(c.socket.data(), &StreamSocket::disconnected);
    QTRY_COMPARE(c.socket->bytesAvailable(), 1000);
    QTest::qWait(50);
    QCOMPARE(c.socket->bytesAvailable(), 1000);
    QCOMPARE(disconnected.size(), 0);
    QByteArray got;
    while (got.size() < sent.size() &&
           QTest::qWaitFor([&] { return c.socket->bytesAvailable() > 0; }, 2000)) {
        QVERIFY(c.socket->bytesAvailable() <= 1000);
        got += c.socket->read(600);
    }
    QVERIFY(got == sent);
    QTRY_COMPARE(disconnected.size(), 1);
}

void TestStreamSocket::adoptsAcceptedDescriptor()
{
    int pair[2];
    QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    StreamSocket socket;
    QVERIFY(socket.adopt(pair[0]));
    QCOMPARE(socket.descriptor(), pair[0]);
    QVERIFY(socket.isConnected());
    QVERIFY(closesOnExec(pair[0]));
    QVERIFY(fcntl(pair[0], F_GETFL) & O_NONBLOCK);
    QSignalSpy readyRead(&socket, &StreamSocket::readyRead);
    QCOMPARE(::write(pair[1], "ping", 4), 4);
    QVERIFY(readyRead.wait(2000));
    QCOMPARE(socket.readAll(), QByteArray("ping"));
    QVERIFY(socket.write("pong"));
    QByteArray answer;
    QVERIFY(QTest::qWaitFor([&] {
        char buffer[8];
        const ssize_t n = recv(pair[1], buffer, sizeof buffer, MSG_DONTWAIT);
        answer.append(buffer, qMax<ssize_t>(n, 0));
        return answer.size() >= 4;
    }));
    QCOMPARE(answer, QByteArray("pong"));
    ::close(pair[1]);
    socket.close();
    QCOMPARE(fcntl(pair[0], F_GETFD), -1);

    // Not a stream socket: refused, and closed all the same.
    int pipeEnds[2];
    QCOMPARE(pipe(pipeEnds), 0);
    QVERIFY(!socket.adopt(pipeEnds[0]));
    QCOMPARE(fcntl(pipeEnds[0], F_GETFD), -1);
    QCOMPARE(socket.descriptor(), -1);
    ::close(pipeEnds[1]);
}

QTEST_GUILESS_MAIN(TestStreamSocket)
#include "test_streamsocket.moc"
