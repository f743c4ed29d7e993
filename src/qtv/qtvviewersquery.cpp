/*
 * Sends viewer queries to one game server at a time and emits the answers that parse. The socket
 * lives as long as the server stays the same; asking another server replaces it, so replies still
 * due to the old socket are never read.
 */
#include "qtv/qtvviewersquery.h"

#include "net/datagramsocket.h"

QtvViewersQuery::QtvViewersQuery(QObject *parent) : QObject(parent) {}

QtvViewersQuery::~QtvViewersQuery()
{
    cancel();
}

void QtvViewersQuery::ask(const Endpoint &server)
{
    if (!m_socket || m_server != server) {
        cancel();
        m_server = server;
        m_socket = new DatagramSocket(this);
        connect(m_socket, &DatagramSocket::readyRead, this, &QtvViewersQuery::readReplies);
    }
    m_socket->send(QtvStreams::viewersQuery(), server.ip, server.port);
}

void QtvViewersQuery::cancel()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void QtvViewersQuery::readReplies()
{
    // A receiver of answered() may call cancel() or ask another server, so the socket is looked up
    // again on each round.
    while (m_socket) {
        const std::optional<ReceivedDatagram> datagram = m_socket->receive();
        if (!datagram)
            break;
        if (Endpoint{datagram->senderIp, datagram->senderPort} != m_server)
            continue;
        if (const auto viewers = QtvStreams::parseViewersReply(datagram->data))
            emit answered(*viewers);
    }
}
