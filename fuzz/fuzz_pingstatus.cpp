// libFuzzer target: a proxy's pingstatus reply on arbitrary bytes.
#include "routes/pingstatus.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QList<ProxyPing>> pings = PingStatus::parseReply(datagram);
    if (!pings)
        return 0;
    // Eight bytes a server after the five-byte head, and never more than
    // the cap.
    if (pings->size() * 8 + 5 > qsizetype(size) || pings->size() > PingStatus::kMaxEntries)
        __builtin_trap();
    for (const ProxyPing &p : *pings) {
        if (!isServerAddress(p.server) || p.ms < 0 || p.ms >= PingStatus::kUnreachable)
            __builtin_trap();
    }
    // What is read writes back as the same servers.
    if (PingStatus::parseReply(PingStatus::reply(*pings)) != pings)
        __builtin_trap();
    return 0;
}
