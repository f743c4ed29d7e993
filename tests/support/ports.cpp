/*
 * Binds to port 0, for which the system picks an unused port, and returns that number.
 */
#include "ports.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QUdpSocket>

quint16 freeUdpPort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return socket.localPort();
}

quint16 freeTcpPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}
