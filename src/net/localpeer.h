#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <sys/un.h>

// The system calls behind LocalListener and the one-instance channel: who
// is at the other end of a local socket, and what is at a path.
namespace LocalPeer {

// Whether the process at the other end of the connected local socket runs
// as this user.
bool isSameUser(qintptr socketDescriptor);

// Whether path is a folder of this user that nobody else may enter.
bool isPrivateFolder(const QString &path);

// Whether anything, a dangling link included, is at path.
bool pathExists(const QString &path);

// Whether path is a socket of this user (not a link to one).
bool isOwnSocket(const QString &path);

// The address of the local socket at path; false when the path is empty
// or too long for one.
bool addressOf(const QString &path, sockaddr_un &address);

// Whether anybody listens at the local socket at path: connects, and
// leaves at once. Gives up after timeoutMs.
bool answers(const QString &path, int timeoutMs);

// Connects to the local socket at path and writes bytes; true when all
// went out. Needs no event loop (nor an application object), and gives
// up after timeoutMs.
bool sendTo(const QString &path, const QByteArray &bytes, int timeoutMs);

} // namespace LocalPeer
