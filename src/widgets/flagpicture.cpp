/*
 * Finds a flag's picture in the pixmap cache by its path and loads it only on a miss.
 */
#include "widgets/flagpicture.h"

#include "geo/flags.h"

#include <QPixmapCache>

QPixmap flagPicture(QByteArrayView countryCode)
{
    const QString path = Flags::picturePath(countryCode);
    if (path.isEmpty())
        return {};
    QPixmap picture;
    // A failed load is not cached, so the next call tries again.
    if (!QPixmapCache::find(path, &picture) && picture.load(path))
        QPixmapCache::insert(path, picture);
    return picture;
}
