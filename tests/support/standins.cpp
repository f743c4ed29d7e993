#include "standins.h"

#include <QDeadlineTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kStartTimeoutMs = 10000;

QString toolProgram(const QString &name)
{
    return QStringLiteral(DRAVIMOR_TOOLS_DIR) + u'/' + name + u"/dravimor-"_s + name;
}

// Waits for a whole line and returns it trimmed, or nullopt when the process has ended or the
// deadline has passed. Lines already buffered are still handed out after either.
std::optional<QByteArray> readLine(QProcess &process, const QDeadlineTimer &deadline)
{
    while (!process.canReadLine()) {
        if (process.state() == QProcess::NotRunning || deadline.hasExpired() ||
            !process.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
    return process.readLine().trimmed();
}
} // namespace

StandIns::~StandIns()
{
    for (Child &c : m_children) {
        c.process->terminate();
        if (!c.process->waitForFinished(3000)) {
            c.process->kill();
            c.process->waitForFinished(3000);
        }
    }
}

std::optional<Endpoint> StandIns::start(const QString &tool, const QStringList &args,
                                        const QByteArray &announce)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // timeout ends the tool even when the test dies before the destructor runs, with a kill two
    // seconds later if it lingers. The tool gets the same limit as its first argument.
    process->start(u"timeout"_s, QStringList{u"--kill-after=2"_s, QString::number(m_seconds),
                                             toolProgram(tool), QString::number(m_seconds)} +
                                     args);
    const QDeadlineTimer deadline(kStartTimeoutMs);
    const std::optional<QByteArray> line =
        process->waitForStarted() ? readLine(*process, deadline) : std::nullopt;
    // With announce "relay" the address starts at 5 + 1 = 6, after the word and its space.
    const std::optional<Endpoint> address = line && line->startsWith(QByteArray(announce + ' '))
                                                ? parseEndpoint(line->mid(announce.size() + 1))
                                                : std::nullopt;
    // Both lines share one deadline. On failure the local QProcess goes on return, which kills the
    // program.
    if (!address || readLine(*process, deadline) != "ready") {
        m_error = u"the stand-in %1 did not start"_s.arg(tool);
        return std::nullopt;
    }
    m_children.push_back({std::move(process), *address});
    return address;
}

std::optional<Endpoint> StandIns::startProxy(const QStringList &args)
{
    return start(u"proxyd"_s, args, "proxy");
}

std::optional<Endpoint> StandIns::startRelay(const QString &bind, const Endpoint &server,
                                             const QStringList &delays)
{
    QStringList args{u"--bind"_s, bind, u"--to"_s, QString::fromLatin1(server.text())};
    for (const QString &delay : delays)
        args += {u"--delay"_s, delay};
    return start(u"distanced"_s, args, "relay");
}

std::optional<QByteArray> StandIns::nextConnect(const Endpoint &proxy, int timeoutMs)
{
    for (Child &c : m_children) {
        if (c.address != proxy)
            continue;
        const QDeadlineTimer deadline(timeoutMs);
        // Other lines are read and dropped on the way, all within one deadline. Connects printed
        // before this call but not yet read count as well.
        while (const std::optional<QByteArray> line = readLine(*c.process, deadline)) {
            const qsizetype prx = line->indexOf(" prx=");
            if (line->startsWith("connect ") && prx > 0)
                return line->mid(prx + 5);
        }
    }
    return std::nullopt;
}
