#pragma once

// A UDP socket of the test on loopback that notes what reaches it and
// when, answering only when told to.
#include "live/endpoint.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>

// One clock for every peer, so their times compare.
inline qint64 peerClockMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

class UdpPeer : public QObject
{
public:
    UdpPeer()
    {
        socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&socket, &QUdpSocket::readyRead, this, [this] {
            while (socket.hasPendingDatagrams()) {
                got.append(socket.receiveDatagram());
                atMs.append(peerClockMs());
                if (!answerEach.isNull())
                    replyTo(got.back(), answerEach);
            }
        });
    }
    Endpoint address() const { return Endpoint{0x7f000001u, socket.localPort()}; }
    QString text() const { return QString::fromLatin1(address().text()); }
    void replyTo(const QNetworkDatagram &to, const QByteArray &data)
    {
        socket.writeDatagram(data, to.senderAddress(), to.senderPort());
    }

    QUdpSocket socket;
    QList<QNetworkDatagram> got;
    QList<qint64> atMs; // on peerClockMs()
    // When set, the reply to every datagram.
    QByteArray answerEach;
};
