#pragma once

#include "serverlist/serverrecord.h"

// The in-memory server list. Records 0..count()-1 are the loaded servers;
// one more, empty record always stands at index count(), so code that
// reads one past the last server finds empty texts.
class ServerTable
{
public:
    // Start-up state: nothing loaded, indexes 0..9999 all empty.
    ServerTable();

    qint16 count() const { return m_count; }
    int upperIndex() const { return int(m_records.size()) - 1; }

    // The record at index, or nullptr when the table has no such index.
    ServerRecord *at(int index);
    const ServerRecord *at(int index) const;

    // Back to the start-up state: count 9999, records 0..9999 empty.
    void resetUnloaded();
    // Start of a load: count 0 and a single empty record.
    void beginLoad();
    // Appends a record read from the list file: it takes index count(),
    // a new empty record follows it, and the count goes up by one.
    void append(ServerRecord record);
    // Room for this many records (and the empty one after them), so that
    // a load of a known size allocates once.
    void reserve(int records);

    // The index of the record with the given serial, or -1 when the table
    // no longer holds it.
    int indexOf(quint32 serial) const;

    QVector<ServerRecord> &records() { return m_records; }
    const QVector<ServerRecord> &records() const { return m_records; }

private:
    QVector<ServerRecord> m_records;
    qint16 m_count = kNotLoaded;
    quint32 m_lastSerial = 0;
};
