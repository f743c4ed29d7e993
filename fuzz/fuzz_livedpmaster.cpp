// libFuzzer target: the dpmaster reply on arbitrary bytes.
#include "live/masterprotocol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    const MasterProtocol::Reply reply = MasterProtocol::parseDpMasterReply(datagram);
    if (!reply.valid && (!reply.servers.isEmpty() || reply.endOfList))
        __builtin_trap();
    if (reply.servers.size() * 7 > qsizetype(size))
        __builtin_trap();
    for (const Endpoint &e : reply.servers) {
        if (!isServerAddress(e))
            __builtin_trap();
    }
    // What the master double would send for this list reads back the same.
    if (reply.valid) {
        const QList<QByteArray> again =
            MasterProtocol::dpMasterReplies(reply.servers, int(reply.servers.size()) + 1);
        if (MasterProtocol::parseDpMasterReply(again.at(0)).servers != reply.servers)
            __builtin_trap();
    }
    return 0;
}
