/*
 * Carries one line of UTF-8 text from one process to another over a local socket. handOver() is
 * the sending side and needs no object; the receiving side puts a time limit and a size limit on a
 * connection, reads one line, emits it and closes.
 */
#include "app/instancechannel.h"

#include "net/locallistener.h"
#include "net/localpeer.h"
#include "net/streamsocket.h"

#include <QDir>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
// How long a connection may take to bring its line.
constexpr int kReadLimitMs = 2000;

// Called from the socket's own signals, so deletion waits for the event loop. A repeated
// deleteLater() still deletes just once.
void drop(StreamSocket *socket)
{
    socket->close();
    socket->deleteLater();
}
} // namespace

InstanceChannel::InstanceChannel(QObject *parent)
    : QObject(parent), m_listener(new LocalListener(this))
{
    connect(m_listener, &LocalListener::newConnection, this, &InstanceChannel::onNewConnection);
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::defaultPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime) || !LocalPeer::isPrivateFolder(runtime))
        return {};
    return QDir(runtime).filePath(u"dravimor.socket"_s);
}

bool InstanceChannel::listen(const QString &path)
{
    // The empty path that defaultPath() may return fails here.
    return !path.isEmpty() && m_listener->listen(path);
}

bool InstanceChannel::isListening() const
{
    return m_listener->isListening();
}

bool InstanceChannel::handOver(const QString &path, const QString &text, int timeoutMs)
{
    const QByteArray line = text.toUtf8() + '\n';
    // The limit counts bytes with the newline: 1023 bytes of text pass, 1024 do not. An inner
    // newline is refused because the receiver reads the first line only.
    if (path.isEmpty() || text.contains(u'\n') || line.size() > kMaxText)
        return false;
    return LocalPeer::sendTo(path, line, timeoutMs);
}

// The listener lets only this user's connections through.
void InstanceChannel::onNewConnection(StreamSocket *socket)
{
    socket->setParent(this);
    // One byte over the longest text is enough to know it is too long.
    socket->setReadBufferLimit(kMaxText + 1);
    // A connection that never finishes its line is dropped.
    QTimer::singleShot(kReadLimitMs, socket, [socket] { drop(socket); });
    connect(socket, &StreamSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    // A sender may close right after writing, so what is still buffered is read before the socket
    // goes.
    connect(socket, &StreamSocket::disconnected, this, [this, socket] {
        onReadyRead(socket);
        drop(socket);
    });
    connect(socket, &StreamSocket::errorOccurred, socket, [socket] { drop(socket); });
}

void InstanceChannel::onReadyRead(StreamSocket *socket)
{
    if (socket->bytesAvailable() > kMaxText)
        return drop(socket);
    // Only part of the line is here; a later readyRead tries again.
    if (!socket->canReadLine())
        return;
    const QByteArray line = socket->readLine(kMaxText + 1);
    drop(socket);
    if (!line.endsWith('\n'))
        return;
    emit textReceived(QString::fromUtf8(line.chopped(1)));
}
