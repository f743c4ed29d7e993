#include "join/consolelook.h"

#include <algorithm>
#include <cstdlib>

namespace ConsoleLook {

namespace {
// How far text stands out from what is behind it in brightness (0..255).
constexpr int kTextContrast = 96;
// A console down shows at least this much text in the band...
constexpr double kLeastConsoleText = 0.05;
// ...and far more than the game behind it: more than half as much again.
constexpr double kMoreText = 1.5;

int brightness(quint32 colour)
{
    return int(std::max({(colour >> 16) & 0xffu, (colour >> 8) & 0xffu, colour & 0xffu}));
}
} // namespace

double textShare(const Band &band)
{
    if (band.width < kColumns || band.height < kRows ||
        band.pixels.size() != qsizetype(band.width) * band.height)
        return 0;
    // Each cell by its middle brightness, so that text in it (less than
    // half of it) does not count as what is behind.
    QList<QList<int>> cells(qsizetype(kColumns) * kRows);
    for (int y = 0; y < band.height; ++y) {
        const int row = y * kRows / band.height;
        for (int x = 0; x < band.width; ++x)
            cells[row * kColumns + x * kColumns / band.width].append(
                brightness(band.pixels[qsizetype(y) * band.width + x]));
    }
    qsizetype standingOut = 0;
    for (QList<int> &cell : cells) {
        const auto middle = cell.begin() + cell.size() / 2;
        std::nth_element(cell.begin(), middle, cell.end());
        const int behind = *middle;
        standingOut += std::count_if(cell.cbegin(), cell.cend(), [behind](int bright) {
            return std::abs(bright - behind) > kTextContrast;
        });
    }
    return double(standingOut) / double(band.pixels.size());
}

bool keyClosedConsole(double textBefore, double textAfter)
{
    return textBefore >= kLeastConsoleText && textBefore > textAfter * kMoreText;
}

} // namespace ConsoleLook
