// libFuzzer target: the check that decides which addresses reach
// qping.bat, on arbitrary bytes.
#include "probe/pingoutput.h"

#include <cstddef>
#include <cstdint>

namespace {
// Bytes a shell, the ping command or the script could read as more than
// part of a host: blanks, control bytes, quotes, separators, expansions.
bool isDangerous(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u >= 0x7f)
        return true;
    for (const char d : {';', '&', '|', '\'', '"', '`', '$', '(', ')', '<', '>', '\\', '*',
                         '?', '[', ']', '{',  '}', '~', '#', '!', '=', '%', ',', '/',  '@'})
        if (c == d)
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray address(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!isPingableAddress(address))
        return 0;
    if (address.isEmpty())
        return 0;
    for (const char c : address)
        if (isDangerous(c))
            __builtin_trap();
    // The script pings what comes before the last ":"; neither that host
    // nor the whole address may read as an option.
    const qsizetype colon = address.lastIndexOf(':');
    const QByteArray host = colon >= 0 ? address.left(colon) : address;
    if (address.startsWith('-') || host.isEmpty() || host.startsWith('-') || host.contains(':'))
        __builtin_trap();
    if (colon >= 0 && (address.size() - colon - 1 < 1 || address.size() - colon - 1 > 5))
        __builtin_trap();
    if (host.size() > 253)
        __builtin_trap();
    return 0;
}
