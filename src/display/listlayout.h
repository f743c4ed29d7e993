#pragma once

// Arithmetic of the main window's layout, in twips. The window's height is
// its outer height; the controls follow it, the width never changes.
namespace ListLayout {

inline constexpr int kMinWindowHeight = 4650;
inline constexpr int kWindowWidth = 5475;
inline constexpr int kTabTop = 480;
inline constexpr int kRowTop = 240;          // top of the first row inside the frame
inline constexpr int kRowPitch = 555;        // rows follow each other this far apart
inline constexpr int kNonClientHeight = 330; // caption bar and borders
inline constexpr int kNonClientWidth = 120;

struct Heights
{
    int window = 0;
    int tab = 0;
    int frame = 0;
    int scrollBar = 0;
    int progressTop = 0;
};

// The heights for a requested window height (raised to the minimum first).
Heights heightsFor(int windowHeight);

// How many rows fit a frame of frameHeight, capped at serverCount.
int visibleRows(int frameHeight, int serverCount);

// The largest scroll offset: serverCount - rows, never below 0.
int scrollMaximum(int serverCount, int rows);

// The top of row i of a control whose row-0 top is top0.
constexpr int rowTop(int top0, int i)
{
    return top0 + kRowPitch * i;
}

} // namespace ListLayout
