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
    // Whatever was read writes back as one line of exactly five commas
    // that reads back as the same server.
    for (const RecordView &r : contents.records) {
        const QByteArray line = ListFile::formatLine(r);
        if (line.count(',') != 5 || !line.endsWith("\r\n") || line.count('\n') != 1 ||
            line.count('\r') != 1)
            __builtin_trap();
        const ListFile::Contents again = ListFile::parse(line);
        if (again.records.size() != 1 || !(again.records.at(0) == r))
            __builtin_trap();
    }
    return 0;
}
