#pragma once

#include <QPixmap>

// The start box's picture: the game's screen with its console pulled
// down, 320 x 200 in sixteen colours, drawn rather than shipped.
namespace StartPicture {
QPixmap draw();
} // namespace StartPicture
