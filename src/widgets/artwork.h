#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn rather than shipped.
namespace Artwork {
// size in device-independent pixels.
QPixmap logo(QSize size, qreal devicePixelRatio = 1);
QIcon windowIcon();

} // namespace Artwork
