#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One server of the list. The texts come from the outside world as 8-bit
// bytes and are kept as such; displayText() is the one place that turns
// them into characters for the screen.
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

// What a server says of itself replaces what the list said of its map,
// players and ping; its name and address stay. False when record already
// said so.
bool takeStatus(ServerRecord &record, const ServerRecord &fresh);

// Bytes of a record field as text for a caption: every byte is one
// character (Latin-1); control bytes show as U+FFFD so a stray NUL or
// escape cannot cut or garble a caption.
QString displayText(const QByteArray &bytes);

// A caption or typed text back to the 8-bit form the records hold.
QByteArray recordText(const QString &text);

// The most records a list holds: 9999 is the "not loaded yet" count.
inline constexpr int kMaxServers = 9998;
inline constexpr int kNotLoaded = 9999;
