#pragma once

#include <QSize>

// Another client's view of a window on the X server named by DISPLAY:
// each call opens a connection of its own, so Qt's size hints and its own
// connection play no part.
namespace X11Outside {

// Asks the X server to give window this size; true when the request went out.
bool resize(unsigned long window, QSize size);
// The window's size as the X server has it; empty when it cannot be read.
QSize size(unsigned long window);

} // namespace X11Outside
