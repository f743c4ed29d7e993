#pragma once

#include "net/streamsocket.h"

#include <QObject>
#include <QString>
#include <sys/types.h>

struct sockaddr_un;

class QSocketNotifier;

// A local (Unix-domain) socket at a path that only this user may use: the
// socket file has mode 0600 before anybody can connect, and a connection
// from another user is closed unread. Each accepted connection is handed
// over as a StreamSocket.
class LocalListener : public QObject
{
    Q_OBJECT
public:
    explicit LocalListener(QObject *parent = nullptr);
    ~LocalListener() override;

    // Listens at path. A socket file of this user that nobody answers at
    // any more (left by a run that ended without cleaning up) is
    // replaced; false when somebody answers at path, when anything else is
    // there, or when the system refuses.
    bool listen(const QString &path);
    bool isListening() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // Stops listening and removes the socket file, if it is still ours.
    void close();

    // How long listen() waits for an answer at a path already taken.
    static constexpr int kProbeMs = 500;

signals:
    // A connection of this user. The socket is the listener's child until
    // the receiver takes it; the receiver deletes it when done.
    void newConnection(StreamSocket *socket);

private:
    bool bindAndListen(const sockaddr_un &address);
    void onReadable();

    int m_fd = -1;
    QString m_path;
    dev_t m_device = 0; // which file is ours, to remove only that one
    ino_t m_inode = 0;
    QSocketNotifier *m_notifier = nullptr;
};
