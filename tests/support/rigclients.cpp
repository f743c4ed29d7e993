/*
 * Joins real QuakeWorld and NetQuake servers over UDP with just enough of each protocol to stay
 * listed. A factory makes the client, whose join() does the handshake through the blocking
 * exchange() and then hands keepAlive() a function that builds the next idle packet. From then on
 * a timer sends, so the test's event loop has to run for the client to stay. Both kinds share the
 * base's socket and server address.
 */
#include "rigclients.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QtEndian>

namespace {

// Four 0xff bytes mark a QuakeWorld packet outside any connection; the letter after them, at index
// 4, tells the kind of reply.
const QByteArray kFF("\xff\xff\xff\xff");

QByteArray littleEndian32(quint32 v)
{
    QByteArray out(4, Qt::Uninitialized);
    qToLittleEndian(v, out.data());
    return out;
}

QByteArray bigEndian32(quint32 v)
{
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian(v, out.data());
    return out;
}

// The leading number of text ("-12x" reads "-12").
QByteArray leadingNumber(const QByteArray &text)
{
    qsizetype n = 0;
    while (n < text.size() && (std::isdigit(uchar(text.at(n))) || (n == 0 && text.at(0) == '-')))
        ++n;
    return text.first(n);
}

class QuakeWorldClient : public RigClient
{
public:
    bool join(const Endpoint &server, const QByteArray &name, bool spectator,
              const QByteArray &team)
    {
        m_server = server;
        auto kind = [](char k) {
            return
                [k](const QByteArray &r) { return r.startsWith(kFF) && r.size() > 4 && r[4] == k; };
        };
        // mid(5) skips the four 0xff bytes and the letter 'c', so a reply with "c-123" after the
        // marker gives "-123". A timeout gives an empty array, which the next check turns into a
        // failed join.
        const QByteArray challenge =
            leadingNumber(exchange(kFF + "getchallenge\n", kind('c')).mid(5));
        if (challenge.isEmpty() || challenge == "-")
            return false;
        const QByteArray userinfo =
            "\"\\name\\" + name + "\\spectator\\" + (spectator ? "1" : "0") +
            (team.isEmpty() ? QByteArray() : "\\team\\" + team) + "\\rate\\25000\"";
        const QByteArray connect = kFF + "connect 28 " + QByteArray::number(m_qport) + ' ' +
                                   challenge + ' ' + userinfo + '\n';
        if (exchange(connect, kind('j')).isNull())
            return false;
        // A netchan packet: sequence, acknowledged sequence, qport, clc_nop.
        keepAlive([this] { return packet(QByteArray(1, char(1))); });
        return true;
    }

    // clc_stringcmd "drop", sent three times as the game does.
    void leave() override
    {
        // The timer stops first, so that no idle packet follows the drop and takes the place
        // again.
        stopKeepingAlive();
        for (int i = 0; i < 3; ++i)
            m_socket.writeDatagram(packet(QByteArray(1, char(4)) + "drop" + '\0'),
                                   QHostAddress(m_server.ip), m_server.port);
        m_socket.waitForBytesWritten(1000);
    }

private:
    QByteArray packet(const QByteArray &message)
    {
        // Counts up before use, so the first packet carries sequence 1. The header is 4 + 4 + 2 =
        // 10 bytes, with the qport low byte first: 20000 (0x4e20) goes out as 0x20, 0x4e.
        ++m_sequence;
        QByteArray p = littleEndian32(m_sequence) + littleEndian32(0);
        p += char(m_qport & 0xff);
        p += char(m_qport >> 8);
        return p + message;
    }

    // Taken from the object's address, so that clients alive together tend to differ; the result
    // lies between 20000 and 29999.
    quint16 m_qport = quint16(20000 + (reinterpret_cast<quintptr>(this) >> 4) % 10000);
    quint32 m_sequence = 0;
};

class NetQuakeClient : public RigClient
{
public:
    bool join(const Endpoint &server, const QByteArray &name)
    {
        m_server = server;
        // CCREQ_CONNECT "QUAKE" protocol 3; CCREP_ACCEPT 0x81 names the
        // port the connection then lives on.
        const QByteArray body = QByteArray("\x01QUAKE\0\x03", 8);
        // The header is a flag and the whole packet's length, big-endian: 4 + 8 bytes of body give
        // 0x8000000c.
        const QByteArray accept =
            exchange(bigEndian32(0x80000000u | (4 + body.size())) + body, [](const QByteArray &r) {
                return r.size() >= 9 && r[0] == char(0x80) && r[4] == char(0x81);
            });
        if (accept.isEmpty())
            return false;
        // The port follows the 4-byte header and the reply code, so it starts at byte 5 and needs
        // the 9 bytes checked above. Everything sent later goes to this port.
        m_server.port = quint16(qFromLittleEndian<qint32>(accept.constData() + 5));
        // A reliable message (NETFLAG_DATA | NETFLAG_EOM): clc_stringcmd.
        const QByteArray command = QByteArray(1, char(4)) + "name \"" + name + "\"\n" + '\0';
        // The length counts the 8 header bytes too: for the name "abc" the command has 13 bytes,
        // so the first word is 0x00090015.
        m_socket.writeDatagram(bigEndian32(0x00090000u | (8 + command.size())) + bigEndian32(0) +
                                   command,
                               QHostAddress(m_server.ip), m_server.port);
        // Unreliable clc_nop packets keep the connection.
        keepAlive([this]() -> QByteArray {
            const QByteArray nop(1, char(1));
            return bigEndian32(0x00100000u | (8 + nop.size())) + bigEndian32(m_sequence++) + nop;
        });
        return true;
    }

private:
    quint32 m_sequence = 0;
};

} // namespace

RigClient::RigClient()
{
    m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    m_keepAlive.setInterval(1000);
}

QByteArray RigClient::exchange(const QByteArray &request,
                               const std::function<bool(const QByteArray &)> &accept, int timeoutMs)
{
    m_socket.writeDatagram(request, QHostAddress(m_server.ip), m_server.port);
    QDeadlineTimer deadline(timeoutMs);
    // One deadline covers all the waiting, so replies that accept turns down do not extend it.
    // They are dropped, and a timeout returns a null array.
    while (m_socket.waitForReadyRead(int(deadline.remainingTime()))) {
        while (m_socket.hasPendingDatagrams()) {
            const QByteArray reply = m_socket.receiveDatagram().data();
            if (accept(reply))
                return reply;
        }
    }
    return {};
}

void RigClient::stopKeepingAlive()
{
    m_keepAlive.stop();
}

void RigClient::keepAlive(std::function<QByteArray()> packet)
{
    // Incoming packets are thrown away so that they do not pile up. packet() runs anew on each
    // tick, which is what moves the sequence number on.
    QObject::connect(&m_keepAlive, &QTimer::timeout, &m_socket, [this, packet] {
        while (m_socket.hasPendingDatagrams())
            m_socket.receiveDatagram();
        m_socket.writeDatagram(packet(), QHostAddress(m_server.ip), m_server.port);
    });
    m_keepAlive.start();
}

std::unique_ptr<RigClient> RigClient::joinQuakeWorld(const Endpoint &server, const QByteArray &name,
                                                     bool spectator, const QByteArray &team)
{
    auto client = std::make_unique<QuakeWorldClient>();
    if (!client->join(server, name, spectator, team))
        return nullptr;
    return client;
}

std::unique_ptr<RigClient> RigClient::joinNetQuake(const Endpoint &server, const QByteArray &name)
{
    auto client = std::make_unique<NetQuakeClient>();
    if (!client->join(server, name))
        return nullptr;
    return client;
}
