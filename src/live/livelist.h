#pragma once

#include "live/endpoint.h"
#include "live/statusprotocol.h"
#include "live/statusstore.h"
#include "serverlist/serverrecord.h"

#include <QList>
#include <QString>
#include <QTime>

// One server that answered its status query.
struct LiveServer
{
    Endpoint address;
    Protocol protocol = Protocol::QuakeWorld;
    ServerStatus status;
    int roundTripMs = 0; // from the last query sent to its answer, rounded up

    friend bool operator==(const LiveServer &, const LiveServer &) = default;
};

// What a live update found.
struct LiveResult
{
    // False when no master answered (or none could be asked): a failure
    // that must leave the previous list alone.
    bool masterAnswered = false;
    int listed = 0;            // distinct servers the masters listed, at most kMaxServers
    qsizetype leftOut = 0;     // further entries past kMaxServers
    QList<LiveServer> servers; // those that answered, in the order they were listed
    QByteArray list;           // the list file's bytes
    QString heading;           // the list's heading
    StatusStore details;       // the full status of those that answered, when kept
};

// Turning answers into the list file.
namespace LiveList {

// The location a live list gives a QuakeWorld TV proxy, where a game
// server's says its protocol.
inline constexpr char kQtvLocation[] = "QTV";

// The list-file record: address "ip:port", location the protocol's name
// (or kQtvLocation),
// name, map, users (players) and maxusers; the ping text of the round trip.
ServerRecord record(const LiveServer &server);

// One list-file line per server, in the given order.
QByteArray listFile(const QList<LiveServer> &servers);

// "Live: 14 of 15 servers answered at 23:41"
QString heading(int answered, int listed, const QTime &at);

// "12ms"
QByteArray pingText(int roundTripMs);

} // namespace LiveList
