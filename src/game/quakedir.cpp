/*
 * Turns the typed directory text into a path and finds files there in any letter case; normalised
 * and nativePath work on the text alone, and only findFile reads the disk.
 */
#include "game/quakedir.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace QuakeDir {

namespace {
// Only blanks count, as the users' texts were always trimmed of blanks.
QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}
} // namespace

QString normalised(const QString &text)
{
    if (text.endsWith(u'\\'))
        return text;
    return trimBlanks(text) + u'\\';
}

QString nativePath(const QString &text, const QString &base)
{
    QString path = text;
    // Dropping the drive does not make a path absolute: "c:quake\" becomes "quake\" and lands
    // under base, while "c:\quake\" becomes "/quake".
    if (path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter() &&
        path.at(0).unicode() < 0x80)
        path.remove(0, 2);
    path.replace(u'\\', u'/');
    if (!path.startsWith(u'/'))
        path = base + u'/' + path;
    return QDir::cleanPath(path);
}

QString findFile(const QString &directory, const QString &name)
{
    const QDir dir(directory);
    if (!dir.exists())
        return QString();
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (entries.contains(name))
        return name;
    // Entries come sorted by name, so of several that differ only in case the first in that order
    // wins.
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

} // namespace QuakeDir
