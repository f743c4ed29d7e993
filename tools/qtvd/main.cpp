// dravimor-qtvd: a stand-in QuakeWorld TV proxy for this machine.
//
//   dravimor-qtvd SECONDS [--port N] [--name TEXT] [--source IP:PORT[=NAME]]...
//                 [--first-stream N] [--demo FILE:SIZE]... [--viewers N]
//                 [--master IP:PORT]
//
// It listens on 127.0.0.1, TCP and UDP on one port (a free one unless
// --port), and prints "listening on 127.0.0.1:PORT". For each --source (a
// game server's qtv_streamport) it opens a stream as a proxy does, naming
// itself (NAME, else --name), its address and a stream number
// (--first-stream, then one more each), and prints "registered IP:PORT"
// once the server began; the match it then streams is read and dropped. A
// source given twice is streamed twice; one that refuses is tried again
// until it takes the stream. With --master it sends the master
// a heartbeat at start, so the master lists it.
//
// Over TCP it answers a request's "SOURCELIST" with its sources and
// "DEMOLIST" with its --demo files; any other request is a client that
// wants to watch: it prints "watch " and the request's lines joined by
// "|" (so a test sees "SOURCE: 3"), then refuses, as it has nothing to
// stream. Over UDP it answers "status" as a proxy does, with "*qtv" in its
// server info and --viewers made-up viewers. Exits after SECONDS.
#include "standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype kMaxRequest = 4096;

struct Proxy
{
    QByteArray name;
    quint16 port = 0;
    int firstStream = 3;
    QList<std::pair<int, QByteArray>> sources; // stream number and "ip:port", once registered
    QList<QByteArray> demos;                   // "FILE:SIZE"
    int viewers = 0;
};

void say(const QByteArray &line)
{
    std::fputs(QByteArray(line + '\n').constData(), stdout);
    std::fflush(stdout);
}

QHostAddress loopback()
{
    return QHostAddress(QHostAddress::LocalHost);
}

// Opens a stream from a game server as a proxy does: the opening names
// the proxy and where its viewers find the stream.
void registerWith(QCoreApplication &app, Proxy &proxy, const QByteArray &given, int stream)
{
    const qsizetype named = given.indexOf('=');
    const QByteArray source = named < 0 ? given : given.left(named);
    const QByteArray name = named < 0 ? proxy.name : given.mid(named + 1);
    const qsizetype colon = source.lastIndexOf(':');
    auto *socket = new QTcpSocket(&app);
    QObject::connect(socket, &QTcpSocket::connected, socket, [&proxy, socket, stream, name] {
        socket->write("QTV\nVERSION: 1\nUSERINFO: \"\\name\\" + name +
                      "\\address\\127.0.0.1:" + QByteArray::number(proxy.port) + "\\streamid\\" +
                      QByteArray::number(stream) + "\"\n\n");
    });
    // The server's answer, then the match, which is dropped.
    auto answer = std::make_shared<QByteArray>();
    auto streaming = std::make_shared<bool>(false);
    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                     [&proxy, socket, answer, streaming, source, stream] {
                         const QByteArray data = socket->readAll();
                         if (*streaming)
                             return;
                         *answer += data.left(kMaxRequest);
                         if (answer->startsWith("QTVSV 1") && answer->contains("\n\n")) {
                             *streaming = true;
                             proxy.sources.append({stream, source});
                             say("registered " + source);
                         }
                     });
    const QHostAddress host(QString::fromLatin1(source.left(colon)));
    const auto port = quint16(source.mid(colon + 1).toUInt());
    // A server that does not take the stream yet (still starting) is
    // tried again every half second until it does.
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [socket, streaming, host, port] {
        if (*streaming)
            return;
        QTimer::singleShot(500, socket, [socket, host, port] {
            socket->abort();
            socket->connectToHost(host, port);
        });
    });
    socket->connectToHost(host, port);
}

QByteArray listReply(const Proxy &proxy, bool sources)
{
    QByteArray out = "QTVSV 1\n";
    for (qsizetype i = 0; sources && i < proxy.sources.size(); ++i) {
        const auto &[stream, source] = proxy.sources.at(i);
        out += "ASOURCE: " + QByteArray::number(stream) + ": " + source + ": game server at " +
               source + '\n';
    }
    for (qsizetype i = 0; !sources && i < proxy.demos.size(); ++i) {
        const QByteArray &demo = proxy.demos.at(i);
        const qsizetype colon = demo.lastIndexOf(':');
        out += "ADEMO: " + demo.mid(colon + 1) + ": " + demo.left(colon) + '\n';
    }
    return out + '\n';
}

// A request ends with an empty line.
void answerRequest(const Proxy &proxy, QTcpSocket *socket, QByteArray &request)
{
    request += socket->readAll();
    if (request.size() > kMaxRequest) {
        socket->abort();
        return;
    }
    const qsizetype end = request.indexOf("\n\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = request.left(end).split('\n');
    if (lines.contains("SOURCELIST")) {
        socket->write(listReply(proxy, true));
    } else if (lines.contains("DEMOLIST")) {
        socket->write(listReply(proxy, false));
    } else {
        say("watch " + lines.join('|'));
        socket->write("QTVSV 1\nPERROR: This stand-in proxy streams nothing.\n\n");
    }
    socket->disconnectFromHost();
}

QByteArray statusReply(const Proxy &proxy)
{
    QByteArray out =
        "\xff\xff\xff\xffn\\*version\\QTV stand-in\\*qtv\\1\\maxclients\\100\\hostname\\" +
        proxy.name + '\n';
    for (int i = 1; i <= proxy.viewers; ++i)
        out += QByteArray::number(i) + " 0 0 9 \"viewer" + QByteArray::number(i) + "\" \"\" 0 0\n";
    return out + '\0';
}

// TCP and UDP on one port: a free TCP port can be a taken UDP one, so a
// port the system picks is picked again until both are free.
bool listenOnOnePort(QTcpServer &server, QUdpSocket &udp, quint16 port)
{
    for (int attempt = 0; attempt < (port ? 1 : 50); ++attempt) {
        if (!server.listen(loopback(), port))
            return false;
        if (udp.bind(loopback(), server.serverPort()))
            return true;
        server.close();
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const int seconds = StandIn::readCommandLine(
        app, parser,
        {
            {u"port"_s, u"Port to listen on (TCP and UDP)."_s, u"port"_s, u"0"_s},
            {u"name"_s, u"The proxy's name."_s, u"text"_s, u"LocalQTV"_s},
            {u"source"_s, u"A game server's QTV stream port to stream from."_s, u"ip:port"_s},
            {u"first-stream"_s, u"The stream number of the first source."_s, u"n"_s, u"3"_s},
            {u"demo"_s, u"A demo the proxy lists."_s, u"file:size"_s},
            {u"viewers"_s, u"Viewers its status lists."_s, u"n"_s, u"0"_s},
            {u"master"_s, u"A master to send a heartbeat."_s, u"ip:port"_s},
        });
    Proxy proxy;
    proxy.name = parser.value(u"name"_s).toLatin1();
    proxy.firstStream = parser.value(u"first-stream"_s).toInt();
    proxy.viewers = parser.value(u"viewers"_s).toInt();
    for (const QString &demo : parser.values(u"demo"_s))
        proxy.demos.append(demo.toLatin1());

    QTcpServer server;
    QUdpSocket udp;
    const auto port = quint16(parser.value(u"port"_s).toUInt());
    if (!listenOnOnePort(server, udp, port)) {
        std::fprintf(stderr, "cannot listen on port %u\n", unsigned(port));
        return 1;
    }
    proxy.port = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [&proxy, socket, request] { answerRequest(proxy, socket, *request); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    QObject::connect(&udp, &QUdpSocket::readyRead, &udp, [&] {
        while (udp.hasPendingDatagrams()) {
            const QNetworkDatagram d = udp.receiveDatagram();
            if (d.data().startsWith("\xff\xff\xff\xffstatus"))
                udp.writeDatagram(statusReply(proxy), d.senderAddress(), d.senderPort());
        }
    });
    say("listening on 127.0.0.1:" + QByteArray::number(proxy.port));
    if (parser.isSet(u"master"_s)) {
        const QString master = parser.value(u"master"_s);
        const qsizetype colon = master.lastIndexOf(u':');
        udp.writeDatagram("a\n1\n0\n", QHostAddress(master.left(colon)),
                          quint16(master.mid(colon + 1).toUInt()));
    }
    const QStringList sources = parser.values(u"source"_s);
    for (qsizetype i = 0; i < sources.size(); ++i)
        registerWith(app, proxy, sources.at(i).toLatin1(), proxy.firstStream + int(i));
    return StandIn::serveFor(app, seconds);
}
