// libFuzzer target: an alert as the settings keep it ("KIND ADDRESS
// NAME"), read from arbitrary text. What reads is an askable server with
// a bounded, printable name, and reads back the same when written again.
#include "alerts/alert.h"
#include "live/endpoint.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data),
                                           qsizetype(qMin<size_t>(size, 4096)));
    const std::optional<Alert> alert = Alerts::fromSettingText(text);
    if (!alert)
        return 0;
    const std::optional<Endpoint> at = listedEndpoint(alert->address);
    if (!at || !isServerAddress(*at))
        __builtin_trap();
    if (alert->serverName.size() > Alerts::kMaxNameLength)
        __builtin_trap();
    for (const QChar c : alert->serverName)
        if (!c.isPrint())
            __builtin_trap();
    if (Alerts::fromSettingText(Alerts::settingText(*alert)) != alert)
        __builtin_trap();
    return 0;
}
