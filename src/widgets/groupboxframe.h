#pragma once

// The style draws a group box's frame from a picture of its own, which it
// loads by file name when the first group box is painted. Loading a
// picture by name makes Qt load every image format plugin it has, only to
// ask each whether it reads the picture: three libraries and their memory
// for one small PNG. preload() reads that picture with the built-in PNG
// reader alone and puts it in the pixmap cache under the keys the style
// looks it up by, so the style finds it there. Where a key does not match
// (another Qt), the style loads the picture itself, as it always did: the
// frame looks the same either way.
//
// The picture's pixels are built into the program (tools/framepicture
// reads them from the Qt it is built with), so that no PNG is decoded at
// start either; a picture file of another size than the one they came
// from is read as before.
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QtGlobal>

namespace GroupBoxFrame {
void preload();

// Where the style keeps its frame picture.
inline QString picturePath()
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
}

// The picture read from its file with the built-in PNG reader alone: no
// plugin is asked. Null where there is none.
inline QImage readPicture()
{
    QImageReader reader(picturePath(), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// A picture as built into the program: its pixels as the PNG reader gave
// them, and the size of the file they were read from. No pixels: the Qt
// it was built with had no such picture.
struct Picture
{
    const unsigned char *pixels = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    int format = 0; // a QImage::Format
    qint64 fileSize = -1;

    // The pixels as an image, without a copy; null without pixels.
    QImage image() const
    {
        return pixels ? QImage(pixels, width, height, bytesPerLine, QImage::Format(format))
                      : QImage();
    }
};
extern const Picture kBuiltPicture;
} // namespace GroupBoxFrame
