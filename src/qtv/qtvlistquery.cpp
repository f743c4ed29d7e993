/*
 * Fetches one list from a QTV proxy over a fresh StreamSocket for each query. Once connected it
 * sends the request, then gathers bytes in m_received and has QtvLists::parse judge them after
 * every read. A verdict, a socket error or the timer leads to finish(), which drops the socket and
 * then reports; a non-null m_socket is what marks a query as running.
 */
#include "qtv/qtvlistquery.h"

QtvListQuery::QtvListQuery(QObject *parent) : QObject(parent)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { finish({}, tr("The QTV proxy did not answer in time.")); });
}

QtvListQuery::~QtvListQuery()
{
    cancel();
}

void QtvListQuery::start(const Endpoint &proxy, QtvLists::Kind kind)
{
    cancel();
    m_kind = kind;
    m_received.clear();
    m_socket = new StreamSocket(this);
    // The socket holds no more than a reply may be.
    m_socket->setReadBufferLimit(QtvLists::kMaxReplyBytes);
    connect(m_socket, &StreamSocket::connected, this,
            [this] { m_socket->write(QtvLists::request(m_kind)); });
    connect(m_socket, &StreamSocket::readyRead, this, [this] { readReply(false); });
    connect(m_socket, &StreamSocket::disconnected, this, [this] { readReply(true); });
    connect(m_socket, &StreamSocket::errorOccurred, this, [this](StreamSocket::Error e) {
        // A proxy that drops the connection has said all it will say.
        if (e == StreamSocket::Error::Reset)
            readReply(true);
        else
            finish({}, tr("The QTV proxy could not be reached."));
    });
    // The limit covers connecting as well as reading, and is not renewed when data arrives.
    m_timeout.start(m_timeoutMs);
    m_socket->connectToHost(proxy.ip, proxy.port);
}

void QtvListQuery::cancel()
{
    m_timeout.stop();
    if (m_socket) {
        // Disconnected first, so that closing cannot call back into readReply(). The deletion is
        // deferred because cancel() may be running inside one of the socket's own signals.
        m_socket->disconnect(this);
        m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void QtvListQuery::readReply(bool closed)
{
    if (!m_socket)
        return;
    // With 60000 bytes received, 5536 more may be read before the limit of 65536.
    const qsizetype room = QtvLists::kMaxReplyBytes - m_received.size();
    m_received += m_socket->read(qMax<qsizetype>(room, 0));
    // What does not fit is never read: the reply ends here.
    const bool full = m_received.size() >= QtvLists::kMaxReplyBytes;
    // The whole buffer is parsed anew each time, so a line split between two reads needs no
    // special care. An incomplete reply just waits for more data or the time-out; with the closed
    // flag set, parse never returns one.
    const QtvLists::Reply reply = QtvLists::parse(m_received, closed || full);
    if (reply.state == QtvLists::Reply::State::NotQtv)
        finish({}, tr("This server did not answer as a QTV proxy."));
    else if (reply.state == QtvLists::Reply::State::Complete)
        finish(reply, {});
}

void QtvListQuery::finish(const QtvLists::Reply &reply, const QString &problem)
{
    // Cleared before the signal, so a receiver may start the next query from finished().
    cancel();
    emit finished(reply, problem);
}
