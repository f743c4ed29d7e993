#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The data a Quake client needs to start and to enter a server's game,
// made up without any id game data: plain-coloured pictures under the
// names the client asks for, and small stand-ins for every model and
// sound a QuakeWorld server with the KTX module has its clients load.
namespace ClientData {

struct File
{
    QString name; // path inside the game folder, such as "gfx/palette.lmp"
    QByteArray bytes;
};

// A picture in the game's own format: width and height (32-bit little
// endian) and one palette index a pixel.
QByteArray picture(int width, int height, quint8 colour);

// A WAD2 file of lumps; pictures are lumps of type 'B', other data 'D'.
struct Lump
{
    QString name;
    QByteArray bytes;
    bool picture = true;
};
QByteArray wad(const QList<Lump> &lumps);

// A PACK file holding the files.
QByteArray pak(const QList<File> &files);

// One triangle with an 8 x 8 skin and one frame (IDPO version 6).
QByteArray aliasModel();
// One 8 x 8 frame (IDSP version 1).
QByteArray sprite();
// Eight samples of silence (RIFF WAVE, 8-bit mono PCM).
QByteArray sound();

// The client's files: palette, colour map, gfx.wad, console background
// and menu pictures, and the models and sounds a KTX server precaches.
// brushModel is a BSP file that stands in for the item boxes
// (maps/b_*.bsp); without one they are left out.
QList<File> files(const QByteArray &brushModel);

// Writes the files packed into base/id1/pak0.pak. Returns an empty string
// on success, else what went wrong.
QString write(const QString &base, const QByteArray &brushModel);

} // namespace ClientData
