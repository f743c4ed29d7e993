// dravimor-proxyd: a stand-in for a QuakeWorld proxy (qwfwd), which
// Debian does not package. It answers what a browser asks a proxy and
// notes who tries to go through it.
//
//   dravimor-proxyd SECONDS [--bind ADDRESS] [--port N] [--name TEXT]
//                   [--ping IP:PORT]... [--report IP:PORT=MS]...
//                   [--delay ADDRESS=MS]... [--drop-pingstatus N]
//
// "status" gets a serverinfo whose *version begins "qwfwd"; "k" (ping)
// gets "l"; "pingstatus" gets the proxy's table: the --report entries as
// given, and each --ping server with the round trip of the proxy's own
// ping to it (sent every half second; 0xFFFF until it answers). The first
// N pingstatus queries go unanswered (--drop-pingstatus). A game client's
// "getchallenge" gets a challenge, and its "connect" is printed as
// "connect FROM prx=CHAIN" (the userinfo's prx: where the client wants to
// go through this proxy), then refused with a message. Replies to a
// sender --delay names are held back that long. It prints "proxy
// ADDRESS:PORT" once bound, then "ready", and exits after SECONDS.
#include "routes/pingstatus.h"
#include "senderdelays.h"
#include "standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kPrefix("\xff\xff\xff\xff", 4);

void say(const QByteArray &line)
{
    std::fputs(QByteArray(line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The value of key in a userinfo "\key\value\key\value".
QByteArray infoValue(const QByteArray &info, const QByteArray &key)
{
    const QList<QByteArray> parts = info.split('\\');
    for (qsizetype i = 1; i + 1 < parts.size(); i += 2)
        if (parts[i] == key)
            return parts[i + 1];
    return {};
}

struct Options
{
    QHostAddress bind{QHostAddress::LocalHost};
    quint16 port = 0;
    QByteArray name = "Stand-in proxy";
    QList<Endpoint> pinged;
    QList<ProxyPing> reported;
    QHash<quint32, int> delayOf; // by sender address
    int dropPingStatus = 0;
};

class StandInProxy : public QObject
{
public:
    explicit StandInProxy(const Options &options) : m_options(options)
    {
        m_clock.start();
        connect(&m_socket, &QUdpSocket::readyRead, this, &StandInProxy::read);
        connect(&m_pingTimer, &QTimer::timeout, this, &StandInProxy::pingServers);
        m_pingTimer.start(500);
    }
    bool listen()
    {
        if (!m_socket.bind(m_options.bind, m_options.port))
            return false;
        say("proxy " + m_options.bind.toString().toLatin1() + ':' +
            QByteArray::number(m_socket.localPort()));
        pingServers();
        return true;
    }

private:
    void pingServers()
    {
        for (const Endpoint &server : std::as_const(m_options.pinged)) {
            m_sentNs.insert(server, m_clock.nsecsElapsed());
            m_socket.writeDatagram(kPrefix + "k\n", QHostAddress(server.ip), server.port);
        }
    }
    void read()
    {
        while (m_socket.hasPendingDatagrams())
            take(m_socket.receiveDatagram());
    }
    void take(const QNetworkDatagram &d)
    {
        const Endpoint from{d.senderAddress().toIPv4Address(), quint16(d.senderPort())};
        QByteArray data = d.data();
        if (m_sentNs.contains(from) && (data == "l" || data == kPrefix + 'l')) {
            m_measured.insert(from, int((m_clock.nsecsElapsed() - m_sentNs.value(from)) / 1000000));
            return;
        }
        if (!data.startsWith(kPrefix))
            return;
        data = data.mid(4);
        const QByteArray out = answer(data, from);
        if (!out.isEmpty())
            send(out, from);
    }
    QByteArray answer(const QByteArray &command, const Endpoint &from)
    {
        if (command.startsWith("pingstatus"))
            return m_dropped++ < m_options.dropPingStatus ? QByteArray() : table();
        if (command.startsWith("status"))
            return kPrefix + "n\\hostname\\" + m_options.name +
                   "\\*version\\qwfwd 1.2 stand-in\\maxclients\\32\n";
        if (command == "k" || command == "k\n" || command == "ping")
            return "l";
        if (command.startsWith("getchallenge"))
            return kPrefix + "c" + QByteArray::number(4242);
        if (command.startsWith("connect ")) {
            const qsizetype open = command.indexOf('"');
            const QByteArray info = command.mid(open + 1, command.lastIndexOf('"') - open - 1);
            say("connect " + from.text() + " prx=" + infoValue(info, "prx"));
            return kPrefix + "n" + "stand-in proxy: connection noted\n";
        }
        return {};
    }
    QByteArray table() const
    {
        QList<ProxyPing> pings = m_options.reported;
        for (const Endpoint &server : m_options.pinged)
            pings.append({server, m_measured.value(server, PingStatus::kUnreachable)});
        return PingStatus::reply(pings);
    }
    void send(const QByteArray &out, const Endpoint &to)
    {
        const int delay = m_options.delayOf.value(to.ip, 0);
        const auto write = [this, out, to] {
            m_socket.writeDatagram(out, QHostAddress(to.ip), to.port);
        };
        if (delay <= 0)
            write();
        else
            QTimer::singleShot(delay, Qt::PreciseTimer, this, write);
    }

    Options m_options;
    QUdpSocket m_socket;
    QTimer m_pingTimer;
    QElapsedTimer m_clock;
    QHash<Endpoint, qint64> m_sentNs;
    QHash<Endpoint, int> m_measured;
    int m_dropped = 0;
};

bool readOptions(const QCommandLineParser &parser, Options &o)
{
    o.bind = QHostAddress(parser.value(u"bind"_s));
    o.port = quint16(parser.value(u"port"_s).toUInt());
    o.name = parser.value(u"name"_s).toLatin1();
    o.dropPingStatus = parser.value(u"drop-pingstatus"_s).toInt();
    for (const QString &text : parser.values(u"ping"_s)) {
        const std::optional<Endpoint> e = parseEndpoint(text.toLatin1());
        if (!e)
            return false;
        o.pinged.append(*e);
    }
    for (const QString &text : parser.values(u"report"_s)) {
        const std::optional<Endpoint> e = parseEndpoint(text.section(u'=', 0, 0).toLatin1());
        bool ok = false;
        const int ms = text.section(u'=', 1).toInt(&ok);
        if (!e || !ok)
            return false;
        o.reported.append({*e, ms});
    }
    const auto delays = senderDelays(parser.values(u"delay"_s));
    if (!delays)
        return false;
    o.delayOf = *delays;
    return !o.bind.isNull();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const int seconds = StandIn::readCommandLine(
        app, parser,
        {
            {u"bind"_s, u"Address to serve on."_s, u"address"_s, u"127.0.0.1"_s},
            {u"port"_s, u"Port to serve on; 0 picks a free one."_s, u"port"_s, u"0"_s},
            {u"name"_s, u"The proxy's hostname."_s, u"text"_s, u"Stand-in proxy"_s},
            {u"ping"_s, u"A server the proxy pings itself."_s, u"ip:port"_s},
            {u"report"_s, u"A fixed entry of the ping table."_s, u"ip:port=ms"_s},
            {u"delay"_s, u"Hold replies to this sender back."_s, u"address=ms"_s},
            {u"drop-pingstatus"_s, u"Leave this many pingstatus queries unanswered."_s, u"n"_s,
             u"0"_s},
        });
    Options options;
    if (!readOptions(parser, options))
        parser.showHelp(2);
    StandInProxy proxy(options);
    if (!proxy.listen()) {
        std::fprintf(stderr, "cannot bind\n");
        return 1;
    }
    say("ready");
    return StandIn::serveFor(app, seconds);
}
