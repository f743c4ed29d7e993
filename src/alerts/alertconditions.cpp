/*
 * Decides whether a server's answer is news for an alert and words the notice. Each call of
 * observe compares the answer with the alert's Memory and then overwrites that memory, so the
 * answers of one server have to come in order and with the same Memory object. The helpers reduce
 * the details to plain facts: standing by, under way, condition holding, friends present.
 * noticeText keeps no state and builds the line from the same details.
 */
#include "alerts/alertconditions.h"

#include "filter/friendwatch.h"
#include "status/matchinfo.h"
#include "status/openslots.h"
#include "status/quaketext.h"
#include "status/scoreboard.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace AlertConditions {

namespace {

// The notices' texts are translated under this name.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(AlertConditions)
};

QString readable(const QByteArray &quake)
{
    return QString::fromLatin1(QuakeText::readable(quake)).simplified();
}

// The server's own name when it told one, else the name the alert keeps.
QString serverName(const Alert &alert, const ServerDetails &details)
{
    const QString told = readable(details.rule("hostname"));
    return told.isEmpty() ? Alerts::serverText(alert) : told;
}

// A "map" rule that is present wins even when its text is empty; "mapname" is read only when there
// is no "map" rule.
QString mapOf(const ServerDetails &details)
{
    return readable(details.hasRule("map") ? details.rule("map") : details.rule("mapname"));
}

// "TEXT — part, part", leaving out the parts that are empty.
QString withParts(const QString &text, QStringList parts)
{
    // Qt counts a null and an empty string as equal, so this removes both sorts.
    parts.removeAll(QString());
    return parts.isEmpty() ? text : text + u" \u2014 "_s + parts.join(u", "_s);
}

bool standingBy(const ServerDetails &details)
{
    return readable(details.rule("status")).compare(u"Standby", Qt::CaseInsensitive) == 0;
}

bool matchUnderWay(const ServerDetails &details)
{
    const MatchInfo::Phase phase = MatchInfo::state(details).phase;
    return phase == MatchInfo::Phase::Countdown || phase == MatchInfo::Phase::Started;
}

// Meant for SlotFree and OneMoreNeeded alone: a kind other than SlotFree gets the answer for
// OneMoreNeeded. A slot counts as free only when the player limit is above 0.
bool holds(AlertKind kind, const ServerDetails &details)
{
    if (kind == AlertKind::SlotFree)
        return Scoreboard::facts(details).maxPlayers > 0 &&
               !OpenSlots::isFull(details, OpenSlots::Seat::Player);
    return OpenSlots::playersNeeded(details) == 1;
}

QStringList friendsOn(const Alert &alert, const ServerDetails &details, const QStringList &friends)
{
    QStringList names;
    for (const FriendWatch::Sighting &s :
         FriendWatch::whoIsWhere(friends, {{alert.address, details}}))
        names.append(s.friendName);
    return names;
}

} // namespace

std::optional<QString> observe(const Alert &alert, Memory &memory, const ServerDetails &details,
                               const QStringList &friends)
{
    switch (alert.kind) {
    case AlertKind::MatchStarts: {
        // The old memory has to be read before the next line replaces it. Answers of Standby,
        // Countdown, Started give silence, a notice, silence, because the Countdown answer already
        // cleared standingBy.
        const bool started = memory.standingBy && matchUnderWay(details);
        memory.standingBy = standingBy(details);
        return started ? std::optional(noticeText(alert, details)) : std::nullopt;
    }
    case AlertKind::SlotFree:
    case AlertKind::OneMoreNeeded: {
        const bool now = holds(alert.kind, details);
        // Only the change from not holding to holding is news. With 8 places, answers of 8, 7, 6,
        // 8 and 7 players speak at the second and the fifth.
        const bool news = now && !memory.holding;
        memory.holding = now;
        return news ? std::optional(noticeText(alert, details)) : std::nullopt;
    }
    case AlertKind::FriendJoins: {
        const QStringList there = friendsOn(alert, details, friends);
        QStringList arrived;
        for (const QString &name : there) {
            if (!memory.friendsThere.contains(name))
                arrived.append(name);
        }
        // The whole list is replaced, not added to, so a friend who leaves and comes back is told
        // of again. With Ann remembered and Ann and Milton there now, only Milton has arrived.
        memory.friendsThere = there;
        if (arrived.isEmpty())
            return std::nullopt;
        return noticeText(alert, details, arrived);
    }
    }
    return std::nullopt;
}

QString noticeText(const Alert &alert, const ServerDetails &details,
                   const QStringList &arrivedFriends)
{
    const QString server = serverName(alert, details);
    const QString map = mapOf(details);
    const QString mode = details.rules.isEmpty() ? QString() : MatchInfo::mode(details);
    switch (alert.kind) {
    case AlertKind::MatchStarts:
        return withParts(Texts::tr("A match starts on %1").arg(server),
                         {MatchInfo::state(details).text, map, mode});
    case AlertKind::SlotFree: {
        const Scoreboard::Facts f = Scoreboard::facts(details);
        return withParts(Texts::tr("A slot is free on %1").arg(server),
                         {Texts::tr("%1 of %2 players").arg(f.players).arg(f.maxPlayers), map});
    }
    case AlertKind::OneMoreNeeded:
        return withParts(Texts::tr("%1 needs 1 more player").arg(server), {mode, map});
    case AlertKind::FriendJoins: {
        QString names = arrivedFriends.join(u", "_s);
        // Three names A, B and C become "A, B and C": all but the last are joined with commas,
        // then the last is added. Passing both texts to one arg call keeps a "%2" inside a
        // player's name from being taken for a place to fill.
        if (arrivedFriends.size() > 1)
            names = Texts::tr("%1 and %2")
                        .arg(arrivedFriends.mid(0, arrivedFriends.size() - 1).join(u", "_s),
                             arrivedFriends.last());
        return withParts(Texts::tr("%1 joined %2").arg(names, server), {map, mode});
    }
    }
    return {};
}

} // namespace AlertConditions
