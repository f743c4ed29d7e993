// dravimor-statusd: many game-server doubles in one process. Each port it
// serves answers QuakeWorld status queries, NetQuake server-info requests,
// or nothing at all ("mute": bound, read, never answered).
//
//   dravimor-statusd SECONDS [--qw N] [--nq N] [--mute N] [--raw N --raw-file FILE]
//                    [--bind ADDRESS] [--name TEXT] [--map TEXT] [--players N] [--max N]
//                    [--delay MS] [--streams N]
//
// The first --streams QuakeWorld ports list a QTV stream of their match to
// a status query that asks for streams ("status 55"), as mvdsv does.
//
// Every port is a free one the system picks. For each it prints its kind
// and address ("qw 127.0.0.1:40001", "nq …", "mute …", "raw …"), then
// "ready". A server's name is the --name text and its port. "raw" ports
// answer anything with the bytes of FILE. With --delay every answer goes
// out MS milliseconds after its query came, as from a server that far
// away. Exits after SECONDS.
#include "live/statusprotocol.h"
#include "standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Reply = std::function<QByteArray(const QByteArray &query)>;

struct Served
{
    QByteArray name;
    QByteArray map;
    int players = 0;
    int max = 0;
};

bool serve(QCoreApplication &app, const QHostAddress &address, const QByteArray &kind, int count,
           int delayMs, const std::function<Reply(quint16 port)> &replyFor)
{
    for (int i = 0; i < count; ++i) {
        auto *socket = new QUdpSocket(&app);
        if (!socket->bind(address, 0)) {
            std::fprintf(stderr, "cannot bind: %s\n", qPrintable(socket->errorString()));
            return false;
        }
        const Reply reply = replyFor(socket->localPort());
        QObject::connect(socket, &QUdpSocket::readyRead, socket, [socket, reply, delayMs] {
            while (socket->hasPendingDatagrams()) {
                const QNetworkDatagram d = socket->receiveDatagram();
                const QByteArray out = reply ? reply(d.data()) : QByteArray();
                if (out.isEmpty())
                    continue;
                const auto send = [socket, out, to = d.senderAddress(), port = d.senderPort()] {
                    socket->writeDatagram(out, to, quint16(port));
                };
                if (delayMs > 0)
                    QTimer::singleShot(delayMs, Qt::PreciseTimer, socket, send);
                else
                    send();
            }
        });
        std::printf("%s %s:%u\n", kind.constData(), qPrintable(address.toString()),
                    unsigned(socket->localPort()));
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const int seconds = StandIn::readCommandLine(
        app, parser,
        {
            {u"qw"_s, u"QuakeWorld servers."_s, u"count"_s, u"0"_s},
            {u"nq"_s, u"NetQuake servers."_s, u"count"_s, u"0"_s},
            {u"mute"_s, u"Ports that never answer."_s, u"count"_s, u"0"_s},
            {u"raw"_s, u"Ports that answer with the bytes of --raw-file."_s, u"count"_s, u"0"_s},
            {u"raw-file"_s, u"What raw ports answer."_s, u"file"_s},
            {u"bind"_s, u"Address to serve on."_s, u"address"_s, u"127.0.0.1"_s},
            {u"name"_s, u"Server name, followed by the port."_s, u"text"_s, u"Status"_s},
            {u"map"_s, u"Map name."_s, u"text"_s, u"dm4"_s},
            {u"players"_s, u"Players on each server."_s, u"count"_s, u"2"_s},
            {u"max"_s, u"Most players on each server."_s, u"count"_s, u"16"_s},
            {u"delay"_s, u"Answer this many milliseconds late."_s, u"ms"_s, u"0"_s},
            {u"streams"_s, u"QuakeWorld servers with a QTV stream."_s, u"count"_s, u"0"_s},
        });
    const QHostAddress address(parser.value(u"bind"_s));
    Served s{parser.value(u"name"_s).toLatin1(), parser.value(u"map"_s).toLatin1(),
             parser.value(u"players"_s).toInt(), parser.value(u"max"_s).toInt()};
    QByteArray raw;
    if (parser.isSet(u"raw-file"_s)) {
        QFile f(parser.value(u"raw-file"_s));
        if (!f.open(QIODevice::ReadOnly))
            parser.showHelp(2);
        raw = f.readAll();
    }
    const int delayMs = parser.value(u"delay"_s).toInt();
    const QByteArray qwQuery = StatusProtocol::quakeWorldQuery(false);
    const QByteArray qwStreamsQuery = StatusProtocol::quakeWorldQuery(true);
    const QByteArray nqQuery = StatusProtocol::netQuakeQuery();
    int streams = parser.value(u"streams"_s).toInt();
    const bool served =
        serve(app, address, "qw", parser.value(u"qw"_s).toInt(), delayMs,
              [&](quint16 port) -> Reply {
                  const QByteArray r = StatusProtocol::quakeWorldReply(
                      s.name + ' ' + QByteArray::number(port), s.map, s.max, s.players);
                  // The reply ends in a NUL; the stream's line goes before it.
                  const QByteArray streamed =
                      streams-- > 0 ? r.chopped(1) + "qtv 1 \"Stream " + QByteArray::number(port) +
                                          "\" \"1@127.0.0.1:28000\" 3\n" + '\0'
                                    : r;
                  return [r, streamed, qwQuery, qwStreamsQuery](const QByteArray &q) {
                      return q == qwQuery ? r : q == qwStreamsQuery ? streamed : QByteArray();
                  };
              }) &&
        serve(app, address, "nq", parser.value(u"nq"_s).toInt(), delayMs,
              [&](quint16 port) -> Reply {
                  const QByteArray r = StatusProtocol::netQuakeReply(
                      "0.0.0.0:" + QByteArray::number(port),
                      s.name + ' ' + QByteArray::number(port), s.map, s.players, s.max);
                  return
                      [r, nqQuery](const QByteArray &q) { return q == nqQuery ? r : QByteArray(); };
              }) &&
        serve(app, address, "mute", parser.value(u"mute"_s).toInt(), delayMs,
              [](quint16) { return Reply(); }) &&
        serve(app, address, "raw", parser.value(u"raw"_s).toInt(), delayMs,
              [&](quint16) -> Reply { return [raw](const QByteArray &) { return raw; }; });
    if (!served)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return StandIn::serveFor(app, seconds);
}
