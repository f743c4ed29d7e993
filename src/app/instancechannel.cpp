#include "app/instancechannel.h"

#include "app/localpeer.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
// How long a connection may take to bring its line.
constexpr int kReadLimitMs = 2000;
} // namespace

InstanceChannel::InstanceChannel(QObject *parent)
    : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::onNewConnection);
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
    if (path.isEmpty())
        return false;
    if (LocalPeer::pathExists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500))
            return false;
        // Nobody answers: a socket of an earlier run, if it is ours.
        if (!LocalPeer::isOwnSocket(path) || !QLocalServer::removeServer(path))
            return false;
    }
    if (!m_server->listen(path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool InstanceChannel::isListening() const
{
    return m_server->isListening();
}

bool InstanceChannel::handOver(const QString &path, const QString &text, int timeoutMs)
{
    const QByteArray line = text.toUtf8() + '\n';
    if (path.isEmpty() || text.contains(u'\n') || line.size() > kMaxText)
        return false;
    return LocalPeer::sendTo(path, line, timeoutMs);
}

void InstanceChannel::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!LocalPeer::isSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A connection that never finishes its line is dropped.
        QTimer::singleShot(kReadLimitMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { onReadyRead(socket); });
    }
}

void InstanceChannel::onReadyRead(QLocalSocket *socket)
{
    if (socket->bytesAvailable() > kMaxText) {
        socket->abort();
        return;
    }
    if (!socket->canReadLine())
        return;
    const QByteArray line = socket->readLine(kMaxText + 1);
    socket->abort();
    if (!line.endsWith('\n'))
        return;
    emit textReceived(QString::fromUtf8(line.chopped(1)));
}
