/*
 * Makes up a small id1/pak0.pak for a Quake client out of plain pictures, one-frame models and
 * silence. write() is the way in: it takes the names and bytes from files(), has pak() join them
 * into one archive and puts that on disk. files() builds one model, one sprite and one sound and
 * stores each under many names. The builders append field after field to a byte array, so the
 * order of their calls is the layout of the format. Nothing is kept between calls.
 */
#include "clientdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace ClientData {

namespace {
// Appends four bytes, lowest first, whatever the byte order of the machine.
void putInt(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Copies the bits unchanged and leaves the byte order to putInt(): 1.0f is 0x3f800000 and is
// written as 00 00 80 3f. memcpy is used because reading a float through an integer pointer is
// undefined in C++.
void putFloat(QByteArray &out, float value)
{
    qint32 bits = 0;
    std::memcpy(&bits, &value, 4);
    putInt(out, bits);
}

// name in a field of size bytes, padded with zeros.
void putName(QByteArray &out, const QString &name, int size)
{
    // Keeps one byte free so that the field always ends in a zero. With size 16 at most 15
    // characters remain, and a longer name is cut without notice, so names must differ before that
    // point.
    QByteArray field = name.toLatin1().left(size - 1);
    field.resize(size, '\0');
    out.append(field);
}

// Colours of the palette that the pictures use.
constexpr quint8 kDark = 2;
// With palette() below, this index is the colour 80, 60, 40.
constexpr quint8 kBrown = 80;
// With palette() below, this index is the colour 200, 150, 100.
constexpr quint8 kLight = 200;
} // namespace

// Width and height come first, then one palette index for each pixel, so a 24 x 24 picture takes 8
// + 576 = 584 bytes.
QByteArray picture(int width, int height, quint8 colour)
{
    QByteArray out;
    putInt(out, width);
    putInt(out, height);
    out.append(QByteArray(width * height, char(colour)));
    return out;
}

// Data and directory grow side by side and are joined at the end, because the directory follows
// the data but must know where each lump begins.
QByteArray wad(const QList<Lump> &lumps)
{
    // The magic, the lump count and the directory's position, four bytes each. Positions count
    // from the start of the file, so this is added to each one.
    constexpr int kHeader = 12;
    QByteArray data;
    QByteArray directory;
    for (const Lump &lump : lumps) {
        // Must be taken before the lump is appended, while the size of data is still the lump's
        // start.
        putInt(directory, kHeader + int(data.size()));
        putInt(directory, int(lump.bytes.size()));
        // The size is written twice, once as stored and once as unpacked; they are equal because
        // nothing is compressed.
        putInt(directory, int(lump.bytes.size()));
        // 'B' marks a lump that begins with the width and height from picture(), 'D' a raw one
        // such as the console font.
        directory.append(lump.picture ? 'B' : 'D');
        directory.append(QByteArray(3, '\0')); // no compression, padding
        putName(directory, lump.name, 16);
        data.append(lump.bytes);
        // Fills up to a multiple of four so that the next lump starts aligned: 5 bytes get 3 more.
        // The outer remainder turns 4 into 0 when the size already fits. The size in the directory
        // leaves the padding out.
        data.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }
    QByteArray out("WAD2");
    putInt(out, int(lumps.size()));
    putInt(out, kHeader + int(data.size()));
    return out + data + directory;
}

// Works like wad(), but the name comes first in each entry and the files follow each other without
// padding.
QByteArray pak(const QList<File> &files)
{
    constexpr int kHeader = 12;
    // 56 bytes of name, four of position and four of size; it must change along with the fields
    // written in the loop.
    constexpr int kEntry = 64;
    QByteArray data;
    QByteArray directory;
    for (const File &file : files) {
        putName(directory, file.name, 56);
        putInt(directory, kHeader + int(data.size()));
        putInt(directory, int(file.bytes.size()));
        data.append(file.bytes);
    }
    QByteArray out("PACK");
    putInt(out, kHeader + int(data.size()));
    // This header wants the directory's length in bytes, where the WAD header wants a count: three
    // files give 192.
    putInt(out, int(files.size()) * kEntry);
    return out + data + directory;
}

// The smallest complete model: one triangle, one skin and one frame. The counts in the header must
// agree with the blocks that follow, since a reader finds each block only by the sizes before it.
QByteArray aliasModel()
{
    constexpr int kSkin = 8;
    QByteArray out("IDPO");
    putInt(out, 6);
    // Vertices are stored as bytes and unpacked as byte * scale + origin, so 0 stands for -16 and
    // 255 for 47.75.
    for (int i = 0; i < 3; ++i)
        putFloat(out, 0.25f); // scale
    for (int i = 0; i < 3; ++i)
        putFloat(out, -16.0f); // scale origin
    putFloat(out, 16.0f);      // bounding radius
    for (int i = 0; i < 3; ++i)
        putFloat(out, 0.0f);                                 // eye position
    for (const int value : {1, kSkin, kSkin, 3, 1, 1, 0, 0}) // skins, size, vertices,
        putInt(out, value);                                  // triangles, frames, sync, flags
    putFloat(out, 8.0f);                                     // size
    putInt(out, 0);                                          // a single skin
    out.append(QByteArray(kSkin * kSkin, char(kBrown)));
    // Puts the three corners at (0, 0), (7, 0) and (0, 7), the last pixels inside the 8 x 8 skin.
    for (const int st : {0, 0, 0, 0, 7, 0, 0, 0, 7}) // on seam, s, t for each vertex
        putInt(out, st);
    // The indices must stay below the vertex count of 3 given in the header.
    for (const int value : {1, 0, 1, 2}) // faces front, vertex indices
        putInt(out, value);
    putInt(out, 0);                                                // a single frame
    // The length is passed because the bytes contain zeros; without it the array would end at the
    // first one.
    out.append(QByteArray("\x00\x00\x00\x00\xff\xff\xff\x00", 8)); // bounds
    putName(out, u"frame1"_s, 16);
    // Four bytes for each of the three vertices: the packed position and the index of a normal.
    out.append(QByteArray("\x00\x00\x00\x00\xff\x00\x00\x00\x00\xff\x00\x00", 12));
    return out;
}

QByteArray sound()
{
    constexpr int kSamples = 8;
    QByteArray format;
    // Two 16-bit fields share one number, the first in the low half: 1 | 1 << 16 is written as 01
    // 00 01 00. With one byte a sample, the bytes a second equal the rate.
    for (const int value : {1 | 1 << 16, 11025, 11025, 1 | 8 << 16}) // PCM, mono; rate;
        putInt(format, value);                                       // bytes a second; 8 bits
    QByteArray out("RIFF");
    // Counts what follows this field: "WAVE", the format chunk with its header, and the data chunk
    // with its header. That is 4 + 8 + 16 + 8 + 8 = 44, in a file of 52 bytes.
    putInt(out, 4 + 8 + int(format.size()) + 8 + kSamples);
    // Chunk names are four characters long, so the space after "fmt" belongs to the name.
    out.append("WAVEfmt ");
    putInt(out, int(format.size()));
    out.append(format);
    out.append("data");
    putInt(out, kSamples);
    // Samples of 8 bits are unsigned, so the resting level is the middle value 0x80, not zero.
    out.append(QByteArray(kSamples, char(0x80))); // silence
    return out;
}

// One square frame of 8 x 8 pixels. As in the model, the frame count and sizes must match the
// pixels appended at the end.
QByteArray sprite()
{
    constexpr int kSize = 8;
    QByteArray out("IDSP");
    putInt(out, 1);
    putInt(out, 2); // faces the viewer
    putFloat(out, 8.0f);
    for (const int value : {kSize, kSize, 1})
        putInt(out, value);
    putFloat(out, 0.0f); // beam length
    putInt(out, 0);      // synchronised
    putInt(out, 0);      // a single frame
    // The left and top edges relative to the sprite's position, then width and height: -4 and 4
    // centre the 8 x 8 frame on it.
    for (const int value : {-kSize / 2, kSize / 2, kSize, kSize})
        putInt(out, value);
    out.append(QByteArray(kSize * kSize, char(kLight)));
    return out;
}

namespace {
// The console font: 16 x 16 characters of 8 x 8 pixels, raw. Each
// character is a block, the blank one stays empty (0 is transparent).
QByteArray consoleFont()
{
    constexpr int kSide = 128;
    QByteArray font(kSide * kSide, '\0');
    for (int c = 0; c < 256; ++c) {
        if (c == ' ')
            continue;
        // The character code gives the cell: 'A' is 65, so column 1 and row 4, with its corner at
        // x = 8, y = 32.
        const int left = (c % 16) * 8;
        const int top = (c / 16) * 8;
        // Fills 6 rows of 5 pixels and leaves a border, so that neighbouring characters stay
        // apart.
        for (int y = 1; y < 7; ++y) {
            for (int x = 1; x < 6; ++x)
                font[(top + y) * kSide + left + x] = char(kLight);
        }
    }
    return font;
}

// The pictures of gfx.wad that the client loads at start: status bar,
// HUD and screen icons.
QList<Lump> wadLumps()
{
    // The font goes in directly, not through add, because it must not get the size header that
    // picture() writes.
    QList<Lump> lumps{{u"conchars"_s, consoleFont(), false}};
    const auto add = [&lumps](const QString &name, int width, int height) {
        lumps.append({name, picture(width, height, kBrown)});
    };
    // Each prefix gets ten digits and a minus sign; the colon and slash below exist for the first
    // prefix only.
    for (const QString &prefix : {u"num_"_s, u"anum_"_s}) {
        for (int i = 0; i < 10; ++i)
            add(prefix + QString::number(i), 24, 24);
        add(prefix + u"minus"_s, 24, 24);
    }
    add(u"num_colon"_s, 24, 24);
    add(u"num_slash"_s, 24, 24);
    QStringList inventories{u"inv_"_s, u"inv2_"_s};
    for (int i = 1; i <= 5; ++i)
        inventories.append(u"inva%1_"_s.arg(i));
    // Seven prefixes with seven weapons each make 49 pictures. The longest names, such as
    // "inva5_sshotgun", have 14 characters and so fit the 15 that putName() keeps in a WAD entry.
    for (const QString &prefix : inventories) {
        for (const char *weapon :
             {"shotgun", "sshotgun", "nailgun", "snailgun", "rlaunch", "srlaunch"})
            add(prefix + QLatin1StringView(weapon), 24, 16);
        // Twice as wide as the other weapons, so it stands outside their loop.
        add(prefix + u"lightng"_s, 48, 16);
    }
    for (const char *name :
         {"sb_shells", "sb_nails", "sb_rocket", "sb_cells", "sb_armor1", "sb_armor2", "sb_armor3",
          "face_invis", "face_invul2", "face_inv2", "face_quad", "disc"})
        add(QLatin1StringView(name), 24, 24);
    for (int i = 1; i <= 5; ++i) {
        add(u"face%1"_s.arg(i), 24, 24);
        add(u"face_p%1"_s.arg(i), 24, 24);
    }
    for (const char *name : {"sb_key1", "sb_key2", "sb_invis", "sb_invuln", "sb_suit", "sb_quad"})
        add(QLatin1StringView(name), 16, 16);
    for (int i = 1; i <= 4; ++i)
        add(u"sb_sigil%1"_s.arg(i), 8, 16);
    for (const char *name : {"sbar", "ibar", "scorebar"})
        add(QLatin1StringView(name), 320, 24);
    for (const char *name : {"ram", "net", "turtle"})
        add(QLatin1StringView(name), 32, 32);
    add(u"backtile"_s, 64, 64);
    return lumps;
}

// The pictures under gfx/ that the client loads at start: menus, boxes,
// intermission.
QList<File> menuPictures()
{
    // These become files of their own in the pak, with folder and extension in the name, unlike
    // the lumps inside gfx.wad.
    QList<File> pictures;
    for (const char *corner : {"tl", "ml", "bl", "tm", "mm", "mm2", "bm", "tr", "mr", "br"})
        pictures.append({u"gfx/box_%1.lmp"_s.arg(QLatin1StringView(corner)), picture(8, 8, kDark)});
    QStringList names{u"pause"_s,   u"loading"_s,  u"ttl_main"_s, u"mainmenu"_s, u"ttl_sgl"_s,
                      u"qplaque"_s, u"sp_menu"_s,  u"p_load"_s,   u"p_save"_s,   u"p_multi"_s,
                      u"ranking"_s, u"complete"_s, u"inter"_s,    u"finale"_s};
    for (int i = 1; i <= 6; ++i)
        names.append(u"menudot%1"_s.arg(i));
    for (const QString &name : names)
        pictures.append({u"gfx/%1.lmp"_s.arg(name), picture(32, 24, kBrown)});
    return pictures;
}

// Every model a QuakeWorld server with KTX precaches (its own choices
// and the optional sets of its game modes), by kind.
QStringList aliasModelNames()
{
    // Bare names; files() adds "progs/" and ".mdl" and gives each the same model. The list a name
    // stands in decides which format its file gets, so a sprite or a map must not be added here.
    return {u"player"_s,  u"eyes"_s,     u"h_player"_s, u"gib1"_s,     u"gib2"_s,     u"gib3"_s,
            u"v_axe"_s,   u"v_shot"_s,   u"v_nail"_s,   u"v_rock"_s,   u"v_shot2"_s,  u"v_nail2"_s,
            u"v_rock2"_s, u"v_light"_s,  u"v_spike"_s,  u"v_star"_s,   u"v_coil"_s,   u"bolt"_s,
            u"bolt2"_s,   u"bolt3"_s,    u"lavaball"_s, u"missile"_s,  u"grenade"_s,  u"spike"_s,
            u"s_spike"_s, u"backpack"_s, u"zom_gib"_s,  u"wizard"_s,   u"bit"_s,      u"star"_s,
            u"flag"_s,    u"w_g_key"_s,  u"w_s_key"_s,  u"end1"_s,     u"end2"_s,     u"end3"_s,
            u"end4"_s,    u"quaddama"_s, u"invulner"_s, u"invisibl"_s, u"suit"_s,     u"armor"_s,
            u"g_shot"_s,  u"g_nail"_s,   u"g_nail2"_s,  u"g_rock"_s,   u"g_rock2"_s,  u"g_light"_s,
            u"spawn"_s,   u"start"_s,    u"check"_s,    u"finish"_s,   u"vwplayer"_s, u"w_axe"_s,
            u"w_shot"_s,  u"w_shot2"_s,  u"w_nail"_s,   u"w_nail2"_s,  u"w_rock"_s,   u"w_rock2"_s,
            u"w_light"_s, u"w_coil"_s};
}

// The sounds such a server precaches, by folder. Without a sound device
// the client only checks that they exist, and asks the server for each
// one that does not.
QList<std::pair<const char *, QStringList>> soundNames()
{
    // Folder and names are joined in files(), so "weapons" and "ax1" become sound/weapons/ax1.wav.
    return {
        {"weapons",
         {u"r_exp3"_s, u"rocket1i"_s, u"sgun1"_s,   u"guncock"_s, u"ric1"_s,   u"ric2"_s,
          u"ric3"_s,   u"spike2"_s,   u"tink1"_s,   u"grenade"_s, u"bounce"_s, u"shotgn2"_s,
          u"lock4"_s,  u"pkup"_s,     u"lhit"_s,    u"lstart"_s,  u"ax1"_s,    u"chain1"_s,
          u"chain2"_s, u"chain3"_s,   u"bounce2"_s, u"coilgun"_s}},
        {"player",
         {u"plyrjmp8"_s, u"land"_s,     u"land2"_s,    u"drown1"_s, u"drown2"_s, u"gasp1"_s,
          u"gasp2"_s,    u"h2odeath"_s, u"teledth1"_s, u"gib"_s,    u"udeath"_s, u"tornoff2"_s,
          u"pain1"_s,    u"pain2"_s,    u"pain3"_s,    u"pain4"_s,  u"pain5"_s,  u"pain6"_s,
          u"death1"_s,   u"death2"_s,   u"death3"_s,   u"death4"_s, u"death5"_s, u"axhit1"_s,
          u"axhit2"_s,   u"h2ojump"_s,  u"slimbrn2"_s, u"inh2o"_s,  u"inlava"_s, u"lburn1"_s,
          u"lburn2"_s}},
        {"items",
         {u"itembk2"_s, u"armor1"_s, u"damage"_s, u"damage2"_s, u"damage3"_s, u"protect"_s,
          u"protect2"_s, u"protect3"_s, u"inv1"_s, u"inv2"_s, u"inv3"_s, u"suit"_s, u"suit2"_s,
          u"r_item1"_s, u"r_item2"_s, u"health1"_s}},
        {"misc",
         {u"h2ohit1"_s, u"talk"_s, u"r_tele1"_s, u"r_tele2"_s, u"r_tele3"_s, u"r_tele4"_s,
          u"r_tele5"_s, u"power"_s, u"outwater"_s, u"water1"_s, u"water2"_s, u"flagtk"_s,
          u"flagcap"_s}},
        {"rune", {u"rune1"_s, u"rune2"_s, u"rune22"_s, u"rune3"_s, u"rune4"_s}},
        {"ambience", {u"windfly"_s, u"thunder1"_s}},
        {"boss1", {u"sight1"_s}},
        {"boss2", {u"idle"_s, u"sight"_s}},
        {"demon", {u"dland2"_s}},
        {"knight", {u"sword2"_s}},
        {"enforcer", {u"enfire"_s}},
        {"zombie", {u"z_miss"_s}},
        {"doors", {u"runetry"_s}},
        {"blob", {u"land1"_s}},
    };
}

QStringList spriteNames()
{
    return {u"s_bubble"_s, u"s_explod"_s};
}

QStringList brushModelNames()
{
    // These go to maps/ as .bsp files and use the bytes the caller supplies, since no builder here
    // makes a brush model.
    return {u"b_bh10"_s,  u"b_bh25"_s,  u"b_bh100"_s, u"b_shell0"_s, u"b_shell1"_s, u"b_nail0"_s,
            u"b_nail1"_s, u"b_rock0"_s, u"b_rock1"_s, u"b_batt0"_s,  u"b_batt1"_s};
}

// Grey levels with a tint, so that plain pictures still differ.
QByteArray palette()
{
    // Three bytes for each of 256 colours, 768 in all. The last entry is 255, 191, 127.
    QByteArray colours;
    for (int i = 0; i < 256; ++i) {
        colours.append(char(i));
        colours.append(char(i * 3 / 4));
        colours.append(char(i / 2));
    }
    return colours;
}

// 64 light levels of 256 colours, each level the colours unchanged, and
// the count of fullbright colours at the end.
QByteArray colourMap()
{
    // 64 x 256 bytes and the closing count make 16385. As each level maps a colour to itself,
    // light does not change how the pictures look.
    QByteArray map;
    for (int level = 0; level < 64; ++level) {
        for (int i = 0; i < 256; ++i)
            map.append(char(i));
    }
    map.append(char(32));
    return map;
}
} // namespace

// The order of the list is the order in the pak.
QList<File> files(const QByteArray &brushModel)
{
    QList<File> all{{u"gfx/palette.lmp"_s, palette()},
                    {u"gfx/colormap.lmp"_s, colourMap()},
                    {u"gfx.wad"_s, wad(wadLumps())},
                    {u"gfx/conback.lmp"_s, picture(320, 200, kDark)}};
    all += menuPictures();
    // Built once; the copies in the list share its bytes in memory, though pak() writes them out
    // for every name.
    const QByteArray model = aliasModel();
    for (const QString &name : aliasModelNames())
        all.append({u"progs/%1.mdl"_s.arg(name), model});
    const QByteArray frame = sprite();
    for (const QString &name : spriteNames())
        all.append({u"progs/%1.spr"_s.arg(name), frame});
    const QByteArray silence = sound();
    for (const auto &[folder, names] : soundNames()) {
        for (const QString &name : names)
            all.append({u"sound/%1/%2.wav"_s.arg(QLatin1StringView(folder), name), silence});
    }
    for (const QString &name : brushModelNames()) {
        // With no brush model given, all the maps are left out instead of being stored as empty
        // files.
        if (!brushModel.isEmpty())
            all.append({u"maps/%1.bsp"_s.arg(name), brushModel});
    }
    return all;
}

// Returns an empty string on success, otherwise a message that names the folder or file concerned.
QString write(const QString &base, const QByteArray &brushModel)
{
    const QString folder = base + u"/id1"_s;
    // Also succeeds when the folder is already there, so writing again to the same base works.
    if (!QDir().mkpath(folder))
        return u"cannot make the folder %1"_s.arg(folder);
    QFile file(folder + u"/pak0.pak"_s);
    // The checks run from left to right and stop at the first failure. Opening empties an older
    // pak. The flush belongs to the test because write() may only fill a buffer, and a full disk
    // would then show up only here.
    if (!file.open(QIODevice::WriteOnly) || file.write(pak(files(brushModel))) < 0 || !file.flush())
        return u"cannot write %1: %2"_s.arg(file.fileName(), file.errorString());
    return {};
}

} // namespace ClientData
