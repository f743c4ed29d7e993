#pragma once

#include <QProcess>
#include <memory>
#include <vector>

// Shell loops that keep cores busy while a test runs, as other programs
// on a loaded machine do. Each runs under `timeout` and is ended by its
// own PID (SIGTERM, which timeout passes on, then SIGKILL) when this goes.
class BusyLoops
{
public:
    BusyLoops(int count, int secondsLimit);
    ~BusyLoops();
    BusyLoops(const BusyLoops &) = delete;
    BusyLoops &operator=(const BusyLoops &) = delete;

    // Whether every loop started.
    bool isRunning() const;

private:
    std::vector<std::unique_ptr<QProcess>> m_loops;
};

inline BusyLoops::BusyLoops(int count, int secondsLimit)
{
    for (int i = 0; i < count; ++i) {
        auto loop = std::make_unique<QProcess>();
        loop->setStandardInputFile(QProcess::nullDevice());
        loop->start(QStringLiteral("timeout"),
                    {QStringLiteral("-s"), QStringLiteral("TERM"), QStringLiteral("--kill-after=2"),
                     QString::number(secondsLimit), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("while :; do :; done")});
        loop->waitForStarted();
        m_loops.push_back(std::move(loop));
    }
}

inline BusyLoops::~BusyLoops()
{
    // A SIGKILL first would end only timeout and leave its loop running
    // without a limit.
    for (const auto &loop : m_loops)
        loop->terminate();
    for (const auto &loop : m_loops) {
        if (!loop->waitForFinished(5000))
            loop->kill();
        loop->waitForFinished(5000);
    }
}

inline bool BusyLoops::isRunning() const
{
    for (const auto &loop : m_loops) {
        if (loop->state() != QProcess::Running)
            return false;
    }
    return true;
}
