// libFuzzer target: qw:// links, QTV watch targets and console passwords,
// on arbitrary bytes. Whatever is accepted must reach the game's console
// as one plain command.
#include "join/joinlines.h"
#include "join/qwlink.h"
#include "join/serveraddress.h"
#include "join/watchtarget.h"

#include <cstddef>
#include <cstdint>

namespace {
// A character that could end, split or extend a console line.
bool endsOrSplitsLine(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u > 0x7e || u == u';' || u == u'\\';
}

void checkLink(const QString &text)
{
    const QwLink::Parsed parsed = QwLink::parse(text);
    if (parsed.ok != parsed.problem.isEmpty())
        __builtin_trap();
    if (!parsed.ok)
        return;
    const QString address = parsed.link.address();
    if (parsed.link.port == 0 || !ServerAddress::isHost(parsed.link.host))
        __builtin_trap();
    for (const QChar c : address)
        if (endsOrSplitsLine(c) || c == u'"' || c == u' ' || c == u'/')
            __builtin_trap();
    // The address alone reads back as the same link.
    const QwLink::Parsed again = QwLink::parse(u"qw://" + address);
    if (!again.ok || again.link.address() != address)
        __builtin_trap();
}

void checkWatchTarget(const QString &text)
{
    const std::optional<WatchTarget::Target> target = WatchTarget::parse(text);
    if (!target)
        return;
    const QString shown = target->text();
    for (const QChar c : shown)
        if (endsOrSplitsLine(c) || c == u'"' || c == u' ' || c == u'/')
            __builtin_trap();
    if (WatchTarget::parse(shown) != target || !ServerAddress::isHost(target->host) ||
        target->port == 0)
        __builtin_trap();
}

void checkPassword(const QString &password)
{
    const QString line = JoinLines::passwordLine(JoinKind::Observe, password);
    if (line.isEmpty() != !JoinLines::passwordProblem(password).isEmpty())
        __builtin_trap();
    if (line.isEmpty())
        return;
    if (line.count(u'"') != 2 || !line.endsWith(u'"'))
        __builtin_trap();
    for (const QChar c : line)
        if (endsOrSplitsLine(c))
            __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    checkLink(text);
    checkLink(u"qw://" + text);
    checkWatchTarget(text);
    checkPassword(text);
    return 0;
}
