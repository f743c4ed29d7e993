// libFuzzer target: the QTV streams of a QuakeWorld status reply and the
// qtvusers reply, on arbitrary bytes. Whatever is kept stays within the
// bounds, and a stream's address holds no blank or control byte.
#include "status/detailsparsers.h"
#include "status/qtvstreams.h"

#include <cstddef>
#include <cstdint>

namespace {

void checkStreams(const QList<QtvStream> &streams)
{
    using namespace DetailsLimits;
    if (streams.size() > kMaxStreams)
        __builtin_trap();
    for (const QtvStream &s : streams) {
        if (s.name.size() > kMaxNameLength || s.address.size() > kMaxStreamAddressLength ||
            s.viewers < 0 || s.viewers > kMaxNumber || s.number < 0)
            __builtin_trap();
        for (char c : s.address)
            if (c <= 0x20 || c >= 0x7f)
                __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace DetailsLimits;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto d = DetailsParsers::parseQuakeWorldStatus(bytes)) {
        checkStreams(d->streams);
        if (QtvStreams::fromStatusReply(bytes) != d->streams)
            __builtin_trap();
    }
    checkStreams(QtvStreams::fromStatusLines(bytes));
    if (const auto viewers = QtvStreams::parseViewersReply(bytes)) {
        if (viewers->size() > kMaxStreams)
            __builtin_trap();
        for (const QtvStreams::Viewers &v : *viewers) {
            if (v.names.size() > kMaxViewerNames)
                __builtin_trap();
            for (const QByteArray &name : v.names)
                if (name.size() > kMaxNameLength)
                    __builtin_trap();
        }
    }
    return 0;
}
