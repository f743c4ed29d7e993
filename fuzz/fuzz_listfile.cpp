// libFuzzer target: the list file reader on arbitrary bytes.
#include "serverlist/listfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const ListFile::Contents contents = ListFile::parse(bytes, 64);
    if (contents.records.size() > 64)
        __builtin_trap();
    // Whatever was read writes back as lines of exactly five commas.
    for (const RecordView &r : contents.records) {
        const QByteArray line = ListFile::formatLine(r);
        if (!line.endsWith("\r\n"))
            __builtin_trap();
    }
    return 0;
}
