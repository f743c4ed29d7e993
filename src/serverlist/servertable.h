#pragma once

#include "serverlist/serverrecord.h"

#include <QObject>

// The in-memory server list. Records 0..count()-1 are the loaded servers;
// one more, empty record always stands at index count(), so code that
// reads one past the last server finds empty texts.
//
// Records change only through the table, which says so: reset() when the
// list as a whole is new (a load has ended, a sort, the start-up state),
// recordChanged() when one record's texts changed. Whoever shows records
// redraws from these signals.
class ServerTable : public QObject
{
    Q_OBJECT
public:
    // Start-up state: nothing loaded, indexes 0..9999 all empty.
    explicit ServerTable(QObject *parent = nullptr);

    qint16 count() const { return m_count; }
    // Whether a list has been loaded; before the first load count() is
    // 9999 and no index holds a server.
    bool isLoaded() const { return m_count != kNotLoaded; }
    int upperIndex() const { return int(m_records.size()) - 1; }

    // The record at index, or nullptr when the table has no such index.
    const ServerRecord *at(int index) const;
    const QVector<ServerRecord> &records() const { return m_records; }

    // The index of the record with the given serial, or -1 when the table
    // no longer holds it.
    int indexOf(quint32 serial) const;

    // Back to the start-up state: count 9999, records 0..9999 empty.
    void resetUnloaded();
    // Start of a load: count 0 and a single empty record. Nothing is
    // announced until endLoad().
    void beginLoad();
    // Appends a record read from the list file: it takes index count(),
    // a new empty record follows it, and the count goes up by one.
    void append(ServerRecord record);
    // Room for this many records (and the empty one after them), so that
    // a load of a known size allocates once.
    void reserve(int records);
    // The load is complete: the new list is announced.
    void endLoad();

    // Orders the loaded records by map (when byMap), then by ping time
    // (when byPing), keeping the order of equal keys; the empty record
    // after them keeps its place.
    void sort(bool byMap, bool byPing);

    // A record's ping text; nothing for an index the table does not hold.
    void setPingText(int index, const QByteArray &text);
    // A record's status as a server told it: its ping text, map and player
    // counts come from fresh; its name and address stay.
    void setStatus(int index, const ServerRecord &fresh);

signals:
    // The list is new as a whole: every index may hold another record.
    void reset();
    // The texts of the record at index changed.
    void recordChanged(int index);

private:
    ServerRecord *writable(int index);

    QVector<ServerRecord> m_records;
    qint16 m_count = kNotLoaded;
    // Every record is still as resetUnloaded() made it.
    bool m_allEmpty = true;
    quint32 m_lastSerial = 0;
};
