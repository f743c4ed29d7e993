#pragma once

#include <QList>
#include <QtGlobal>

// Telling from a game's picture whether its console key opened the
// console or closed it: a console is lines of text, bright on what is
// behind them, where the game shows little text. The picture is read in a
// band across the lower part of where a console comes down (down to at
// least the middle of the window, its newest lines at the bottom), below
// the few lines of notices a game shows at the top while it is up. Plain
// logic; the X11 layer reads the pixels.
namespace ConsoleLook {

// The band, as shares of the window's height, and the grid of cells it
// is cut into.
constexpr double kBandTop = 0.25;
constexpr double kBandBottom = 0.45;
constexpr int kColumns = 16;
constexpr int kRows = 4;

// Pixels of the band, 0xRRGGBB, row after row.
struct Band
{
    int width = 0;
    int height = 0;
    QList<quint32> pixels;
};

// The share (0 to 1) of the band's pixels that stand out in brightness
// from the middle colour of their cell as text does from what is behind
// it. 0 for an empty or malformed band.
double textShare(const Band &band);

// Whether the console key, pressed between a picture with textBefore and
// one with textAfter, closed a console that was down: far more text
// before than after. A key that opened the console, or did nothing (a
// game that keeps its console down while it connects), says no.
bool keyClosedConsole(double textBefore, double textAfter);

} // namespace ConsoleLook
