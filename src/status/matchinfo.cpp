/*
 * Works out from a server's published rules which mode it runs and what phase its match is in.
 * mode() goes from the most telling rule to the least and returns at the first that decides, so
 * the bare numbers count only when nothing is named. state() reads the status text, asks mode() so
 * that race servers are treated apart, and looks at the clients' frags to split standby in two.
 */
#include "status/matchinfo.h"

#include "status/quaketext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace MatchInfo {

namespace {

// Glyphs become plain ASCII before the trim and the lowering, so a value written in Quake's brown
// letters still equals the literals it is compared with.
QString lowerRule(const ServerDetails &details, QByteArrayView key)
{
    return QString::fromLatin1(QuakeText::readable(details.rule(key))).trimmed().toLower();
}

// Without a mode published: teamplay splits maxclients in two teams,
// with the layouts coop and CTF servers are known by.
QString modeFromNumbers(const ServerDetails &details)
{
    const int teamplay = details.ruleNumber("teamplay");
    const int maxClients = details.ruleNumber("maxclients");
    if (teamplay > 0) {
        // These layouts come before the division below: teamplay 2 with 24 places is coop, not
        // 12on12.
        if (teamplay == 2 && (maxClients == 26 || maxClients == 24 || maxClients == 12))
            return u"coop"_s;
        if (teamplay == 4 && maxClients == 16)
            return u"ctf"_s;
        if (teamplay == 4 && details.ruleNumber("deathmatch") == 5)
            return u"clan arena"_s;
        // Whole division, so 8 places give "4on4" and 9 do too.
        const int perTeam = maxClients / 2;
        return u"%1on%1"_s.arg(perTeam);
    }
    return maxClients == 2 ? u"1on1"_s : u"ffa"_s;
}

bool fragsOnBoard(const ServerDetails &details)
{
    return std::any_of(details.clients.cbegin(), details.clients.cend(),
                       [](const ClientInfo &c) { return !c.spectator && c.frags > 0; });
}

} // namespace

QString mode(const ServerDetails &details)
{
    QString gameDir = lowerRule(details, "*gamedir");
    // KTX run from a folder of its own is still QuakeWorld's deathmatch.
    if (gameDir.isEmpty() || gameDir == u"ktx")
        gameDir = u"qw"_s;
    // Must come before the next test, which would return the folder's own name as the mode.
    if (gameDir == u"ktx-ffa")
        return u"ffa"_s;
    if (gameDir != u"qw")
        return gameDir;
    if (details.hasRule("mode")) {
        const QString ktxMode = lowerRule(details, "mode");
        // Tested before the cut at "-": "solo-race" has to read race, not "solo".
        if (ktxMode.endsWith(u"race"))
            return u"race"_s;
        return ktxMode.section(u'-', 0, 0);
    }
    if (details.hasRule("ktxmode"))
        return lowerRule(details, "ktxmode");
    return modeFromNumbers(details);
}

State state(const ServerDetails &details)
{
    const QString status =
        QString::fromLatin1(QuakeText::readable(details.rule("status"))).trimmed();
    if (status.isEmpty())
        return {};
    if (mode(details) == u"race")
        return {Phase::Waiting, -1, QCoreApplication::translate("MatchInfo", "Standby")};
    if (status.compare(u"Standby", Qt::CaseInsensitive) == 0) {
        // Only a player above zero counts; spectators and negative frags leave it at standby.
        if (fragsOnBoard(details))
            return {Phase::ScoreScreen, -1,
                    QCoreApplication::translate("MatchInfo", "Score screen")};
        return {Phase::Waiting, -1, QCoreApplication::translate("MatchInfo", "Standby")};
    }
    if (status.compare(u"Countdown", Qt::CaseInsensitive) == 0 ||
        status.compare(u"Forcestart", Qt::CaseInsensitive) == 0)
        return {Phase::Countdown, -1, QCoreApplication::translate("MatchInfo", "Countdown")};
    // At most six digits, so toInt() cannot overflow; "12 min left" gives 12.
    static const QRegularExpression minutesLeft(u"^(\\d{1,6}) min left$"_s);
    if (const QRegularExpressionMatch m = minutesLeft.match(status); m.hasMatch()) {
        const int minutes = m.captured(1).toInt();
        return {Phase::Started, minutes,
                QCoreApplication::translate("MatchInfo", "%1 min left").arg(minutes)};
    }
    // Unknown also covers a status that matched nothing above; its text is then filled, while
    // without a status it is empty.
    return {Phase::Unknown, -1, status};
}

} // namespace MatchInfo
