#pragma once

#include <QRect>

namespace X11Frame {

// Where a top-level window is drawn on the screen of the X server named by
// DISPLAY, with the frame its window manager put around it: the rectangle
// of its outermost ancestor below the root. Read over a connection of its
// own; empty when it cannot be read.
QRect outerRect(unsigned long window);

} // namespace X11Frame
