#pragma once

#include <QRect>

// The window's design is in twips (1/1440 inch). This is the one place
// that turns twips into pixels and back: pixels = twips * dpi / 1440.
class Twips
{
public:
    static void setDpi(double dpi) { s_dpi = dpi > 0 ? dpi : 96.0; }
    static double dpi() { return s_dpi; }

    static int toPx(int twips) { return qRound(twips * s_dpi / 1440.0); }
    static int fromPx(int px) { return qRound(px * 1440.0 / s_dpi); }
    static QRect rect(int left, int top, int width, int height)
    {
        return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
    }

private:
    static inline double s_dpi = 96.0;
};
