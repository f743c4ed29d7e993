// libFuzzer target: the QuakeWorld "status 23" reply read in full.
#include "detailscheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    checkDetails(DetailsParsers::parseQuakeWorldStatus(datagram));
    return 0;
}
