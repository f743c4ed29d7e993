// libFuzzer target: the ping text read from a qping.tmp of arbitrary bytes,
// and the colour rule that shows it.
#include "display/pingcolour.h"
#include "probe/pingoutput.h"

#include <cstddef>
#include <cstdint>

namespace {
bool hasMarker(QByteArrayView bytes)
{
    return bytes.contains("time=") || bytes.contains("time<");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray output =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto text = PingOutput::firstPingText(output);
    // A marker never spans a line, so a text is found exactly when the
    // output holds one.
    if (text.has_value() != hasMarker(output))
        __builtin_trap();
    if (!text)
        return 0;
    // At most five bytes, all from one line of the output.
    if (text->size() > 5 || text->isNull() || text->contains('\n') || !output.contains(*text))
        __builtin_trap();

    // The same output as one line gives a text as well, again of five
    // bytes at most.
    const auto ofLine = PingOutput::pingTextOfLine(output);
    if (!ofLine || ofLine->size() > 5)
        __builtin_trap();

    const PingShown shown = pingColourRule(*text);
    if (shown.caption.size() > 5)
        __builtin_trap();
    int ms = 0;
    (void)pingMilliseconds(*text, &ms);
    return 0;
}
