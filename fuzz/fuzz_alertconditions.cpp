// libFuzzer target: a QuakeWorld status reply read in full, then judged
// by every kind of alert twice in a row and by the open-slot rules. An
// alert never speaks twice for one answer that stays; what it says is one
// bounded line.
#include "alerts/alertconditions.h"
#include "status/detailsparsers.h"
#include "status/openslots.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<ServerDetails> details = DetailsParsers::parseQuakeWorldStatus(datagram);
    if (!details)
        return 0;
    if (OpenSlots::playersNeeded(*details) < 0 || OpenSlots::summary(*details).size() > 100)
        __builtin_trap();
    const QStringList friends{QStringLiteral("player"), QStringLiteral("\xc1nn")};
    for (const AlertKind kind : Alerts::kinds()) {
        const Alert alert{kind, "127.0.0.1:27500", QStringLiteral("Listed")};
        AlertConditions::Memory memory;
        const std::optional<QString> first =
            AlertConditions::observe(alert, memory, *details, friends);
        if (first && (first->contains(u'\n') || first->size() > 4000))
            __builtin_trap();
        if (AlertConditions::observe(alert, memory, *details, friends))
            __builtin_trap();
    }
    return 0;
}
