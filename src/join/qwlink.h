#pragma once

#include "join/joinkind.h"
#include "join/joinrequest.h"

#include <QString>

// qw:// links as web pages hand them out:
//   qw://HOST:PORT[/join|/connect|/observe|/spectate|/qtv|/qtvplay]
//   qw://STREAM@HOST:PORT/qtvplay      (or /qtv): a stream of a QTV proxy
// Read strictly: a server address as ServerAddress reads it, with its
// port, a stream as WatchTarget reads it, at most one of those paths, and
// nothing else.
namespace QwLink {

struct Link
{
    QString host;
    quint16 port = 0;
    JoinKind kind = JoinKind::Play;
    QString stream; // to watch: the proxy's stream; empty for its first

    // "HOST:PORT", the form the game's console takes.
    QString address() const;
    // The join the link asks for.
    JoinRequest request() const;
};

struct Parsed
{
    bool ok = false;
    Link link;
    // Why the text is not a link to follow, for the user; empty when ok.
    QString problem;
};

Parsed parse(const QString &text);

// Whether text begins like a qw:// link (any letter case of the scheme),
// so that a command line tells links from other arguments.
bool looksLikeLink(const QString &text);

// The text as it can be shown in a message: control and non-ASCII
// characters become "?", and a long text is cut.
QString printable(const QString &text);

} // namespace QwLink
