#include "join/keynotation.h"

namespace KeyNotation {

QList<KeyStroke> parse(const QString &notation)
{
    QList<KeyStroke> strokes;
    bool alt = false;
    for (const QChar c : notation) {
        if (c == u'%') {
            alt = true;
            continue;
        }
        strokes.append({c.toLower(), alt});
        alt = false;
    }
    return strokes;
}

qsizetype pickWindow(const QStringList &titles, const QString &wanted)
{
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (titles[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (titles[i].startsWith(wanted, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace KeyNotation
