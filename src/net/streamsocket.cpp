/*
 * Runs one non-blocking stream connection through a read and a write notifier. The connect calls
 * and adopt() supply the descriptor; after a connect, the first writable wake-up settles the
 * outcome in finishConnect(). From then on onReadable() fills m_readBuffer and flush() drains
 * m_writeQueue, while updateReadNotifier() switches reading on and off with the state and the
 * buffer's cap. fail(), endByFarSide() and close() all go through releaseDescriptor(); the first
 * two emit their signal last, since a receiver may reconnect or delete the socket.
 */
#include "net/streamsocket.h"

#include "net/localpeer.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// What one read from the system takes at most, and how many reads one
// wake-up makes before the event loop gets its turn again.
constexpr qsizetype kChunkBytes = qsizetype(64) * 1024;
// With chunks of 64 KiB this makes at most 1 MiB per wake-up.
constexpr int kReadsPerWakeUp = 16;

StreamSocket::Error errorOf(int systemError)
{
    switch (systemError) {
    // A local socket whose file is missing gives ENOENT, which means the same to the caller as a
    // refused connection: nobody listens there.
    case ECONNREFUSED:
    case ENOENT:
        return StreamSocket::Error::Refused;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EHOSTDOWN:
    case ETIMEDOUT:
        return StreamSocket::Error::Unreachable;
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
        return StreamSocket::Error::Reset;
    default:
        return StreamSocket::Error::Other;
    }
}
} // namespace

StreamSocket::StreamSocket(QObject *parent) : QObject(parent) {}

StreamSocket::~StreamSocket()
{
    close();
}

bool StreamSocket::open(int domain)
{
    // Drops the former connection with its unread and unsent bytes, so nothing of it mixes with
    // the new one. On failure errno is still that of socket(), and the callers pass it on.
    close();
    m_fd = socket(domain, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return m_fd >= 0;
}

void StreamSocket::connectToHost(quint32 ipv4, quint16 port)
{
    if (!open(AF_INET))
        return beginConnect(errno);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(ipv4);
    address.sin_port = htons(port);
    const int result =
        ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    beginConnect(result == 0 ? 0 : errno);
}

void StreamSocket::connectToPath(const QString &path)
{
    sockaddr_un address{};
    if (!LocalPeer::addressOf(path, address)) {
        // open() is not reached on this way out, so the former connection has to be dropped here.
        close();
        return beginConnect(ENAMETOOLONG);
    }
    if (!open(AF_UNIX))
        return beginConnect(errno);
    const int result =
        ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    beginConnect(result == 0 ? 0 : errno);
}

// The outcome of connect(): under way (or done) is settled once the socket
// turns writable; a failure at once is reported from the event loop all
// the same, so that a caller may connect its signals after the call.
void StreamSocket::beginConnect(int systemError)
{
    // Set for a failure too, so the socket counts as connecting and write() accepts bytes until
    // the failure is reported.
    m_state = State::Connecting;
    if (systemError == 0 || systemError == EINPROGRESS) {
        watch(m_fd);
        return;
    }
    // releaseDescriptor() sets this back to 0, so a close() or a new connect before the timer
    // fires cancels the report. If two connects in a row fail at once, the first timer reports the
    // second error and the second timer finds 0: one signal, not two.
    m_pendingError = systemError;
    QTimer::singleShot(0, this, [this] {
        if (const int pending = m_pendingError)
            fail(pending);
    });
}

bool StreamSocket::adopt(int descriptor)
{
    close();
    int type = 0;
    socklen_t size = sizeof type;
    const int flags = descriptor < 0 ? -1 : fcntl(descriptor, F_GETFL);
    // Only a stream socket passes. The flags read above are kept and O_NONBLOCK is added, because
    // the read and send loops stop on EAGAIN and would otherwise block the event loop.
    if (flags < 0 || getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &size) != 0 ||
        type != SOCK_STREAM || fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0 ||
        fcntl(descriptor, F_SETFD, FD_CLOEXEC) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        return false;
    }
    m_fd = descriptor;
    m_state = State::Connected;
    watch(m_fd);
    // watch() leaves this notifier on to learn the outcome of a connect. Here the connection
    // stands and nothing is queued, so it would only fire again and again.
    m_writeNotifier->setEnabled(false);
    updateReadNotifier();
    return true;
}

// The write notifier starts switched on, since a connect shows its outcome by turning the socket
// writable. The read notifier stays off until the state is Connected.
void StreamSocket::watch(int fd)
{
    m_readNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    m_readNotifier->setEnabled(false);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &StreamSocket::onReadable);
    m_writeNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &StreamSocket::onWritable);
}

void StreamSocket::setReadBufferLimit(qsizetype bytes)
{
    // A negative cap counts as none. A cap below what is already buffered discards nothing; it
    // only pauses reading.
    m_readLimit = qMax<qsizetype>(bytes, 0);
    updateReadNotifier();
}

void StreamSocket::updateReadNotifier()
{
    // With a cap of 100 and 100 bytes waiting the notifier is off; reading one byte leaves 99 and
    // switches it on again. While it is off, the system's own buffer holds what arrives.
    if (m_readNotifier)
        m_readNotifier->setEnabled(m_state == State::Connected &&
                                   (m_readLimit == 0 || m_readBuffer.size() < m_readLimit));
}

QByteArray StreamSocket::read(qsizetype maxBytes)
{
    // A negative maxBytes takes nothing, and one beyond the buffer takes all there is.
    const qsizetype n = qBound<qsizetype>(0, maxBytes, m_readBuffer.size());
    QByteArray taken = m_readBuffer.first(n);
    m_readBuffer.remove(0, n);
    updateReadNotifier();
    return taken;
}

QByteArray StreamSocket::readLine(qsizetype maxBytes)
{
    const qsizetype newline = m_readBuffer.indexOf('\n');
    // From "ab\ncd" with maxBytes 10 this takes min(2 + 1, 10) = 3 bytes, "ab\n". Without a
    // newline it returns whatever is there up to maxBytes, so canReadLine() has to be asked first
    // if only whole lines will do.
    return read(newline < 0 ? maxBytes : qMin(newline + 1, maxBytes));
}

bool StreamSocket::write(const QByteArray &bytes)
{
    if (m_state != State::Connecting && m_state != State::Connected)
        return false;
    // Nothing is sent here, so no error signal can come from inside this call. While connecting,
    // the bytes just wait, and finishConnect() switches the notifier on for them.
    m_writeQueue += bytes;
    if (m_state == State::Connected && m_writeNotifier)
        m_writeNotifier->setEnabled(bytesToWrite() > 0);
    return true;
}

void StreamSocket::close()
{
    releaseDescriptor();
    m_state = State::Unconnected;
    // Cleared here and not in releaseDescriptor(), so that what arrived stays readable after
    // fail() and endByFarSide().
    m_readBuffer.clear();
}

void StreamSocket::releaseDescriptor()
{
    m_pendingError = 0;
    for (QSocketNotifier *notifier : {m_readNotifier, m_writeNotifier}) {
        if (notifier) {
            // It may be the one whose signal runs now.
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    m_readNotifier = m_writeNotifier = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_writeQueue.clear();
    m_written = 0;
}

void StreamSocket::fail(int systemError)
{
    releaseDescriptor();
    m_state = State::Unconnected;
    emit errorOccurred(errorOf(systemError));
}

void StreamSocket::endByFarSide()
{
    releaseDescriptor();
    m_state = State::Closed;
    emit disconnected();
}

void StreamSocket::onWritable()
{
    if (m_state == State::Connecting)
        finishConnect();
    else if (m_state == State::Connected)
        flush();
}

void StreamSocket::finishConnect()
{
    int systemError = 0;
    socklen_t size = sizeof systemError;
    // Writable alone does not mean connected: a failed connect turns the socket writable too, and
    // SO_ERROR tells which it was.
    if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &systemError, &size) != 0)
        systemError = errno;
    if (systemError != 0)
        return fail(systemError);
    m_state = State::Connected;
    m_writeNotifier->setEnabled(bytesToWrite() > 0);
    updateReadNotifier();
    emit connected();
}

void StreamSocket::flush()
{
    while (bytesToWrite() > 0) {
        // MSG_NOSIGNAL turns a vanished reader into EPIPE, reported as Error::Reset, instead of a
        // SIGPIPE that would end the program.
        const ssize_t n =
            send(m_fd, m_writeQueue.constData() + m_written, size_t(bytesToWrite()), MSG_NOSIGNAL);
        if (n >= 0) {
            m_written += n;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        return fail(errno);
    }
    // Cutting sent bytes off the front moves the rest, so it waits until at least 64 KiB and half
    // the queue are sent. Of 200 KiB queued, 80 KiB sent stay in place (160 < 200), while 100 KiB
    // sent are cut off and m_written starts again at 0.
    if (bytesToWrite() == 0) {
        m_writeQueue.clear();
        m_written = 0;
    } else if (m_written >= kChunkBytes && m_written * 2 >= m_writeQueue.size()) {
        m_writeQueue.remove(0, m_written);
        m_written = 0;
    }
    // A socket with room is writable all the time, so the notifier may stay on only while bytes
    // wait.
    m_writeNotifier->setEnabled(bytesToWrite() > 0);
}

void StreamSocket::onReadable()
{
    bool arrived = false;
    bool ended = false;
    int systemError = 0;
    for (int reads = 0; reads < kReadsPerWakeUp && !ended && systemError == 0; ++reads) {
        // With a cap of 100000 bytes and an empty buffer, the first read may take 65536 and the
        // next 34464; after that there is no room and the loop stops.
        const qsizetype room =
            m_readLimit == 0 ? kChunkBytes : qMin(kChunkBytes, m_readLimit - m_readBuffer.size());
        if (room <= 0)
            break;
        const qsizetype before = m_readBuffer.size();
        // The buffer grows so that recv() can write straight into it, then shrinks to what came;
        // the -1 of a failed read counts as 0 bytes.
        m_readBuffer.resize(before + room);
        const ssize_t n = recv(m_fd, m_readBuffer.data() + before, size_t(room), 0);
        m_readBuffer.resize(before + qMax<ssize_t>(n, 0));
        if (n > 0)
            arrived = true;
        else if (n == 0)
            ended = true;
        else if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        else if (errno != EINTR)
            systemError = errno;
    }
    // Done before the signal, because a receiver of readyRead() may delete this object.
    updateReadNotifier();
    QPointer<StreamSocket> self(this);
    if (arrived)
        emit readyRead();
    // Data is announced before an end or error found in the same wake-up. If the receiver closed
    // the socket or began a new connect meanwhile, that outcome is no longer wanted and is
    // dropped.
    if (!self || m_state != State::Connected)
        return;
    if (systemError != 0)
        return fail(systemError);
    if (ended)
        endByFarSide();
}
