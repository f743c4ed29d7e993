#pragma once

#include <QByteArrayView>
#include <QPixmap>

// The flag of a country (see Flags) as a picture, read once and kept; a
// null picture when there is none.
QPixmap flagPicture(QByteArrayView countryCode);
