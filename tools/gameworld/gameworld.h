#pragma once

#include <QByteArray>
#include <QString>

// A tiny Quake world that needs no game data: one map of a textured floor,
// the QuakeWorld layout for mvdsv with the KTX module, and the NetQuake
// layout for darkplaces-server with a progs.dat compiled from a few lines
// of QuakeC.
namespace GameWorld {

// The map: a BSP29 file of one 256 x 256 floor face at z = 0 with a 16 x 16
// texture, empty space above it and solid below, a player start above its
// middle. Every lump is 4-byte aligned.
QByteArray mapBytes();

// The name of the map in both layouts (maps/test.bsp).
inline constexpr const char *kMapName = "test";

// Where the KTX module is installed by its package.
inline constexpr const char *kKtxModule = "/usr/lib/quakeworld/ktx/qwprogs.so";

// Lays out the world under base:
//   ktx/qwprogs.so      a link to the KTX module
//   ktx/maps/test.bsp   the map
//   id1/maps/test.bsp   the map
//   id1/progs.dat       compiled by fteqcc at build time from qc/
// Returns an empty string on success, else what went wrong.
QString write(const QString &base);

} // namespace GameWorld
