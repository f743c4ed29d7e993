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
#include <limits>
#include <memory>
#include <vector>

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

// How long after the first datagram to reach any of the peers the last
// peer's first one came: how spread out a paced run's queries went. Each
// peer must have got one.
inline qint64 firstArrivalSpreadMs(const std::vector<std::unique_ptr<UdpPeer>> &peers)
{
    qint64 first = std::numeric_limits<qint64>::max(), last = 0;
    for (const auto &p : peers) {
        first = qMin(first, p->atMs.value(0));
        last = qMax(last, p->atMs.value(0));
    }
    return last - first;
}
