/*
 * Reads the time out of a ping text and chooses its caption and colour, testing the fixed texts
 * before the number.
 */
#include "display/pingcolour.h"

bool pingMilliseconds(const QByteArray &pingText, int *milliseconds)
{
    const qsizetype m = pingText.indexOf('m');
    // An "m" at index 0 has no digits before it and fails like a missing one, where indexOf()
    // gives -1.
    if (m <= 0)
        return false;
    bool ok = false;
    const int value = pingText.left(m).trimmed().toInt(&ok);
    if (!ok)
        return false;
    *milliseconds = value;
    return true;
}

PingShown pingColourRule(const QByteArray &pingText)
{
    if (pingText.isEmpty() || pingText == "***")
        return {QByteArrayLiteral("???"), Colours::DarkCyan};
    if (pingText == "Error")
        return {pingText, Colours::DarkRed};
    int v = 0;
    if (!pingMilliseconds(pingText, &v) || v > 300)
        return {pingText, Colours::DarkRed};
    return {pingText, v < 200 ? Colours::DarkGreen : Colours::DarkYellow};
}
