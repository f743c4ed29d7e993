#include "gameworld.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <array>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace GameWorld {

namespace {

// Little-endian writer for the map's lumps.
class Bytes
{
public:
    Bytes &i32(qint32 v) { return put(&v, 4); }
    Bytes &i16(qint16 v) { return put(&v, 2); }
    Bytes &u16(quint16 v) { return put(&v, 2); }
    Bytes &u8(quint8 v) { return put(&v, 1); }
    Bytes &f32(float v) { return put(&v, 4); }
    Bytes &vec(float x, float y, float z) { return f32(x).f32(y).f32(z); }
    Bytes &shorts(qint16 x, qint16 y, qint16 z) { return i16(x).i16(y).i16(z); }
    Bytes &text(const char *s, qsizetype width)
    {
        QByteArray field(s);
        field.resize(width, '\0');
        m_data += field;
        return *this;
    }
    Bytes &raw(const QByteArray &b)
    {
        m_data += b;
        return *this;
    }
    const QByteArray &data() const { return m_data; }

private:
    Bytes &put(const void *v, qsizetype n)
    {
        static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the map is written in host order");
        m_data.append(static_cast<const char *>(v), n);
        return *this;
    }
    QByteArray m_data;
};

constexpr qint32 kVersion = 29;
constexpr int kLumps = 15;
constexpr qint32 kContentsEmpty = -1;
constexpr qint32 kContentsSolid = -2;
constexpr qint32 kPlaneZ = 2;
constexpr float kHalf = 128;        // the floor face spans -kHalf..kHalf
constexpr qint16 kBound = 512;      // the bounds of the world's space
constexpr float kPlayerHeight = 24; // how far a player's origin stays above the floor
constexpr int kTextureSize = 16;

QByteArray entities()
{
    return QByteArrayLiteral(
               "{\n\"classname\" \"worldspawn\"\n\"message\" \"Test floor\"\n}\n"
               "{\n\"classname\" \"info_player_start\"\n\"origin\" \"0 0 32\"\n}\n"
               "{\n\"classname\" \"info_player_deathmatch\"\n\"origin\" \"0 0 32\"\n}\n") +
           '\0';
}

// Plane 0 is the floor; plane 1 is the floor as the player's hull meets it.
QByteArray planes()
{
    Bytes b;
    b.vec(0, 0, 1).f32(0).i32(kPlaneZ);
    b.vec(0, 0, 1).f32(kPlayerHeight).i32(kPlaneZ);
    return b.data();
}

// One 16 x 16 texture with its three smaller mip levels, a checkerboard of
// two palette colours.
QByteArray textures()
{
    constexpr qint32 kHeader = 16 + 4 + 4 + 4 * 4;
    Bytes b;
    b.i32(1).i32(8); // one texture, at offset 8 of the lump
    b.text("floor", 16).i32(kTextureSize).i32(kTextureSize);
    qint32 offset = kHeader;
    for (int level = 0; level < 4; ++level) {
        b.i32(offset);
        const int size = kTextureSize >> level;
        offset += size * size;
    }
    for (int level = 0; level < 4; ++level) {
        const int size = kTextureSize >> level;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                b.u8(((x >> (2 - qMin(level, 2))) + (y >> (2 - qMin(level, 2)))) % 2 ? 16 : 24);
        }
    }
    return b.data();
}

// Clockwise seen from above, the side the floor faces.
QByteArray vertexes()
{
    Bytes b;
    b.vec(-kHalf, kHalf, 0).vec(kHalf, kHalf, 0).vec(kHalf, -kHalf, 0).vec(-kHalf, -kHalf, 0);
    return b.data();
}

// One node on the floor plane: empty leaf 1 above, the solid leaf 0 below.
QByteArray nodes()
{
    Bytes b;
    b.i32(0).i16(-2).i16(-1);
    b.shorts(-kBound, -kBound, -64).shorts(kBound, kBound, kBound);
    b.u16(0).u16(1);
    return b.data();
}

QByteArray texinfo()
{
    Bytes b;
    b.f32(1).f32(0).f32(0).f32(0);
    b.f32(0).f32(-1).f32(0).f32(0);
    b.i32(0).i32(0);
    return b.data();
}

QByteArray faces()
{
    Bytes b;
    b.i16(0).i16(0).i32(0).i16(4).i16(0);
    b.u8(0).u8(255).u8(255).u8(255);
    b.i32(-1); // no light samples: drawn full bright
    return b.data();
}

// The hulls that players and monsters move in share one clip node.
QByteArray clipnodes()
{
    Bytes b;
    b.i32(1).i16(qint16(kContentsEmpty)).i16(qint16(kContentsSolid));
    return b.data();
}

QByteArray leafs()
{
    Bytes b;
    b.i32(kContentsSolid).i32(-1).shorts(0, 0, 0).shorts(0, 0, 0).u16(0).u16(0);
    b.u8(0).u8(0).u8(0).u8(0);
    b.i32(kContentsEmpty).i32(-1).shorts(-kBound, -kBound, 0).shorts(kBound, kBound, kBound);
    b.u16(0).u16(1).u8(0).u8(0).u8(0).u8(0);
    return b.data();
}

QByteArray marksurfaces()
{
    return Bytes().u16(0).data();
}

// Edge 0 is never used: a surface edge's sign gives its direction.
QByteArray edges()
{
    Bytes b;
    b.u16(0).u16(0).u16(0).u16(1).u16(1).u16(2).u16(2).u16(3).u16(3).u16(0);
    return b.data();
}

QByteArray surfedges()
{
    return Bytes().i32(1).i32(2).i32(3).i32(4).data();
}

QByteArray models()
{
    Bytes b;
    b.vec(-kBound, -kBound, -64).vec(kBound, kBound, kBound).vec(0, 0, 0);
    b.i32(0).i32(0).i32(0).i32(0); // head nodes of the four hulls
    b.i32(1).i32(0).i32(1);        // visible leafs, first face, faces
    return b.data();
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return u"cannot write "_s + path;
    return {};
}

} // namespace

QByteArray mapBytes()
{
    const std::array<QByteArray, kLumps> lumps = {
        entities(), planes(),       textures(), vertexes(),   QByteArray(),
        nodes(),    texinfo(),      faces(),    QByteArray(), clipnodes(),
        leafs(),    marksurfaces(), edges(),    surfedges(),  models()};
    constexpr qint32 kHeader = 4 + kLumps * 8;
    Bytes header;
    header.i32(kVersion);
    QByteArray body;
    for (const QByteArray &lump : lumps) {
        header.i32(kHeader + qint32(body.size())).i32(qint32(lump.size()));
        body += lump;
        body.resize((body.size() + 3) & ~qsizetype(3), '\0');
    }
    return header.data() + body;
}

QString write(const QString &base)
{
    for (const char *dir : {"/ktx/maps", "/id1/maps"}) {
        if (!QDir().mkpath(base + QLatin1StringView(dir)))
            return u"cannot make "_s + base + QLatin1StringView(dir);
    }
    const QByteArray map = mapBytes();
    const QString mapFile = u"/maps/"_s + QLatin1StringView(kMapName) + u".bsp"_s;
    for (const char *game : {"/ktx", "/id1"}) {
        const QString error = writeFile(base + QLatin1StringView(game) + mapFile, map);
        if (!error.isEmpty())
            return error;
    }
    const QString module = QLatin1StringView(kKtxModule);
    if (!QFile::exists(module))
        return u"the KTX module is not installed: "_s + module;
    const QString link = base + u"/ktx/qwprogs.so"_s;
    QFile::remove(link);
    if (!QFile::link(module, link))
        return u"cannot link "_s + link;
    QFile progs(u":/gameworld/progs.dat"_s);
    if (!progs.open(QIODevice::ReadOnly))
        return u"the compiled QuakeC is missing"_s;
    return writeFile(base + u"/id1/progs.dat"_s, progs.readAll());
}

} // namespace GameWorld
