#pragma once

// What every status parsed from outside bytes must be: texts the list
// file keeps on one line of six fields, counts within bounds.
#include "live/livelist.h"
#include "serverlist/listfile.h"

inline bool isCleanText(const QByteArray &text)
{
    if (text.size() > StatusProtocol::kMaxFieldLength || text.contains(',') ||
        text.contains('\r') || text.contains('\n'))
        return false;
    return text.isEmpty() || (text.front() != ' ' && text.back() != ' ');
}

inline void checkStatus(const std::optional<ServerStatus> &status)
{
    if (!status)
        return;
    if (!isCleanText(status->name) || !isCleanText(status->map))
        __builtin_trap();
    if (status->players < 0 || status->players > StatusProtocol::kMaxCount ||
        status->maxPlayers < 0 || status->maxPlayers > StatusProtocol::kMaxCount)
        __builtin_trap();
    const LiveServer server{Endpoint{0x7f000001u, 27500}, Protocol::QuakeWorld, *status, 1};
    const ListFile::Contents back = ListFile::parse(LiveList::listFile({server}));
    if (back.records.size() != 1 || back.records.at(0).name != status->name ||
        back.records.at(0).map != status->map)
        __builtin_trap();
}
