#include "net/datagramsocket.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A stamp older than this is not believed: the wall clock was set since.
constexpr qint64 kMostWaitNs = qint64(60) * 1000 * 1000 * 1000;
// Errors that an earlier datagram's fate left on the socket (an ICMP
// "port unreachable", say) are read and passed over, at most this many in
// one call, so that a storm of them cannot hold the event loop.
constexpr int kMostErrorsPassed = 16;

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000 * 1000 * 1000 + t.tv_nsec;
}

// An error that belongs to an earlier datagram, not to this call.
bool isLeftOverError(int error)
{
    return error == ECONNREFUSED || error == EHOSTUNREACH || error == ENETUNREACH ||
           error == EHOSTDOWN || error == ENETDOWN || error == EPROTO;
}

void askForStamps(int fd)
{
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
}

int openSocket()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = 0;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&any), sizeof any) != 0) {
        ::close(fd);
        return -1;
    }
    askForStamps(fd);
    return fd;
}

// How long ago the kernel stamped a datagram, from the stamp that came
// with it; 0 without one.
qint64 waitedSince(msghdr &message)
{
    for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS ||
            c->cmsg_len < CMSG_LEN(sizeof(timespec)))
            continue;
        timespec stamp{};
        std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
        timespec now{};
        if (clock_gettime(CLOCK_REALTIME, &now) != 0)
            return 0;
        const qint64 waited = nanoseconds(now) - nanoseconds(stamp);
        return waited > 0 && waited < kMostWaitNs ? waited : 0;
    }
    return 0;
}

} // namespace

DatagramSocket::DatagramSocket(QObject *parent) : QObject(parent), m_fd(openSocket())
{
    turnOnReceiveTimes();
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DatagramSocket::onReadable);
}

DatagramSocket::~DatagramSocket()
{
    close();
}

void DatagramSocket::close()
{
    if (m_fd < 0)
        return;
    // Perhaps inside its own signal: it goes once that is over.
    m_notifier->setEnabled(false);
    m_notifier->deleteLater();
    m_notifier = nullptr;
    ::close(m_fd);
    m_fd = -1;
    m_buffer = {};
}

void DatagramSocket::turnOnReceiveTimes()
{
    // The kernel turns stamping on for the whole system a little after the
    // first socket asks; one socket kept open for the program's life keeps
    // it on, so the sockets of later queries are stamped at once.
    static const int keeper = [] {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd >= 0)
            askForStamps(fd);
        return fd;
    }();
    Q_UNUSED(keeper);
}

quint16 DatagramSocket::localPort() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (m_fd < 0 || getsockname(m_fd, reinterpret_cast<sockaddr *>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

bool DatagramSocket::setReceiveBufferSize(int bytes)
{
    return m_fd >= 0 && setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0;
}

bool DatagramSocket::send(const QByteArray &datagram, quint32 ipv4, quint16 port)
{
    if (m_fd < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(ipv4);
    to.sin_port = htons(port);
    for (int attempt = 0; attempt < kMostErrorsPassed; ++attempt) {
        const ssize_t sent = ::sendto(m_fd, datagram.constData(), size_t(datagram.size()), 0,
                                      reinterpret_cast<const sockaddr *>(&to), sizeof to);
        if (sent >= 0)
            return true;
        // A full send queue (EAGAIN, ENOBUFS) loses the datagram, as the
        // network may; only an interruption or an earlier datagram's error
        // is worth another go.
        if (errno != EINTR && !isLeftOverError(errno))
            return false;
    }
    return false;
}

std::optional<ReceivedDatagram> DatagramSocket::receive()
{
    if (m_fd < 0)
        return std::nullopt;
    // Reading is what lets the socket say again that datagrams wait.
    m_notifier->setEnabled(true);
    if (m_buffer.size() != kMaxDatagramSize)
        m_buffer.resize(kMaxDatagramSize);
    sockaddr_in from{};
    iovec data{m_buffer.data(), size_t(m_buffer.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    for (int attempt = 0; attempt < kMostErrorsPassed; ++attempt) {
        message.msg_name = &from;
        message.msg_namelen = sizeof from;
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        message.msg_flags = 0;
        const ssize_t read = ::recvmsg(m_fd, &message, 0);
        if (read >= 0) {
            // Beyond the buffer (MSG_TRUNC) the datagram was dropped.
            return ReceivedDatagram{QByteArray(m_buffer.constData(), qsizetype(read)),
                                    ntohl(from.sin_addr.s_addr), ntohs(from.sin_port),
                                    waitedSince(message)};
        }
        if (errno != EINTR && !isLeftOverError(errno))
            return std::nullopt; // EAGAIN: nothing more waits
    }
    return std::nullopt;
}

void DatagramSocket::onReadable()
{
    // Quiet until someone reads: a socket nobody reads never spins the
    // event loop.
    m_notifier->setEnabled(false);
    emit readyRead();
}
