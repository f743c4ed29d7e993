/*
 * Tells whether a seat is left for a player or a spectator, and how many players a team match
 * still waits for. The counts come from Scoreboard::facts(), the mode and phase from MatchInfo,
 * and summary() turns both into one short phrase.
 */
#include "status/openslots.h"

#include "status/matchinfo.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace OpenSlots {

namespace {

// Players a side in a "NonN" mode; 0 for any other mode.
int playersPerTeam(const QString &mode)
{
    static const QRegularExpression teams(u"^(\\d{1,2})on(\\d{1,2})$"_s);
    const QRegularExpressionMatch m = teams.match(mode);
    // The sides are compared as text, so "2on4" gives 0, and so does "02on2".
    if (!m.hasMatch() || m.captured(1) != m.captured(2))
        return 0;
    return m.captured(1).toInt();
}

} // namespace

bool isFull(const Scoreboard::Facts &facts, Seat seat)
{
    if (seat == Seat::Player)
        return facts.maxPlayers > 0 && facts.players >= facts.maxPlayers;
    return facts.maxSpectators > 0 && facts.spectators >= facts.maxSpectators;
}

bool isFull(const ServerDetails &details, Seat seat)
{
    return isFull(Scoreboard::facts(details), seat);
}

int playersNeeded(const ServerDetails &details)
{
    if (MatchInfo::state(details).phase != MatchInfo::Phase::Waiting)
        return 0;
    const int perTeam = playersPerTeam(MatchInfo::mode(details));
    // Takes in "0on0" as well, which MatchInfo::mode() gives when teamplay is on but maxclients is
    // missing.
    if (perTeam <= 0)
        return 0;
    const Scoreboard::Facts facts = Scoreboard::facts(details);
    // A "4on4" wants 8 places; with maxclients 6 only 6 can be filled, so 2 players present leave
    // 4 needed.
    const int places = facts.maxPlayers > 0 ? qMin(2 * perTeam, facts.maxPlayers) : 2 * perTeam;
    // More players than the mode has places would give a negative number, hence the floor at 0.
    return qMax(0, places - facts.players);
}

QString summary(const ServerDetails &details)
{
    const Scoreboard::Facts facts = Scoreboard::facts(details);
    if (isFull(facts, Seat::Player)) {
        if (facts.spectators > 0)
            return QCoreApplication::translate("OpenSlots", "full \u2014 %1 waiting to join")
                .arg(facts.spectators);
        return QCoreApplication::translate("OpenSlots", "full");
    }
    if (const int needed = playersNeeded(details); needed > 0)
        return QCoreApplication::translate("OpenSlots", "needs %1 more").arg(needed);
    return {};
}

} // namespace OpenSlots
