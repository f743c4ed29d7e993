/*
 * Ties processes to a started game by the parent and session ids that /proc shows. marksOfStart
 * has to run while the started process still exists, because its session is read at that moment;
 * belongsTo later compares another process with the collected marks. Nothing is cached, so each
 * call reads /proc afresh.
 */
#include "join/gameprocess.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>

namespace GameProcess {

namespace {
// More parents than any process has between itself and the first.
constexpr int kMaxAncestors = 64;

std::optional<Stat> readStat(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseStat(file.read(4096));
}
} // namespace

std::optional<Stat> parseStat(QByteArrayView text)
{
    // For "42 (a) b) S 7 42 40" the last bracket follows b, which leaves S, 7, 42 and 40: parent
    // 7, session 40.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // After the name: state, parent, process group, session.
    const QList<QByteArray> fields = text.sliced(close + 1).trimmed().toByteArray().split(' ');
    if (fields.size() < 4)
        return std::nullopt;
    bool parentOk = false;
    bool sessionOk = false;
    const Stat stat{fields[1].toLongLong(&parentOk), fields[3].toLongLong(&sessionOk)};
    if (!parentOk || !sessionOk)
        return std::nullopt;
    return stat;
}

QSet<qint64> marksOfStart(qint64 pid)
{
    if (pid <= 0)
        return {};
    QSet<qint64> marks{pid};
    const std::optional<Stat> started = readStat(pid);
    const std::optional<Stat> own = readStat(QCoreApplication::applicationPid());
    // Marking a session shared with this program would also mark unrelated processes in it. If
    // either process cannot be read, the sessions cannot be compared and pid stays the only mark.
    if (started && own && started->session != own->session && started->session > 1)
        marks.insert(started->session);
    return marks;
}

bool belongsTo(qint64 pid, const QSet<qint64> &starts)
{
    if (pid <= 0 || starts.isEmpty())
        return false;
    const std::optional<Stat> own = readStat(pid);
    if (!own)
        return false;
    if (starts.contains(pid) || starts.contains(own->session))
        return true;
    qint64 parent = own->parent;
    // The walk ends below process 1, the ancestor of ordinary processes, and the count bounds it
    // even if parents change meanwhile.
    for (int i = 0; i < kMaxAncestors && parent > 1; ++i) {
        if (starts.contains(parent))
            return true;
        const std::optional<Stat> next = readStat(parent);
        if (!next)
            return false;
        parent = next->parent;
    }
    return false;
}

} // namespace GameProcess
