#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>
#include <cstddef>

// One server of the list, holding its own texts: what a conversion, a
// status answer or a test makes before the table takes it. The texts come
// from the outside world as 8-bit bytes and are kept as such;
// displayText() is the one place that turns them into characters for the
// screen.
struct ServerRecord
{
    QByteArray map;
    QByteArray users;
    QByteArray maxusers;
    QByteArray name;
    QByteArray address;
    QByteArray pingtext;
    QByteArray location;
    // Which record this is while its table holds it: the table numbers
    // records as they come in, so a record can be found again after a sort,
    // and one of an earlier list is never taken for one of a new list.
    quint32 serial = 0;

    // Records are equal when their texts are.
    friend bool operator==(const ServerRecord &a, const ServerRecord &b)
    {
        return a.map == b.map && a.users == b.users && a.maxusers == b.maxusers &&
               a.name == b.name && a.address == b.address && a.pingtext == b.pingtext &&
               a.location == b.location;
    }
};

// A record as a list holds it: its texts are views into the list's one
// buffer, so reading a record copies nothing. A view of a table's record
// stays valid until the table takes a new list (a load, or back to
// unloaded): keep a ServerRecord (toRecord()) to hold one longer.
//
// What the table gives for an index it does not hold is a view of no
// record: it reads false and its texts are empty. A view reads like a
// pointer to a record: table.at(i)->name, *table.at(i), if (!record).
struct RecordView
{
    QByteArrayView map;
    QByteArrayView users;
    QByteArrayView maxusers;
    QByteArrayView name;
    QByteArrayView address;
    QByteArrayView pingtext;
    QByteArrayView location;
    quint32 serial = 0;

    // No record.
    RecordView() = default;
    RecordView(std::nullptr_t) {}
    // The texts of a record that holds its own, valid while it lives.
    RecordView(const ServerRecord &record);
    // A record whose texts are still to be set (all empty).
    static RecordView empty();

    explicit operator bool() const { return m_exists; }
    const RecordView *operator->() const { return this; }
    // A copy, so that a reference bound to *table.at(i) never outlives it.
    RecordView operator*() const { return *this; }

    ServerRecord toRecord() const;

    // Equal when their texts are.
    friend bool operator==(const RecordView &a, const RecordView &b);

private:
    bool m_exists = false;
};

// The texts of a record, by field, for code that handles them alike.
enum class RecordField : quint8
{
    Map,
    Users,
    MaxUsers,
    Name,
    Address,
    PingText,
    Location
};
inline constexpr int kRecordFields = 7;
QByteArrayView fieldOf(const RecordView &record, RecordField field);
QByteArrayView &fieldOf(RecordView &record, RecordField field);
QByteArray &fieldOf(ServerRecord &record, RecordField field);

// What a server says of itself replaces what the list said of its map,
// players and ping; its name and address stay.
inline constexpr RecordField kStatusFields[] = {RecordField::PingText, RecordField::Map,
                                                RecordField::Users, RecordField::MaxUsers};
// False when record already said so.
bool takeStatus(ServerRecord &record, const RecordView &fresh);

// Bytes of a record field as text for a caption: every byte is one
// character (Latin-1); control bytes show as U+FFFD so a stray NUL or
// escape cannot cut or garble a caption.
QString displayText(QByteArrayView bytes);
inline QString displayText(const QByteArray &bytes)
{
    return displayText(QByteArrayView(bytes));
}

// A caption or typed text back to the 8-bit form the records hold.
QByteArray recordText(const QString &text);

// The most records a list holds: 9999 is the "not loaded yet" count.
inline constexpr int kMaxServers = 9998;
inline constexpr int kNotLoaded = 9999;
