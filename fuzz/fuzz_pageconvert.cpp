// libFuzzer target: the server-list page conversion on arbitrary bytes.
#include "serverlist/listfile.h"
#include "serverlist/pageconvert.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView page(reinterpret_cast<const char *>(data), qsizetype(size));
    const PageConvert::Result result = PageConvert::convert(page, 64);
    if (!result.hasDashes && !result.list.isEmpty())
        __builtin_trap();
    if (result.servers > 64 || result.heading.size() > PageConvert::kMaxHeading ||
        result.heading.contains('\n') || result.heading.contains('\r'))
        __builtin_trap();
    // What it writes reads back as the same servers, each of six fields
    // without a comma of the page inside.
    const ListFile::Contents back = ListFile::parse(result.list);
    if (back.records.size() != result.servers)
        __builtin_trap();
    for (const RecordView &r : back.records)
        if (ListFile::formatLine(r).count(',') != 5)
            __builtin_trap();
    return 0;
}
