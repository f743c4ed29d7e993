/*
 * Turns a JoinRequest into text for the game: console lines when it runs already, arguments when
 * it is being started. Both forms take their command from commandWord and their target from
 * joinTarget, so they name the same join. passwordLine silently gives nothing for a password that
 * passwordProblem rejects, so a caller that wants to tell the user why must ask passwordProblem
 * first.
 */
#include "join/joinlines.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace JoinLines {

namespace {
// The longest value a QuakeWorld userinfo key keeps.
constexpr qsizetype kMaxPasswordLength = 63;

QString commandWord(JoinKind kind)
{
    switch (kind) {
    case JoinKind::Play:
        return u"connect"_s;
    case JoinKind::Observe:
        return u"observe"_s;
    case JoinKind::Qtv:
        return u"qtvplay"_s;
    }
    // Reached only by a value outside the enum. As the switch has no default label, a compiler can
    // warn when a new kind lacks its case.
    return u"connect"_s;
}
} // namespace

bool needsPassword(int needPass, JoinKind kind)
{
    // needPass is a set of bits: 2 asks for a password to watch but not to play, 3 asks for both.
    switch (kind) {
    case JoinKind::Play:
        return (needPass & PlayerPassword) != 0;
    case JoinKind::Observe:
        return (needPass & SpectatorPassword) != 0;
    case JoinKind::Qtv:
        return false;
    }
    return false;
}

QString passwordProblem(const QString &password)
{
    if (password.isEmpty())
        return QCoreApplication::translate("JoinLines", "Enter the server's password.");
    if (password.size() > kMaxPasswordLength)
        return QCoreApplication::translate(
            "JoinLines", "The password is too long: the game keeps at most 63 characters.");
    // The first offending character decides which message the user gets.
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f)
            return QCoreApplication::translate(
                "JoinLines", "The password holds a control character, which Quake's console cannot "
                             "take.");
        if (u > 0x7e)
            return QCoreApplication::translate(
                "JoinLines", "The password holds a character outside plain ASCII (such as a letter "
                             "with an accent), which Quake's console cannot take.");
        if (u == u';' || u == u'"' || u == u'\\')
            return QCoreApplication::translate(
                "JoinLines", "The password holds ; or \" or \\, which would end or split Quake's "
                             "console line.");
    }
    return {};
}

QString passwordLine(JoinKind kind, const QString &password)
{
    if (kind == JoinKind::Qtv || !passwordProblem(password).isEmpty())
        return {};
    // Qtv has returned above, so anything but Play is Observe here.
    const QString key = kind == JoinKind::Play ? u"password"_s : u"spectator"_s;
    return key + u" \""_s + password + u'"';
}

QString joinTarget(const JoinRequest &request)
{
    if (request.kind == JoinKind::Qtv && !request.stream.isEmpty())
        return request.stream + u'@' + request.address;
    return request.address;
}

QString joinCommand(const JoinRequest &request)
{
    return commandWord(request.kind) + u' ' + joinTarget(request);
}

QString proxyLine(const QStringList &proxies)
{
    return u"cl_proxyaddr \""_s + proxies.join(u'@') + u'"';
}

QStringList consoleLines(const JoinRequest &request)
{
    const JoinKind kind = request.kind;
    if (kind == JoinKind::Qtv)
        return {joinCommand(request)};
    const QString sentLine =
        request.password.isEmpty() ? QString() : passwordLine(kind, request.password);
    // The order matters: index 0 is the player's line and index 1 the spectator's, and the
    // replacement below picks by index.
    QStringList lines{u"password \"\""_s, u"spectator \"\""_s};
    if (!sentLine.isEmpty())
        lines[kind == JoinKind::Play ? 0 : 1] = sentLine;
    // This tests whether a list is present, not whether it holds anything: an empty list still
    // adds a line that clears the route.
    if (request.proxies)
        lines.append(proxyLine(*request.proxies));
    // A request made from the address alone has kind Play, so its command is "connect". Watching
    // h:27500 with password abc gives password "", spectator "abc", cl_proxyaddr "" and connect
    // h:27500. Without a usable password line the command stays "observe".
    if (kind == JoinKind::Observe && !sentLine.isEmpty())
        lines.append(joinCommand(JoinRequest(request.address)));
    else
        lines.append(joinCommand(request));
    return lines;
}

QStringList startArguments(const JoinRequest &request)
{
    QStringList args;
    // An empty route adds no argument here, unlike in consoleLines. Route and target are list
    // entries of their own, so they carry no quotes.
    if (request.kind != JoinKind::Qtv && request.proxies && !request.proxies->isEmpty())
        args = {u"+cl_proxyaddr"_s, request.proxies->join(u'@')};
    return args + QStringList{u'+' + commandWord(request.kind), joinTarget(request)};
}

} // namespace JoinLines
