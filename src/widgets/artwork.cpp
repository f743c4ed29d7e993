/*
 * Paints the program's banner and its window icon with QPainter at run time. Both go through
 * drawRadar, which takes its distances from the rectangle it is given, so one drawing serves a 16
 * pixel icon as well as the banner. The banner then sets the program's name and a subtitle to the
 * right of the radar, sized from the banner's height and the width left over.
 */
#include "widgets/artwork.h"

#include "widgets/controls.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace Artwork {

namespace {
// A radar sweep: rings, a beam and a few blips, the servers being found.
void drawRadar(QPainter &p, QRectF r)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QRadialGradient bg(r.center(), r.width() / 2);
    bg.setColorAt(0, QColor(40, 90, 40));
    bg.setColorAt(1, QColor(10, 30, 10));
    p.setBrush(bg);
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 220, 120), qMax(1.0, r.width() / 32)));
    p.drawEllipse(r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4));
    p.drawLine(r.center(), QPointF(r.right() - r.width() / 7, r.top() + r.height() / 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    // The floor keeps the blips visible in the smallest icon: 16 / 9 is about 1.8 and becomes 2,
    // while 48 pixels give 5.3.
    const double dot = qMax(2.0, r.width() / 9);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.35), dot / 2,
                  dot / 2);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.7, r.top() + r.height() * 0.7), dot / 2,
                  dot / 2);
}
} // namespace

QPixmap logo(QSize size, qreal devicePixelRatio)
{
    // Drawn at the screen's own resolution: sharp on a scaled screen too.
    QPixmap pixmap(size * devicePixelRatio);
    // Must come before the painter is made, which then scales the device-independent coordinates
    // used below.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(QColor(192, 192, 192));
    QPainter p(&pixmap);
    const int h = size.height();
    drawRadar(p, QRectF(2, 6, h - 12, h - 12));
    QFont font = Controls::arial(16, true);
    font.setItalic(true);
    // The help button and the version mark cover the right end.
    const int room = size.width() - h - 14;
    // Replaces the 16 points asked for above: a height of 50 starts at 20 pixels. The loop shrinks
    // the name until it fits room, but stops at 8 even if it is still too wide.
    font.setPixelSize(qMax(8, h * 2 / 5));
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(u"Dravimor"_s) > room)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    QPainterPath path;
    path.addText(QPointF(h - 4, h * 0.62), font, u"Dravimor"_s);
    QLinearGradient g(0, h * 0.25, 0, h * 0.65);
    g.setColorAt(0, QColor(150, 40, 20));
    g.setColorAt(1, QColor(60, 10, 5));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(g);
    p.drawPath(path);
    QFont small = Controls::arial(7, true);
    small.setPixelSize(qMax(6, h / 6));
    p.setFont(small);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(h - 4, h * 0.68, room + 2, h * 0.3), Qt::AlignLeft,
               QCoreApplication::translate("Artwork", "server browser"));
    return pixmap;
}

QIcon windowIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        drawRadar(p, QRectF(0, 0, side, side));
        // Painting ends first, so the icon takes a finished pixmap.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace Artwork
