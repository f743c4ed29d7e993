// libFuzzer target: the NetQuake server-info reply on arbitrary bytes.
#include "livestatuscheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<ServerStatus> status = StatusProtocol::parseNetQuakeReply(datagram);
    checkStatus(status);
    // On top of the limits in checkStatus(), both counts must fit one byte, so 256 traps. An empty
    // status has no counts to test.
    if (status && (status->players > 255 || status->maxPlayers > 255))
        __builtin_trap();
    return 0;
}
