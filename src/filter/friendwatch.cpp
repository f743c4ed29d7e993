/*
 * Finds friends among the clients of kept servers and words the news. parseFriends() yields the
 * names whoIsWhere() looks for, newlyAppeared() drops the sightings an earlier set already held,
 * and noticeText() phrases one of them. No state lives here, so the earlier set must come from the
 * caller.
 */
#include "filter/friendwatch.h"

#include "status/quaketext.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace FriendWatch {

QList<Sighting> whoIsWhere(const QStringList &friends, const QList<KeptServer> &servers)
{
    QList<Sighting> seen;
    if (friends.isEmpty())
        return seen;
    // Each friend by the name compared, case ignored; the first spelling
    // of a name wins.
    QHash<QString, QString> friendOf;
    for (const QString &f : friends) {
        // Keys are folded but not trimmed, while client names are trimmed below, so friends must
        // arrive trimmed, as parseFriends() leaves them.
        const QString key = f.toCaseFolded();
        if (!friendOf.contains(key))
            friendOf.insert(key, f);
    }
    Sightings found;
    for (const auto &[address, details] : servers) {
        for (const ClientInfo &client : details.clients) {
            const QString name = QString::fromLatin1(QuakeText::readable(client.name)).trimmed();
            const auto f = friendOf.constFind(name.toCaseFolded());
            // The empty test matters when the list holds an empty friend, which would otherwise
            // match every nameless client.
            if (name.isEmpty() || f == friendOf.cend())
                continue;
            const Sighting s{*f, address};
            // The set answers the repeat test and the list keeps the order; two clients of the
            // same name on one server give one sighting.
            if (!found.contains(s)) {
                found.insert(s);
                seen.append(s);
            }
        }
    }
    return seen;
}

QList<Sighting> newlyAppeared(const Sightings &before, const QList<Sighting> &now)
{
    QList<Sighting> fresh;
    for (const Sighting &s : now)
        if (!before.contains(s))
            fresh.append(s);
    return fresh;
}

QString noticeText(const QString &name, const QString &server, const QString &map,
                   const QString &mode)
{
    // Parts without a visible character are dropped before joining, so map "dm6" with an empty
    // mode gives "dm6" and no comma.
    const QString details =
        QStringList{map, mode}.filter(QRegularExpression(u"\\S"_s)).join(u", "_s);
    if (details.isEmpty())
        return QCoreApplication::translate("FriendWatch", "%1 is playing on %2").arg(name, server);
    return QCoreApplication::translate("FriendWatch", "%1 is playing on %2 \u2014 %3")
        .arg(name, server, details);
}

QStringList parseFriends(const QString &text)
{
    QStringList names;
    // Lines and commas alike part the names; a pattern would be compiled
    // at every start for this.
    for (const QString &part : QString(text).replace(u'\n', u',').split(u',')) {
        const QString name = part.trimmed();
        // The first spelling stays: "Ann, bob, ANN" gives Ann and bob.
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

} // namespace FriendWatch
