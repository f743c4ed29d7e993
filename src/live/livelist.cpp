/*
 * Formats servers that answered as list-file records and lines, and builds the list's heading and
 * ping text.
 */
#include "live/livelist.h"

#include "serverlist/listfile.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace LiveList {

ServerRecord record(const LiveServer &server)
{
    ServerRecord r;
    r.address = server.address.text();
    // The proxy flag wins over the protocol, so a proxy's record doesn't tell which protocol it
    // was asked in.
    r.location = server.status.qtvProxy ? kQtvLocation : protocolName(server.protocol);
    r.name = server.status.name;
    r.map = server.status.map;
    r.users = QByteArray::number(server.status.players);
    r.maxusers = QByteArray::number(server.status.maxPlayers);
    r.pingtext = pingText(server.roundTripMs);
    return r;
}

QByteArray listFile(const QList<LiveServer> &servers)
{
    QByteArray out;
    // 64 bytes a line is only a first reservation; longer lines make the array grow.
    out.reserve(servers.size() * 64);
    for (const LiveServer &server : servers)
        out += ListFile::formatLine(record(server));
    return out;
}

QString heading(int answered, int listed, const QTime &at)
{
    return QCoreApplication::translate("LiveList", "Live: %1 of %2 servers answered at %3")
        .arg(QString::number(answered), QString::number(listed), at.toString(u"HH:mm"_s));
}

QByteArray pingText(int roundTripMs)
{
    return QByteArray::number(roundTripMs) + "ms";
}

} // namespace LiveList
