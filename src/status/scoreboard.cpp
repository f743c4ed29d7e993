/*
 * Turns a server's details into what the screen shows: a sorted board, the server's own numbers,
 * and a tooltip built from both. board() parts the clients into players and spectators, sorts
 * them, then adds up teams from the sorted players. playersToolTip() takes its lines from board(),
 * and adds the phrase from OpenSlots, which itself calls facts() here, and the stream captions
 * from QtvStreams.
 */
#include "status/scoreboard.h"

#include "status/openslots.h"
#include "status/qtvstreams.h"
#include "status/quaketext.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Scoreboard {

namespace {

QString readableName(const ClientInfo &c)
{
    return QString::fromLatin1(QuakeText::readable(c.name));
}

// Compares what is read, not the bytes, so colour and case do not affect the order.
bool byName(const ClientInfo &a, const ClientInfo &b)
{
    return readableName(a).compare(readableName(b), Qt::CaseInsensitive) < 0;
}

QList<TeamTotal> teamTotals(const QList<ClientInfo> &players)
{
    QList<TeamTotal> teams;
    for (const ClientInfo &p : players) {
        // Teams are told apart by their raw bytes: the same word in white and in brown makes two
        // teams.
        auto it = std::find_if(teams.begin(), teams.end(),
                               [&](const TeamTotal &t) { return t.team == p.team; });
        // insert() returns an iterator that is valid after the list has grown; the old one may not
        // be.
        if (it == teams.end())
            it = teams.insert(teams.end(), TeamTotal{p.team, 0, 0});
        it->frags += p.frags;
        ++it->players;
    }
    // Teams with equal frags stay in the order they were met. As the players come in sorted, the
    // team with the higher placed player leads: 10+0 goes before 6+4.
    std::stable_sort(teams.begin(), teams.end(),
                     [](const TeamTotal &a, const TeamTotal &b) { return a.frags > b.frags; });
    return teams;
}

} // namespace

Board board(const ServerDetails &details)
{
    Board b;
    for (const ClientInfo &c : details.clients)
        (c.spectator ? b.spectators : b.players).append(c);
    std::stable_sort(b.players.begin(), b.players.end(),
                     [](const ClientInfo &x, const ClientInfo &y) {
                         return x.frags != y.frags ? x.frags > y.frags : byName(x, y);
                     });
    std::stable_sort(b.spectators.begin(), b.spectators.end(), byName);
    // Has to follow the sort of the players, which settles ties between teams.
    if (details.ruleNumber("teamplay") > 0)
        b.teams = teamTotals(b.players);
    return b;
}

Facts facts(const ServerDetails &details)
{
    Facts f;
    f.players = details.playerCount();
    f.spectators = details.spectatorCount();
    // Chosen by presence, not value: a "maxclients" that is no number reads 0 and does not fall
    // back to the other key.
    f.maxPlayers = details.hasRule("maxclients") ? details.ruleNumber("maxclients")
                                                 : details.ruleNumber("sv_maxclients");
    // The fallback of -1 keeps a server that says nothing apart from one that says 0.
    f.maxSpectators = details.ruleNumber("maxspectators", -1);
    const int needpass = details.ruleNumber("needpass");
    // The two bits are independent: 3 sets both flags, 2 only the spectators'.
    f.playerPassword = needpass & 1;
    f.spectatorPassword = needpass & 2;
    f.country =
        QString::fromLatin1(QuakeText::readable(details.rule("countrycode"))).trimmed().toUpper();
    return f;
}

QString playersToolTip(const ServerDetails &details)
{
    const Board b = board(details);
    QStringList lines;
    for (const ClientInfo &p : b.players)
        lines << u"%1  %2"_s.arg(readableName(p), QString::number(p.frags));
    if (lines.isEmpty())
        lines << QCoreApplication::translate("Scoreboard", "No players");
    lines << QCoreApplication::translate("Scoreboard", "Spectators: %1").arg(b.spectators.size());
    if (const QString place = OpenSlots::summary(details); !place.isEmpty())
        lines << place;
    for (const QtvStream &s : details.streams)
        lines << QCoreApplication::translate("Scoreboard", "QTV: %1").arg(QtvStreams::caption(s));
    return lines.join(u'\n');
}

} // namespace Scoreboard
