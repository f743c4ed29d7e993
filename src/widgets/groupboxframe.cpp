#include "widgets/groupboxframe.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QPixmapCache>

using namespace Qt::Literals::StringLiterals;

namespace GroupBoxFrame {

namespace {
// A number as the pixmap cache's keys hold it: its bytes in memory order,
// each as its low hex digit, then its high one.
template <typename T> QString keyDigits(T value)
{
    QString out;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        out += QChar(u"0123456789abcdef"[bytes[i] & 0xf]);
        out += QChar(u"0123456789abcdef"[bytes[i] >> 4]);
    }
    return out;
}

// The key under which a picture loaded by file name is cached.
QString fileKey(const QFileInfo &file)
{
    constexpr unsigned kPixmapKind = 0; // a pixmap, not a bitmap
    return u"qt_pixmap"_s + file.absoluteFilePath() +
           keyDigits(unsigned(file.lastModified().toSecsSinceEpoch())) +
           keyDigits(quint64(file.size())) + keyDigits(kPixmapKind);
}
} // namespace

void preload()
{
    const QFileInfo file(picturePath());
    if (!file.exists())
        return;
    const QImage picture =
        kBuiltPicture.fileSize == file.size() ? kBuiltPicture.image() : readPicture();
    if (picture.isNull())
        return;
    const QPixmap pixmap = QPixmap::fromImage(picture);
    QPixmapCache::insert(fileKey(file), pixmap);
    // Newer styles keep it under a name of its own.
    QPixmapCache::insert(u"fusion_groupbox"_s, pixmap);
}

} // namespace GroupBoxFrame
