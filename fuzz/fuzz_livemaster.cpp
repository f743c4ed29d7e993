// libFuzzer target: the QuakeWorld master reply on arbitrary bytes.
#include "live/masterprotocol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    const MasterProtocol::Reply reply = MasterProtocol::parseQuakeWorldReply(datagram);
    if (!reply.valid && !reply.servers.isEmpty())
        __builtin_trap();
    // Six bytes a server, after at least the two-byte tag.
    if (reply.servers.size() * 6 > qsizetype(size))
        __builtin_trap();
    for (const Endpoint &e : reply.servers) {
        if (!isServerAddress(e) || parseEndpoint(e.text()) != e)
            __builtin_trap();
    }
    return 0;
}
