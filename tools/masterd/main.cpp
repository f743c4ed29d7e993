// dravimor-masterd: a master server double for this machine. Answers the
// QuakeWorld master query "c\n" with its QuakeWorld list (fixed entries
// and servers that registered by heartbeat) and the dpmaster query
// "getservers" with its fixed NetQuake entries, long lists split over
// several replies.
//
//   dravimor-masterd SECONDS [--port N] [--bind ADDRESS] [--qw IP:PORT]...
//                    [--dp IP:PORT]... [--many N] [--per-reply N]
//
// A heartbeat "a\n..." from a server adds its address to the QuakeWorld
// list; "C\n" removes it. --many adds N made-up QuakeWorld entries
// (127.1.x.y). It prints "listening on ADDRESS:PORT" once bound,
// "registered IP:PORT" and "removed IP:PORT" for heartbeats, and exits
// after SECONDS.
#include "live/masterprotocol.h"
#include "standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Lists
{
    QList<Endpoint> quakeWorld;
    QList<Endpoint> dpMaster;
    int perReply = 200;
};

void say(const QByteArray &line)
{
    std::fputs(QByteArray(line + '\n').constData(), stdout);
    std::fflush(stdout);
}

bool addEntries(const QStringList &texts, QList<Endpoint> &list)
{
    for (const QString &text : texts) {
        const std::optional<Endpoint> e = parseEndpoint(text.toLatin1());
        if (!e) {
            std::fprintf(stderr, "not an IP:PORT: %s\n", qPrintable(text));
            return false;
        }
        list.append(*e);
    }
    return true;
}

void answer(QUdpSocket &socket, Lists &lists, const QNetworkDatagram &d)
{
    QByteArray data = d.data();
    if (data.startsWith("\xff\xff\xff\xff"))
        data = data.mid(4);
    bool ipv4 = false;
    const Endpoint from{d.senderAddress().toIPv4Address(&ipv4), quint16(d.senderPort())};
    if (!ipv4)
        return;
    QList<QByteArray> replies;
    if (data.startsWith("c\n")) {
        replies = MasterProtocol::quakeWorldReplies(lists.quakeWorld, lists.perReply);
    } else if (data.startsWith("getservers ")) {
        replies = MasterProtocol::dpMasterReplies(lists.dpMaster, lists.perReply);
    } else if (data.startsWith("a\n")) {
        if (!lists.quakeWorld.contains(from))
            lists.quakeWorld.append(from);
        say("registered " + from.text());
    } else if (data.startsWith("C\n")) {
        lists.quakeWorld.removeAll(from);
        say("removed " + from.text());
    }
    for (const QByteArray &reply : std::as_const(replies))
        socket.writeDatagram(reply, d.senderAddress(), d.senderPort());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const int seconds = StandIn::readCommandLine(
        app, parser,
        {
            {u"port"_s, u"UDP port (0: a free one)."_s, u"port"_s, u"0"_s},
            {u"bind"_s, u"Address to listen on."_s, u"address"_s, u"127.0.0.1"_s},
            {u"qw"_s, u"A QuakeWorld server to list."_s, u"ip:port"_s},
            {u"dp"_s, u"A NetQuake server to list to dpmaster queries."_s, u"ip:port"_s},
            {u"many"_s, u"Made-up QuakeWorld entries to add."_s, u"count"_s, u"0"_s},
            {u"per-reply"_s, u"Servers per reply datagram."_s, u"count"_s, u"200"_s},
        });
    Lists lists;
    lists.perReply = qBound(1, parser.value(u"per-reply"_s).toInt(), 10000);
    if (!addEntries(parser.values(u"qw"_s), lists.quakeWorld) ||
        !addEntries(parser.values(u"dp"_s), lists.dpMaster)) {
        parser.showHelp(2);
    }
    const int many = parser.value(u"many"_s).toInt();
    for (int i = 0; i < many; ++i)
        lists.quakeWorld.append(
            Endpoint{0x7f010000u + quint32(i / 1000), quint16(20000 + i % 1000)});

    QUdpSocket socket;
    const QHostAddress address(parser.value(u"bind"_s));
    if (!socket.bind(address, quint16(parser.value(u"port"_s).toUInt()))) {
        std::fprintf(stderr, "cannot bind: %s\n", qPrintable(socket.errorString()));
        return 1;
    }
    QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [&] {
        while (socket.hasPendingDatagrams())
            answer(socket, lists, socket.receiveDatagram());
    });
    say("listening on " + address.toString().toLatin1() + ':' +
        QByteArray::number(socket.localPort()));
    return StandIn::serveFor(app, seconds);
}
