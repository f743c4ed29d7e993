// libFuzzer target: a QTV proxy's TCP lists on arbitrary bytes, read as
// they come and at the connection's end. Whatever is kept stays within the
// bounds, and what more bytes bring never takes back what came before.
#include "qtv/qtvlists.h"

#include <cstddef>
#include <cstdint>

namespace {

void checkReply(const QtvLists::Reply &r)
{
    using namespace QtvLists;
    if (r.sources.size() > kMaxEntries || r.demos.size() > kMaxEntries ||
        r.error.size() > 2 * kMaxTextLength)
        __builtin_trap();
    for (const Source &s : r.sources)
        if (s.server.size() > kMaxTextLength || s.hostname.size() > kMaxTextLength || s.id < 0)
            __builtin_trap();
    for (const Demo &d : r.demos)
        if (d.file.isEmpty() || d.file.size() > kMaxFileNameLength || d.size < 0)
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using State = QtvLists::Reply::State;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QtvLists::Reply open = QtvLists::parse(bytes, false);
    const QtvLists::Reply closed = QtvLists::parse(bytes, true);
    checkReply(open);
    checkReply(closed);
    // Closing ends a reply; it never makes a proxy of what was none.
    if (closed.state == State::Incomplete ||
        (open.state == State::NotQtv && closed.state != State::NotQtv))
        __builtin_trap();
    if (open.state == State::Complete &&
        (closed.sources != open.sources || closed.demos != open.demos))
        __builtin_trap();
    return 0;
}
