#pragma once

#include "status/serverdetails.h"

#include <QList>
#include <QString>

// What a user can watch of one listed server: each stream of its match
// that names somewhere to watch (a stream without, or with an address
// that does not read as a watch target, is left out), or for a QTV proxy
// the proxy's own first stream.
namespace WatchChoices {

struct Choice
{
    QString caption; // "LocalQTV — 3 watching"
    QString target;  // as WatchTarget reads it

    friend bool operator==(const Choice &, const Choice &) = default;
};

// address: the server's listed address; proxy: whether it is a QTV proxy
// (its row says so, or its status).
QList<Choice> of(const ServerDetails *details, const QString &address, bool proxy);

} // namespace WatchChoices
