#pragma once

#include "status/serverdetails.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>

// Friends: the player names a user watches for. After every update the
// list's kept statuses say who is where; a friend seen on a server where
// the update before did not see them is news, told once until they leave.
namespace FriendWatch {

struct Sighting
{
    QString friendName; // as the user wrote it in the list
    QByteArray address; // the server's
    friend bool operator==(const Sighting &, const Sighting &) = default;
};

inline size_t qHash(const Sighting &s, size_t seed = 0) noexcept
{
    return qHashMulti(seed, s.friendName, s.address);
}

using Sightings = QSet<Sighting>;

using KeptServer = std::pair<QByteArray, ServerDetails>; // address, its kept status

// The friends on each server: a client (player or spectator) whose
// readable name equals a friend's, case ignored; blank friends watch
// nobody. In the servers' order, each friend once per server.
QList<Sighting> whoIsWhere(const QStringList &friends, const QList<KeptServer> &servers);

// The sightings of now that before did not hold, in the order of now: a
// friend who stays on a server is not news again; one who left and is
// back is.
QList<Sighting> newlyAppeared(const Sightings &before, const QList<Sighting> &now);

// The notification's text: "NAME is playing on SERVER — MAP, MODE"; the
// parts the server did not tell are left out with their separator.
QString noticeText(const QString &name, const QString &server, const QString &map,
                   const QString &mode);

// The friends list as typed: one name a line or comma-separated, blanks
// trimmed, repeats (case ignored) dropped.
QStringList parseFriends(const QString &text);

} // namespace FriendWatch
