#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// A stream connection on the event loop: TCP to an IPv4 address, a local
// socket at a path, or a connection a listener accepted. Everything is
// non-blocking: what arrives waits in a buffer until read, what is
// written waits in a queue until the system takes it. Signals come from
// the event loop, never from inside a call to this object.
class StreamSocket : public QObject
{
    Q_OBJECT
public:
    // Closed: the far end ended the connection.
    enum class State
    {
        Unconnected,
        Connecting,
        Connected,
        Closed
    };
    enum class Error
    {
        Refused,     // nobody listens there
        Unreachable, // no route to it, or it never answered
        Reset,       // the far end dropped the connection
        Other,
    };
    Q_ENUM(Error)

    explicit StreamSocket(QObject *parent = nullptr);
    ~StreamSocket() override;

    // Starts connecting; connected() or errorOccurred() follows. A
    // connection under way or open is dropped first.
    void connectToHost(quint32 ipv4, quint16 port); // host byte order
    void connectToPath(const QString &path);
    // Takes over a connected descriptor (an accepted connection), which
    // this socket then closes. False, with the descriptor closed, when it
    // is not a usable one.
    bool adopt(int descriptor);

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::Connected; }
    // The system's descriptor while there is one, -1 otherwise.
    int descriptor() const { return m_fd; }

    // The most that waits unread; at the cap the socket reads nothing more
    // from the system until some is read here. 0 (the default): no cap.
    void setReadBufferLimit(qsizetype bytes);
    qsizetype bytesAvailable() const { return m_readBuffer.size(); }
    bool canReadLine() const { return m_readBuffer.contains('\n'); }
    QByteArray read(qsizetype maxBytes);
    QByteArray readAll() { return read(m_readBuffer.size()); }
    // Up to and with the first newline, at most maxBytes.
    QByteArray readLine(qsizetype maxBytes);

    // Queues bytes; they leave once connected. False when the socket is
    // neither connecting nor connected.
    bool write(const QByteArray &bytes);
    qsizetype bytesToWrite() const { return m_writeQueue.size() - m_written; }

    // Drops the connection at once, unread and unsent bytes with it; no
    // signal follows. After disconnected() or errorOccurred() the socket
    // is closed already, but what arrived before stays readable.
    void close();

signals:
    void connected();
    void readyRead();
    // The far end closed the connection.
    void disconnected();
    // The connection could not be made, or broke.
    void errorOccurred(StreamSocket::Error error);

private:
    bool open(int domain);
    void beginConnect(int result);
    void watch(int fd);
    void onReadable();
    void onWritable();
    void finishConnect();
    void flush();
    void fail(int systemError);
    void endByFarSide();
    void releaseDescriptor();
    void updateReadNotifier();

    int m_fd = -1;
    State m_state = State::Unconnected;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_readBuffer;
    QByteArray m_writeQueue;
    qsizetype m_written = 0; // of m_writeQueue, already sent
    qsizetype m_readLimit = 0;
    int m_pendingError = 0; // a connect that failed at once, reported from the loop
};
