#pragma once

// A UDP relay on loopback in front of a real server: a client talks to
// the relay, the relay to the server, and the relay keeps every datagram
// the client sent, so a test reads what reached the server. One client at
// a time: the last that wrote gets the server's replies.
#include "live/endpoint.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>

class UdpRelay : public QObject
{
public:
    explicit UdpRelay(const Endpoint &server) : m_server(server)
    {
        m_front.bind(QHostAddress(QHostAddress::LocalHost), 0);
        m_back.bind(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&m_front, &QUdpSocket::readyRead, this, [this] {
            while (m_front.hasPendingDatagrams()) {
                const QNetworkDatagram d = m_front.receiveDatagram();
                m_client = d;
                fromClient.append(d.data());
                m_back.writeDatagram(d.data(), QHostAddress(m_server.ip), m_server.port);
            }
        });
        connect(&m_back, &QUdpSocket::readyRead, this, [this] {
            while (m_back.hasPendingDatagrams()) {
                const QNetworkDatagram d = m_back.receiveDatagram();
                if (!m_client.isNull())
                    m_front.writeDatagram(d.data(), m_client.senderAddress(),
                                          m_client.senderPort());
            }
        });
    }

    Endpoint address() const { return Endpoint{0x7f000001u, m_front.localPort()}; }

    // The connectionless "connect" requests the client sent, whole.
    QList<QByteArray> connectRequests() const
    {
        QList<QByteArray> found;
        for (const QByteArray &d : fromClient) {
            if (d.startsWith("\xff\xff\xff\xff"
                             "connect "))
                found.append(d);
        }
        return found;
    }

    QList<QByteArray> fromClient;

private:
    Endpoint m_server;
    QUdpSocket m_front;
    QUdpSocket m_back;
    QNetworkDatagram m_client;
};
