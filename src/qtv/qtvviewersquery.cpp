#include "qtv/qtvviewersquery.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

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
        m_socket = new QUdpSocket(this);
        m_socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        connect(m_socket, &QUdpSocket::readyRead, this, &QtvViewersQuery::readReplies);
    }
    m_socket->writeDatagram(QtvStreams::viewersQuery(), QHostAddress(server.ip), server.port);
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
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        bool ipv4 = false;
        const Endpoint from{datagram.senderAddress().toIPv4Address(&ipv4),
                            quint16(datagram.senderPort())};
        if (!ipv4 || from != m_server)
            continue;
        if (const auto viewers = QtvStreams::parseViewersReply(datagram.data()))
            emit answered(*viewers);
    }
}
