/*
 * Decides on windows by class or title and on console lines by their characters, without touching
 * the desktop itself. Both window searches walk the list in the order given and return an index
 * into it, so the result holds only while that list stays unchanged. pickClient relies on
 * isKnownClient, which tries both class parts against the names in knownClasses.
 */
#include "join/gameclients.h"

using namespace Qt::Literals::StringLiterals;

namespace GameClients {

QStringList knownClasses()
{
    return {u"ezquake"_s,     u"quakespasm"_s, u"darkplaces"_s, u"fteqw"_s,
            u"fodquake"_s,    u"vkquake"_s,    u"ironwail"_s,   u"tyrquake"_s,
            u"tyr-glquake"_s, u"joequake"_s,   u"qwcl"_s,       u"glqwcl"_s,
            u"nquake"_s,      u"quakeforge"_s, u"nq-x11"_s,     u"qw-client-x11"_s};
}

namespace {
bool matches(const QString &part, const QString &known)
{
    if (!part.startsWith(known, Qt::CaseInsensitive))
        return false;
    if (part.size() == known.size())
        return true;
    // The two checks above leave only a longer part, so this index exists. For quakespasm,
    // "quakespasm-sdl" passes by its "-" and "quakespasmx" fails.
    const QChar next = part.at(known.size());
    return next == u'-' || next == u'_' || next == u'.';
}
} // namespace

bool isKnownClient(const QString &resName, const QString &resClass)
{
    const QStringList known = knownClasses();
    for (const QString &name : known) {
        if (matches(resName, name) || matches(resClass, name))
            return true;
    }
    return false;
}

qsizetype pickClient(const QList<WindowInfo> &windows)
{
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (isKnownClient(windows[i].resName, windows[i].resClass))
            return i;
    }
    return -1;
}

qsizetype pickPasteWindow(const QList<WindowInfo> &windows, const QString &wanted,
                          const std::function<bool(qint64 pid)> &isGame)
{
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // isGame is asked only once the title fits.
        if (windows[i].title.compare(wanted, Qt::CaseInsensitive) == 0 && isGame(windows[i].pid))
            return i;
    }
    return -1;
}

bool isTypeable(const QString &line)
{
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e || u == u'`' || u == u'~')
            return false;
    }
    return true;
}

} // namespace GameClients
