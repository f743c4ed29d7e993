#pragma once

#include <QByteArray>

// A colour of the window's design, as red, green, blue.
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

namespace Colours {
inline constexpr Rgb DarkCyan{0, 128, 128};
inline constexpr Rgb DarkRed{128, 0, 0};
inline constexpr Rgb DarkGreen{0, 128, 0};
inline constexpr Rgb DarkYellow{128, 128, 0};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb Purple{128, 0, 128};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb LightGrey{192, 192, 192};
inline constexpr Rgb Black{0, 0, 0};
} // namespace Colours

// How a ping text is shown: its caption and text colour.
struct PingShown
{
    QByteArray caption;
    Rgb colour;
};

// The whole number in front of the first lower-case "m" of a ping text
// ("123ms" gives 123); false when there is no "m", nothing in front of it,
// or no whole number there.
bool pingMilliseconds(QByteArrayView pingText, int *milliseconds);

// The ping colour rule: empty or "***" show "???" in dark cyan, "Error" in
// dark red, a time text as it is, dark green below 200, dark yellow from
// 200 to 300 and dark red above. A text that holds no readable time is
// shown as it is, in dark red like a failed probe.
PingShown pingColourRule(QByteArrayView pingText);
