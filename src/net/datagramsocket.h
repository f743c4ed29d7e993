#pragma once

#include <QByteArray>
#include <QObject>
#include <optional>

class QSocketNotifier;

// A datagram as it was read, with who sent it and how long it had waited.
struct ReceivedDatagram
{
    QByteArray data;
    quint32 senderIp = 0; // IPv4, host byte order
    quint16 senderPort = 0;
    // How long before it was read the datagram reached the socket, as the
    // kernel stamped it on arrival; 0 when it came unstamped (or the clock
    // has jumped since).
    qint64 waitedNs = 0;
};

// An IPv4 UDP socket on the event loop: non-blocking, bound to a port of
// the system's choosing on all IPv4 addresses, not inherited by child
// processes. readyRead() says that datagrams wait; receive() reads them,
// one a call, until none is left.
//
// A round trip is timed from the kernel's stamp of when its answer
// arrived, not from when the event loop got round to reading it: an answer
// that waited while the window was busy still reads as the round trip it
// was.
class DatagramSocket : public QObject
{
    Q_OBJECT
public:
    // The most of one datagram that is read; anything beyond is dropped.
    // It holds the largest datagram IPv4 carries.
    static constexpr int kMaxDatagramSize = 64 * 1024;

    explicit DatagramSocket(QObject *parent = nullptr);
    ~DatagramSocket() override;

    // Whether the socket could be made and bound.
    bool isOpen() const { return m_fd >= 0; }
    quint16 localPort() const;
    // Lets the port go at once; nothing is sent or read after.
    void close();

    // How much the kernel may hold of datagrams not read yet.
    bool setReceiveBufferSize(int bytes);

    // Sends one datagram; false when it could not go (it is then lost, as
    // any datagram may be).
    bool send(const QByteArray &datagram, quint32 ipv4, quint16 port);

    // The next datagram waiting; nothing when none is left.
    std::optional<ReceivedDatagram> receive();

    // The kernel needs a moment to start stamping datagrams when nothing
    // of this program asked it before: until then datagrams come
    // unstamped. Queries ask for it when they are made, well before they
    // send; every socket keeps it on from then on.
    static void turnOnReceiveTimes();

signals:
    void readyRead();

private:
    void onReadable();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_buffer; // room for one datagram, made on the first read
};
