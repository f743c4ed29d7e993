// Renders the program's icon as PNG files for the desktop's icon theme:
//   dravimor-icons OUTDIR SIZE...
// writes OUTDIR/<SIZE>x<SIZE>/apps/dravimor.png for every size. A size the
// window icon is drawn at is taken from it as it is; any other size is cut
// from the logo, which draws the same radar at whatever height it is given.
#include "widgets/artwork.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {
const QColor kLogoBackground(192, 192, 192);

// The logo puts its radar at (2, 6) with the logo's height less 12 as its
// side, on a grey ground; the circle is cut out and the ground made clear.
QImage radarFromLogo(int side, QString *problem)
{
    const int height = side + 12;
    const QImage logo = Artwork::logo(QSize(height * 4, height)).toImage();
    QImage icon = logo.copy(2, 6, side, side).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool groundAtCorner = icon.pixelColor(0, 0) == kLogoBackground &&
                                icon.pixelColor(side - 1, side - 1) == kLogoBackground;
    if (!groundAtCorner || icon.pixelColor(side / 2, side * 3 / 4) == kLogoBackground) {
        *problem = QStringLiteral("the radar is no longer where the logo used to draw it");
        return {};
    }
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    return icon;
}

QImage iconAt(int side, QString *problem)
{
    const QIcon windowIcon = Artwork::windowIcon();
    if (windowIcon.availableSizes().contains(QSize(side, side)))
        return windowIcon.pixmap(side).toImage();
    return radarFromLogo(side, problem);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: dravimor-icons OUTDIR SIZE...\n");
        return 2;
    }
    for (const QString &arg : args.mid(2)) {
        const int side = arg.toInt();
        QString problem = side >= 16 ? QString() : QStringLiteral("not an icon size");
        const QImage image = problem.isEmpty() ? iconAt(side, &problem) : QImage();
        const QString dir = args[1] + QStringLiteral("/%1x%1/apps").arg(side);
        const QString file = dir + QStringLiteral("/dravimor.png");
        if (problem.isEmpty() && !(QDir().mkpath(dir) && image.save(file, "PNG")))
            problem = QStringLiteral("cannot write ") + file;
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "dravimor-icons: %s: %s\n", qPrintable(arg), qPrintable(problem));
            return 1;
        }
    }
    return 0;
}
