#pragma once

#include "join/joinrequest.h"

#include <QString>
#include <QStringView>
#include <optional>

// Where a match is watched on QuakeWorld TV, as ezQuake's "qtvplay" takes
// it (after the last "@" comes the proxy):
//   <stream>@<host>:<port>       a stream the proxy relays
//   file:<demo>@<host>:<port>    a demo the proxy keeps
//   <host>:<port>                the proxy's first stream
// Read strictly, so that nothing but such a target reaches a console line:
// the proxy a server address with its port as ServerAddress reads it, the
// stream a number, the demo a plain file name.
namespace WatchTarget {

struct Target
{
    QString source; // "3", "file:final.mvd", or empty for the first stream
    QString host;
    quint16 port = 0;

    // The target as "qtvplay" takes it.
    QString text() const;
    // "host:port"
    QString proxy() const;

    friend bool operator==(const Target &, const Target &) = default;
};

std::optional<Target> parse(QStringView text);

// The join that watches the target: kind Qtv, the proxy's address, the
// stream or demo.
JoinRequest request(const Target &target);

// Whether source can stand before the "@": a stream number of at most
// nine digits, or "file:" and a demo name.
bool isSource(QStringView source);

// Whether name can follow "file:": letters, digits and . _ - + [ ] ( ) ~ ,
// at most kMaxDemoNameLength, not beginning with a dot.
bool isDemoName(QStringView name);
inline constexpr qsizetype kMaxDemoNameLength = 128;

// The demo a proxy at "host:port" keeps; nothing when either does not read.
std::optional<Target> demoOn(const QString &proxy, const QString &file);
// The stream a proxy at "host:port" relays as number id.
std::optional<Target> streamOn(const QString &proxy, int id);

} // namespace WatchTarget
