/*
 * Traps as soon as a parsed status breaks a limit, so that the fuzzer records the input as a
 * crash. checkDetails() covers the whole status and hands rule values to checkReadable() and
 * players to checkClient(), which can also be called alone.
 */
#pragma once

// What every full status read from outside bytes must be: within the
// bounds, and every text readable as printable characters.
#include "status/detailsparsers.h"
#include "status/matchinfo.h"
#include "status/quaketext.h"

inline void checkReadable(const QByteArray &quake)
{
    for (char c : QuakeText::readable(quake)) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where
        // unsigned, the second.
        if (c < 0x20 || c > 0x7e)
            __builtin_trap();
    }
    for (const QuakeText::Run &run : QuakeText::colouredRuns(quake)) {
        if (run.text.isEmpty())
            __builtin_trap();
    }
}

inline void checkClient(const ClientInfo &c)
{
    using namespace DetailsLimits;
    // qAbs bounds negative numbers as well.
    if (c.name.size() > kMaxNameLength || c.skin.size() > kMaxNameLength ||
        c.team.size() > kMaxNameLength || qAbs(c.frags) > kMaxNumber || qAbs(c.ping) > kMaxNumber ||
        qAbs(c.minutes) > kMaxNumber)
        __builtin_trap();
    checkReadable(c.name);
}

inline void checkDetails(const std::optional<ServerDetails> &details)
{
    using namespace DetailsLimits;
    // A refused reply has nothing to check.
    if (!details)
        return;
    if (details->rules.size() > kMaxRules || details->clients.size() > kMaxClients)
        __builtin_trap();
    for (const auto &[key, value] : details->rules) {
        if (key.isEmpty() || key.size() > kMaxKeyLength || value.size() > kMaxValueLength)
            __builtin_trap();
        checkReadable(value);
    }
    for (const ClientInfo &c : details->clients)
        checkClient(c);
    // The results are dropped; the calls only let a crash inside them surface.
    MatchInfo::mode(*details);
    MatchInfo::state(*details);
}
