#pragma once

#include "live/endpoint.h"

#include <QList>
#include <QString>
#include <QStringView>

// The masters setting: entries "host:port" separated by commas or blanks.
// An entry written "dp:host:port" is a NetQuake master that speaks the
// dpmaster protocol; any other entry is a QuakeWorld master. Without a
// port an entry uses its kind's usual master port.
struct MasterEntry
{
    Protocol protocol = Protocol::QuakeWorld; // what the listed servers speak
    QString host;                             // a name or a dotted IPv4 address
    quint16 port = 0;

    friend bool operator==(const MasterEntry &, const MasterEntry &) = default;
};

namespace MasterSetting {

inline constexpr const char *kDefault = "master.quakeworld.nu:27000 master.quakeservers.net:27000";
inline constexpr quint16 kQuakeWorldPort = 27000;
inline constexpr quint16 kDpMasterPort = 27950;
// More masters than this in one setting are not asked.
inline constexpr int kMaxMasters = 64;

// The entries in setting order. An entry whose host holds anything but
// letters, digits, ".", "-" and "_", or whose port is not 1 to 65535, is
// left out, as is a repeat of an earlier entry.
QList<MasterEntry> parse(QStringView text);

// The hosts of entries, each once, in setting order, as a sentence names
// them: "a", "a and b", "a, b and c"; past three, "a, b, c and 2 more".
// Empty when there are none.
QString hostsText(const QList<MasterEntry> &entries);

} // namespace MasterSetting
