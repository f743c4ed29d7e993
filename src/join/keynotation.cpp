/*
 * Turns key notation into strokes in one pass, with a pending Alt that the next key takes and
 * clears.
 */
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

} // namespace KeyNotation
