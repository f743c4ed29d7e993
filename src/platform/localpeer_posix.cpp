/*
 * Tells whether a socket's peer or a path belongs to the user running this process, from kernel
 * credentials and file status.
 */
#include "platform/localpeer.h"

#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalPeer {

namespace {
bool lstatOf(const QString &path, struct stat &st)
{
    // lstat does not follow symbolic links: a link to a folder is not a folder here, and a
    // dangling link still exists.
    return lstat(QFile::encodeName(path).constData(), &st) == 0;
}
} // namespace

bool isSameUser(qintptr socketDescriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
        || size != sizeof peer)
        return false;
    return peer.uid == getuid();
}

bool isPrivateFolder(const QString &path)
{
    struct stat st{};
    // Mode 0700 passes; 0750 fails on its group bits.
    return lstatOf(path, st) && S_ISDIR(st.st_mode) && st.st_uid == getuid()
           && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool pathExists(const QString &path)
{
    struct stat st{};
    return lstatOf(path, st);
}

bool isOwnSocket(const QString &path)
{
    struct stat st{};
    return lstatOf(path, st) && S_ISSOCK(st.st_mode) && st.st_uid == getuid();
}

} // namespace LocalPeer
