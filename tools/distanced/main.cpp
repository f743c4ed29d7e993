// dravimor-distanced: distance on loopback, which has none of its own
// (and this machine has no netem). It stands in front of a real server:
// every datagram that reaches it goes on to the server, and the server's
// replies come back held back by who sent the datagram, so each sender
// sees a ping of its own.
//
//   dravimor-distanced SECONDS --to IP:PORT [--bind ADDRESS] [--port N]
//                      [--delay ADDRESS=MS]...
//
// Each sender gets an upstream socket of its own on the bind address, so
// the server's replies find their way back. It prints "relay
// ADDRESS:PORT" once bound, then "ready", and exits after SECONDS.
#include "live/endpoint.h"
#include "senderdelays.h"
#include "standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

class Relay : public QObject
{
public:
    Relay(const QHostAddress &bind, const Endpoint &server, QHash<quint32, int> delayOf)
        : m_bind(bind), m_server(server), m_delayOf(std::move(delayOf))
    {
        connect(&m_front, &QUdpSocket::readyRead, this, [this] {
            while (m_front.hasPendingDatagrams())
                forward(m_front.receiveDatagram());
        });
    }
    bool listen(quint16 port)
    {
        if (!m_front.bind(m_bind, port))
            return false;
        std::printf("relay %s:%u\nready\n", qPrintable(m_bind.toString()),
                    unsigned(m_front.localPort()));
        std::fflush(stdout);
        return true;
    }

private:
    void forward(const QNetworkDatagram &d)
    {
        const Endpoint sender{d.senderAddress().toIPv4Address(), quint16(d.senderPort())};
        QUdpSocket *up = upstreamFor(sender);
        if (up)
            up->writeDatagram(d.data(), QHostAddress(m_server.ip), m_server.port);
    }
    QUdpSocket *upstreamFor(const Endpoint &sender)
    {
        if (QUdpSocket *known = m_upstream.value(sender))
            return known;
        auto *up = new QUdpSocket(this);
        if (!up->bind(m_bind, 0)) {
            delete up;
            return nullptr;
        }
        m_upstream.insert(sender, up);
        const int delay = m_delayOf.value(sender.ip, 0);
        connect(up, &QUdpSocket::readyRead, this, [this, up, sender, delay] {
            while (up->hasPendingDatagrams()) {
                const QByteArray data = up->receiveDatagram().data();
                QTimer::singleShot(delay, Qt::PreciseTimer, this, [this, data, sender] {
                    m_front.writeDatagram(data, QHostAddress(sender.ip), sender.port);
                });
            }
        });
        return up;
    }

    QHostAddress m_bind;
    Endpoint m_server;
    QHash<quint32, int> m_delayOf;
    QUdpSocket m_front;
    QHash<Endpoint, QUdpSocket *> m_upstream; // children of the relay
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const int seconds = StandIn::readCommandLine(
        app, parser,
        {
            {u"to"_s, u"The server behind the relay."_s, u"ip:port"_s},
            {u"bind"_s, u"Address to serve on."_s, u"address"_s, u"127.0.0.1"_s},
            {u"port"_s, u"Port to serve on; 0 picks a free one."_s, u"port"_s, u"0"_s},
            {u"delay"_s, u"Hold replies to this sender back."_s, u"address=ms"_s},
        });
    const std::optional<Endpoint> server = parseEndpoint(parser.value(u"to"_s).toLatin1());
    const QHostAddress bind(parser.value(u"bind"_s));
    const auto delays = senderDelays(parser.values(u"delay"_s));
    if (!server || bind.isNull() || !delays)
        parser.showHelp(2);
    Relay relay(bind, *server, *delays);
    if (!relay.listen(quint16(parser.value(u"port"_s).toUInt()))) {
        std::fprintf(stderr, "cannot bind\n");
        return 1;
    }
    return StandIn::serveFor(app, seconds);
}
