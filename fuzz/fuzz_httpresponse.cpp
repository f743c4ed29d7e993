// libFuzzer target: reading the head of an HTTP response, on arbitrary
// bytes, as the fetch does while they arrive.
#include "update/httpresponse.h"

#include <cstddef>
#include <cstdint>

using HttpResponse::Outcome;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView received(reinterpret_cast<const char *>(data), qsizetype(size));
    const HttpResponse::Reading reading = HttpResponse::readHead(received);
    if (reading.outcome != Outcome::Complete)
        return 0;
    const HttpResponse::Head &head = reading.head;
    if (head.size < 1 || head.size > received.size() || head.size > HttpResponse::kMaxHeadSize)
        __builtin_trap();
    if (head.statusCode < 100 || head.statusCode > 599 || head.contentLength < -1)
        __builtin_trap();
    // Read again as it arrived: the head alone reads the same, and one
    // byte less is still waiting for more, never refused.
    const HttpResponse::Reading again = HttpResponse::readHead(received.first(head.size));
    if (again.outcome != Outcome::Complete || again.head.size != head.size ||
        again.head.statusCode != head.statusCode ||
        again.head.contentLength != head.contentLength || again.head.location != head.location ||
        again.head.transferEncoded != head.transferEncoded)
        __builtin_trap();
    if (HttpResponse::readHead(received.first(head.size - 1)).outcome != Outcome::Incomplete)
        __builtin_trap();
    return 0;
}
