#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn rather than shipped.
namespace Artwork {
QPixmap logo(QSize size);
QIcon windowIcon();
} // namespace Artwork
