// libFuzzer target: the DarkPlaces "getstatus" reply.
#include "detailscheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The view copies nothing, so a sanitizer can catch a parser reading past the end of the
    // fuzzer's buffer.
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    checkDetails(DetailsParsers::parseDarkPlacesStatus(datagram));
    return 0;
}
