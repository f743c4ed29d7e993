// libFuzzer target: the NetQuake player and rule replies, each datagram
// read as both, the rule kept as the rule chain keeps it.
#include "detailscheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto player = DetailsParsers::parseNetQuakePlayer(datagram)) {
        if (player->slot < 0 || player->slot > 255)
            __builtin_trap();
        checkClient(player->client);
    }
    if (const auto rule = DetailsParsers::parseNetQuakeRule(datagram)) {
        ServerDetails details;
        DetailsParsers::addRule(details, rule->first, rule->second);
        checkDetails(details);
    }
    return 0;
}
