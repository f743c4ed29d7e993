/*
 * Turns a path into a listening Unix-domain socket and hands over each connection it lets in as a
 * StreamSocket. listen() clears the path, bindAndListen() makes the descriptor and records the
 * device and inode of the socket file, and a read notifier then drives onReadable() from the event
 * loop. close() undoes this, and the recorded device and inode tell it whether the file at the
 * path is still the one made here.
 */
#include "net/locallistener.h"

#include "net/localpeer.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Connections one wake-up accepts before the event loop gets its turn.
constexpr int kAcceptsPerWakeUp = 32;
} // namespace

LocalListener::LocalListener(QObject *parent) : QObject(parent) {}

LocalListener::~LocalListener()
{
    close();
}

bool LocalListener::listen(const QString &path)
{
    // This also removes the listener's own socket file, so that listening again at the same path
    // does not find itself answering below.
    close();
    sockaddr_un address{};
    if (!LocalPeer::addressOf(path, address))
        return false;
    // bind() fails where a file already exists, so a stale socket has to be gone before
    // bindAndListen() runs.
    if (LocalPeer::pathExists(path)) {
        if (LocalPeer::answers(path, kProbeMs))
            return false;
        // Nobody answers: a socket of an earlier run, if it is ours.
        if (!LocalPeer::isOwnSocket(path) || unlink(address.sun_path) != 0)
            return false;
    }
    if (!bindAndListen(address))
        return false;
    m_path = path;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalListener::onReadable);
    return true;
}

// The file is made private before the socket listens: until then every
// connection is refused, so nobody else ever gets in.
bool LocalListener::bindAndListen(const sockaddr_un &address)
{
    const char *name = address.sun_path;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    struct stat st
    {
    };
    // lstat() needs the file that bind() made. From here on a failure has to remove that file as
    // well as close the descriptor.
    if (chmod(name, S_IRUSR | S_IWUSR) != 0 || lstat(name, &st) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        unlink(name);
        ::close(fd);
        return false;
    }
    // Set only after every step has worked, so a failed start leaves isListening() false.
    m_fd = fd;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    return true;
}

void LocalListener::close()
{
    if (m_notifier) {
        // A receiver of newConnection() may call close() while this notifier's signal is still
        // running, hence deleteLater(). It is switched off first because the descriptor closes
        // right away.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    // Another run may have put its own socket there meanwhile.
    const QByteArray name = QFile::encodeName(m_path);
    struct stat st
    {
    };
    if (lstat(name.constData(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode)
        unlink(name.constData());
    m_path.clear();
}

void LocalListener::onReadable()
{
    // A receiver of newConnection() may delete the listener, which is checked before the loop
    // looks at m_fd again. If it only closes the listener, m_fd is -1 and the loop ends.
    QPointer<LocalListener> self(this);
    for (int accepted = 0; accepted < kAcceptsPerWakeUp && m_fd >= 0; ++accepted) {
        const int fd = accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // One interrupted call or one connection that is already gone says nothing about the
            // next in line. An empty queue (EAGAIN) returns below.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!LocalPeer::isSameUser(fd)) {
            ::close(fd);
            continue;
        }
        auto *socket = new StreamSocket(this);
        // adopt() has closed the descriptor when it fails, so only the object is left to delete.
        if (!socket->adopt(fd)) {
            delete socket;
            continue;
        }
        emit newConnection(socket);
        if (!self)
            return;
    }
}
