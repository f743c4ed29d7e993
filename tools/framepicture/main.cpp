// Writes the style's group-box frame picture as C++ source: its pixels as
// the built-in PNG reader gives them, and the size of the file they came
// from. The program puts them in the pixmap cache without decoding a PNG
// at start (src/widgets/groupboxframe.cpp).
//   dravimor-framepicture OUT.cpp
// Where this Qt has no such picture, the source says so (no pixels), and
// the program reads the picture itself.
#include "widgets/groupboxframe.h"

#include <QFile>
#include <QFileInfo>
#include <QStyleFactory>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dravimor-framepicture OUT.cpp\n");
        return 2;
    }
    // The style's pictures are resources of Qt Widgets: it is loaded, and
    // they are there, once the program uses it.
    (void)QStyleFactory::keys();

    const QString picturePath = GroupBoxFrame::picturePath();
    const QImage picture = GroupBoxFrame::readPicture();

    QByteArray out = "// Written by dravimor-framepicture: the style's group-box frame.\n"
                     "#include \"widgets/groupboxframe.h\"\n\n"
                     "namespace GroupBoxFrame {\n";
    if (picture.isNull()) {
        out += "const Picture kBuiltPicture{};\n";
    } else {
        out += "namespace {\nalignas(4) const unsigned char kPixels[] = {";
        const auto *bytes = picture.constBits();
        for (qsizetype i = 0; i < picture.sizeInBytes(); ++i)
            out += (i % 16 == 0 ? "\n    " : " ") + QByteArray::number(bytes[i]) + ',';
        out += "\n};\n} // namespace\n\n";
        out += "const Picture kBuiltPicture{kPixels, " + QByteArray::number(picture.width()) +
               ", " + QByteArray::number(picture.height()) + ", " +
               QByteArray::number(picture.bytesPerLine()) + ", " +
               QByteArray::number(int(picture.format())) + ", " +
               QByteArray::number(QFileInfo(picturePath).size()) + "};\n";
    }
    out += "} // namespace GroupBoxFrame\n";

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "dravimor-framepicture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
