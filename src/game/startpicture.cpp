/*
 * Paints a small mock game screen into an image and returns it as a pixmap. draw() runs its three
 * painters from back to front: the room, then the weapon and status bar, then the console, which
 * covers the upper half of the room. They share one QPainter and so inherit each other's settings:
 * the weapon sets only a brush and relies on the room having switched the pen off.
 */
#include "game/startpicture.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>

using namespace Qt::Literals::StringLiterals;

namespace StartPicture {

namespace {
// The sixteen colours of the picture.
const QColor kBlack(0, 0, 0);
const QColor kDarkBrown(43, 27, 11);
const QColor kBrown(87, 59, 27);
const QColor kLightBrown(139, 99, 55);
const QColor kStone(71, 71, 63);
const QColor kLightStone(115, 111, 99);
const QColor kFloor(55, 47, 35);
const QColor kOrange(203, 119, 23);
const QColor kYellow(243, 203, 79);
const QColor kRed(143, 23, 7);
const QColor kGunGrey(95, 95, 95);
const QColor kGunLight(151, 151, 151);
const QColor kConsole(59, 35, 15);
const QColor kConsoleText(215, 167, 107);
const QColor kWhite(235, 235, 235);

void drawRoom(QPainter &p)
{
    // This fill covers the whole image, whose pixels start out uninitialised, so it has to come
    // first.
    p.fillRect(0, 0, 320, 200, kStone);
    // Back wall blocks.
    for (int y = 40; y < 140; y += 20) {
        // Every other row shifts by half a block: y = 40 starts at x = 0, y = 60 at x = 20.
        // Filling 38 x 18 of each 40 x 20 cell leaves a stone joint around the block.
        for (int x = (y / 20) % 2 * 20; x < 320; x += 40)
            p.fillRect(x + 1, y + 1, 38, 18, kLightStone);
    }
    // Floor in perspective.
    p.setBrush(kFloor);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(0, 200), QPoint(60, 130), QPoint(260, 130), QPoint(320, 200)}));
    // A doorway with a torch on either side.
    p.fillRect(130, 70, 60, 60, kBlack);
    p.fillRect(126, 66, 68, 4, kBrown);
    // The console later covers rows 0 to 101, so of each torch only the bracket's last four rows,
    // 102 to 105, show in the finished picture.
    for (int x : {96, 216}) {
        p.fillRect(x, 90, 8, 16, kBrown);
        p.setBrush(kOrange);
        p.drawEllipse(x - 2, 78, 12, 14);
        p.setBrush(kYellow);
        p.drawEllipse(x + 1, 82, 6, 8);
    }
}

void drawWeaponAndBar(QPainter &p)
{
    p.setBrush(kGunGrey);
    p.drawPolygon(
        QPolygon({QPoint(140, 176), QPoint(150, 140), QPoint(170, 140), QPoint(180, 176)}));
    p.fillRect(154, 140, 12, 20, kGunLight);
    // Status bar: armour, health, ammunition.
    p.fillRect(0, 176, 320, 24, kDarkBrown);
    p.fillRect(0, 176, 320, 2, kLightBrown);
    QFont f(u"DejaVu Sans Mono"_s);
    // A pixel size keeps the digits fitting the 24-pixel bar whatever the screen's DPI; a point
    // size would scale with it.
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kRed);
    p.drawText(QRect(24, 180, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, u"100"_s);
    p.drawText(QRect(136, 180, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, u"100"_s);
    p.drawText(QRect(248, 180, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, u"25"_s);
}

void drawConsole(QPainter &p)
{
    p.fillRect(0, 0, 320, 100, kConsole);
    p.fillRect(0, 100, 320, 2, kLightBrown);
    QFont f(u"DejaVu Sans Mono"_s);
    f.setPixelSize(8);
    p.setFont(f);
    p.setPen(kConsoleText);
    const char *const lines[] = {
        "Console initialized.",
        "execing quake.rc",
        "execing default.cfg",
        "execing config.cfg",
        "execing autoexec.cfg",
        "3 demo(s) in loop",
        "",
        "Playing demo from demo1.dem.",
    };
    // y is the text's baseline. Eight lines at steps of 10 end at 80, which leaves room for the
    // prompt at 94; the empty line still takes its step.
    int y = 10;
    for (const char *line : lines) {
        p.drawText(4, y, QString::fromLatin1(line));
        y += 10;
    }
    p.setPen(kWhite);
    p.drawText(4, 94, u"]_"_s);
}
} // namespace

QPixmap draw()
{
    QImage image(320, 200, QImage::Format_RGB32);
    QPainter p(&image);
    // Smoothing would blend edges into colours outside the fixed palette.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    drawRoom(p);
    drawWeaponAndBar(p);
    drawConsole(p);
    p.end();
    return QPixmap::fromImage(image);
}

} // namespace StartPicture
