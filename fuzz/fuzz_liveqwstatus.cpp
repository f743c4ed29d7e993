// libFuzzer target: the QuakeWorld status reply on arbitrary bytes.
#include "livestatuscheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    checkStatus(StatusProtocol::parseQuakeWorldReply(datagram));
    return 0;
}
