/*
 * Answers questions about local sockets and the files behind them with plain system calls, and
 * sends bytes to such a socket without an event loop. The file checks share lstatOf(), which looks
 * at a link itself and not at its target. sendTo() gets its address from addressOf(), and
 * answers() is a sendTo() with nothing to send. No state is kept, so a result tells only how
 * things stood during the call.
 */
#include "net/localpeer.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalPeer {

namespace {
bool lstatOf(const QString &path, struct stat &st)
{
    return lstat(QFile::encodeName(path).constData(), &st) == 0;
}
} // namespace

bool isSameUser(qintptr socketDescriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel supplies these credentials, not the far end. A failed or short answer counts as
    // another user.
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        size != sizeof peer)
        return false;
    return peer.uid == getuid();
}

bool isPrivateFolder(const QString &path)
{
    struct stat st
    {
    };
    // Mode 0700 passes; 0750 does not, because a group bit is set.
    return lstatOf(path, st) && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool pathExists(const QString &path)
{
    struct stat st
    {
    };
    return lstatOf(path, st);
}

bool isOwnSocket(const QString &path)
{
    struct stat st
    {
    };
    return lstatOf(path, st) && S_ISSOCK(st.st_mode) && st.st_uid == getuid();
}

bool addressOf(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    // The length counts encoded bytes, not characters of the QString. On Linux sun_path holds 108
    // bytes: a name of 107 fits together with the closing zero left by the clearing above, one of
    // 108 is refused.
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

bool sendTo(const QString &path, const QByteArray &bytes, int timeoutMs)
{
    sockaddr_un address{};
    if (!addressOf(path, address))
        return false;
    // A dead reader must not end this program with SIGPIPE: MSG_NOSIGNAL.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool sent = false;
    pollfd writable{fd, POLLOUT, 0};
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 ||
        (errno == EAGAIN && poll(&writable, 1, timeoutMs) == 1);
    qsizetype done = 0;
    while (connected && done < bytes.size()) {
        const ssize_t n =
            send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        // The system may take only part of the bytes; the next round goes on from done.
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && poll(&writable, 1, timeoutMs) == 1)
            continue;
        break;
    }
    // With no bytes to send the loop never runs and 0 == 0 holds, so the result is simply whether
    // the connection was made. answers() relies on this.
    sent = connected && done == bytes.size();
    close(fd);
    return sent;
}

bool answers(const QString &path, int timeoutMs)
{
    return sendTo(path, {}, timeoutMs);
}

} // namespace LocalPeer
