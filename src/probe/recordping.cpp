#include "probe/recordping.h"

#include "probe/pingprobe.h"
#include "serverlist/servertable.h"

void pingRecord(ServerTable &table, PingProbe &probe, int index)
{
    const RecordView r = table.at(index);
    if (!r)
        return;
    // The empty records of a table never loaded have no serial: they keep
    // their index.
    const quint32 serial = r->serial;
    const QByteArray address = r->address.toByteArray();
    // The probe yields between its steps: the callback holds copies, never
    // this frame's locals.
    probe.ping(address, [&table, serial, address, index](const QByteArray &text) {
        const int now = serial ? table.indexOf(serial) : index;
        const RecordView record = table.at(now);
        if (record && record->serial == serial && record->address == address)
            table.setPingText(now, text);
    });
}
