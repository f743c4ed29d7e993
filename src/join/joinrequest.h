#pragma once

#include "join/joinkind.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the user asked to join, as every way into the game takes it
// (GameLink::reach) and as the lines and start arguments are made from it
// (JoinLines). A plain value made from its target and kind; a caller sets
// what more it knows and leaves the rest at its default, so a field added
// later reaches no caller that has no use for it.
//
// A new field (a route through proxies, a stream to watch, ...): a member
// here whose default means "as before", read where the lines are made
// (JoinLines::consoleLines and JoinLines::startArguments). No caller of
// GameLink::reach changes.
//
// A new kind (what the join does): a value of JoinKind (joinkind.h), its
// command word and lines in JoinLines, whether it takes a password in
// JoinLines::needsPassword, and how the start box offers it in
// GameControl::offerStartAndJoin.
//
// A new way into the game: see GameLink (gamelink.h).
struct JoinRequest
{
    JoinRequest() = default;
    explicit JoinRequest(const QString &target, JoinKind joinKind = JoinKind::Play)
        : address(target), kind(joinKind)
    {
    }

    // The server joined, as ServerAddress reads it: GameControl refuses
    // anything else before a request is made.
    QString address;
    JoinKind kind = JoinKind::Play;
    // The password the server asked for; empty when it asked for none.
    // It goes only into the lines for this server, never onto the
    // clipboard or a command line.
    QString password;
    // The QuakeWorld proxies to go through, in order ("a.b.c.d:port"
    // each, as ServerAddress reads them). Empty (the default): a direct
    // join, which clears a route the game may still hold from an earlier
    // one. None: no word on proxies, for a server that does not speak
    // QuakeWorld.
    std::optional<QStringList> proxies = QStringList();
    // To watch on QTV (kind Qtv, address the proxy): which of the proxy's
    // streams, "3", or a demo it keeps, "file:final.mvd", as
    // WatchTarget::isSource reads it; empty for the proxy's first stream.
    QString stream;
};
