#pragma once

#include "serverlist/recordlist.h"
#include "serverlist/serverrecord.h"

#include <QObject>

// The in-memory server list. Records 0..count()-1 are the loaded servers;
// one more, empty record always stands at index count(), so code that
// reads one past the last server finds empty texts. The records are held
// compactly (RecordList) and read through views.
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
    int upperIndex() const { return m_loading ? m_count : m_records.size() - 1; }

    // The record at index; a view of no record when the table has no such
    // index. Valid until the table takes a new list.
    RecordView at(int index) const;
    // Copies of records 0..count()-1 (for tests).
    QList<ServerRecord> snapshot() const;

    // The index of the record with the given serial, or -1 when the table
    // no longer holds it.
    int indexOf(quint32 serial) const;

    // Back to the start-up state: count 9999, records 0..9999 empty.
    void resetUnloaded();
    // Start of a load: count 0 and a single empty record. The list's
    // records then join the table one at a time (loadNext()), or records
    // are appended; nothing is announced until endLoad().
    void beginLoad(RecordList records = {});
    // The next record of the list being loaded takes index count(), and
    // the count goes up by one. False when every record has joined.
    bool loadNext();
    // Appends a record to a load begun without records.
    void append(const RecordView &record);
    // The load is complete: the new list is announced.
    void endLoad();

    // Orders the loaded records by map (when byMap), then by ping time
    // (when byPing), keeping the order of equal keys; the empty record
    // after them keeps its place.
    void sort(bool byMap, bool byPing);

    // A record's ping text; nothing for an index the table does not hold.
    void setPingText(int index, QByteArrayView text);
    // A record's status as a server told it: its ping text, map and player
    // counts come from fresh; its name and address stay.
    void setStatus(int index, const RecordView &fresh);

signals:
    // The list is new as a whole: every index may hold another record.
    void reset();
    // The texts of the record at index changed.
    void recordChanged(int index);

private:
    bool writable(int index);

    RecordList m_records;
    qint16 m_count = kNotLoaded;
    // Records past count() are still to join (a load under way).
    bool m_loading = false;
    // Every record is still as resetUnloaded() made it.
    bool m_allEmpty = true;
    quint32 m_lastSerial = 0;
};
