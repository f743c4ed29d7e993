#include "probe/recordping.h"

#include "probe/pingprobe.h"
#include "serverlist/servertable.h"

void pingRecord(ServerTable &table, PingProbe &probe, int index,
                const std::function<void()> &changed)
{
    const ServerRecord *r = table.at(index);
    if (!r)
        return;
    // The empty records of a table never loaded have no serial: they keep
    // their index.
    const quint32 serial = r->serial;
    const QByteArray address = r->address;
    probe.ping(address, [&](const QByteArray &text) {
        ServerRecord *now = table.at(serial ? table.indexOf(serial) : index);
        if (now && now->serial == serial && now->address == address)
            now->pingtext = text;
        if (changed)
            changed();
    });
}
