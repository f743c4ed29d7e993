#pragma once

#include "live/endpoint.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// What masters are asked and what they answer.
//
// QuakeWorld: the query is "c\n\0"; the reply is "d\n", with or without
// the FF FF FF FF prefix, then six bytes a server: the IPv4 address and the
// port, both big-endian. A long list comes in several replies.
//
// dpmaster (NetQuake): the query is FF FF FF FF "getservers
// DarkPlaces-Quake 3 empty full"; the reply is FF FF FF FF
// "getserversResponse", then "\" and six bytes a server, and "\EOT\0\0\0"
// after the last server of the list.
namespace MasterProtocol {

QByteArray quakeWorldQuery();
QByteArray dpMasterQuery();

struct Reply
{
    bool valid = false;      // the datagram is a reply of this kind
    QList<Endpoint> servers; // in reply order, as listed
    bool endOfList = false;  // dpmaster: the end mark was seen
};

// Servers listed with an address that cannot be a game server (see
// isServerAddress) are left out; a cut-off last entry is ignored.
Reply parseQuakeWorldReply(QByteArrayView datagram);
Reply parseDpMasterReply(QByteArrayView datagram);

// The reply datagrams a master sends for a list, at most perDatagram
// servers each; also used by the master double and the tests.
QList<QByteArray> quakeWorldReplies(const QList<Endpoint> &servers, int perDatagram);
QList<QByteArray> dpMasterReplies(const QList<Endpoint> &servers, int perDatagram);

} // namespace MasterProtocol
