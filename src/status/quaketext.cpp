#include "status/quaketext.h"

#include <array>

namespace QuakeText {

namespace {

// The readable character of each glyph of the low half's control range;
// 0 where the glyph reads as nothing.
constexpr std::array<char, 32> kControlGlyphs = {
    0,   '#', '#', '#', '#', '.', '#', '#', // 05: dot
    '#', ' ', ' ', '#', ' ', ' ', '.', '.', // 09-0D: blanks, 0E/0F: dots
    '[', ']', '0', '1', '2', '3', '4', '5', // 10/11: brackets, gold digits
    '6', '7', '8', '9', '.', '<', '=', '>', // 1C: dot, 1D-1F: a bar
};

char readableChar(uchar quake)
{
    const uchar low = quake & 0x7f;
    if (low < kControlGlyphs.size())
        return kControlGlyphs[low];
    return low == 0x7f ? 0 : char(low);
}

} // namespace

Colour colourOf(uchar quake)
{
    const uchar low = quake & 0x7f;
    if (low >= 0x10 && low <= 0x1b)
        return Colour::Gold;
    return quake & 0x80 ? Colour::Brown : Colour::White;
}

QByteArray readable(QByteArrayView quake)
{
    QByteArray out;
    out.reserve(quake.size());
    for (char c : quake) {
        if (const char r = readableChar(uchar(c)))
            out += r;
    }
    return out;
}

QList<Run> colouredRuns(QByteArrayView quake)
{
    QList<Run> runs;
    for (char c : quake) {
        const char r = readableChar(uchar(c));
        if (!r)
            continue;
        const Colour colour = colourOf(uchar(c));
        if (runs.isEmpty() || runs.back().colour != colour)
            runs.append(Run{QString(), colour});
        runs.back().text += QLatin1Char(r);
    }
    return runs;
}

} // namespace QuakeText
