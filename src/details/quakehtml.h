#pragma once

#include "status/quaketext.h"

#include <QByteArrayView>
#include <QColor>
#include <QString>

// Quake text drawn in its colours, as rich text for a label. Every run is
// escaped and the whole is bounded (OutsideText): a name can never add
// markup of its own.
namespace QuakeHtml {

// The colours of the game's own font, meant for a dark background.
QColor colour(QuakeText::Colour colour);
inline const QColor kBackground(0x20, 0x20, 0x20);

QString html(QByteArrayView quake);

} // namespace QuakeHtml
