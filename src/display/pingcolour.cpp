/*
 * Sorts a ping text into a caption and a colour: the fixed texts are matched first, and whatever
 * is left must yield a number or it counts as a failed ping.
 */
#include "display/pingcolour.h"

bool pingMilliseconds(QByteArrayView pingText, int *milliseconds)
{
    const qsizetype m = pingText.indexOf('m');
    // Covers both no "m" (-1) and an "m" in first place (0), which leaves no digits.
    if (m <= 0)
        return false;
    bool ok = false;
    const int value = pingText.first(m).trimmed().toInt(&ok);
    if (!ok)
        return false;
    *milliseconds = value;
    return true;
}

PingShown pingColourRule(QByteArrayView pingText)
{
    if (pingText.isEmpty() || pingText == "***")
        return {QByteArrayLiteral("???"), Colours::DarkCyan};
    if (pingText == "Error")
        return {pingText.toByteArray(), Colours::DarkRed};
    int v = 0;
    if (!pingMilliseconds(pingText, &v) || v > 300)
        return {pingText.toByteArray(), Colours::DarkRed};
    return {pingText.toByteArray(), v < 200 ? Colours::DarkGreen : Colours::DarkYellow};
}
