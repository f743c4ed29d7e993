#include "platform/processlauncher.h"

#include <QProcess>
#include <algorithm>
#include <signal.h>
#include <unistd.h>

namespace {

class SystemChild final : public ChildProcess
{
public:
    // outputCap 0: the child's output goes nowhere; above 0: its standard
    // output is kept up to that size and its errors reach ours.
    explicit SystemChild(qsizetype outputCap = 0) : m_process(new QProcess), m_outputCap(outputCap)
    {
        m_process->setStandardInputFile(QProcess::nullDevice());
        if (outputCap > 0) {
            m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            connect(m_process, &QProcess::readyReadStandardOutput, this, [this] { hear(); });
        } else {
            m_process->setStandardOutputFile(QProcess::nullDevice());
            m_process->setStandardErrorFile(QProcess::nullDevice());
        }
        // The child leads a group of its own: a kill reaches whatever it
        // started, such as the ping a script runs.
        m_process->setChildProcessModifier([] { ::setpgid(0, 0); });
        connect(m_process, &QProcess::finished, this, [this] {
            hear();
            ended();
        });
        // A program that cannot be run ends at once.
        connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                ended();
        });
    }

    ~SystemChild() override
    {
        kill();
        m_process->disconnect(this);
        // A killed child is reaped when its end is reported, without
        // waiting here: many runs can end at once.
        if (m_process->state() == QProcess::NotRunning) {
            delete m_process;
        } else {
            QObject::connect(m_process, &QProcess::finished, m_process, &QObject::deleteLater);
        }
    }

    bool start(const QString &program, const QStringList &args, const QString &dir)
    {
        m_process->setProgram(program);
        m_process->setArguments(args);
        m_process->setWorkingDirectory(dir);
        // Not waiting for the program to run: starting many at once must
        // not stall the window. The process exists once start() returns.
        m_process->start();
        m_pid = m_process->processId();
        return m_process->state() != QProcess::NotRunning;
    }

    bool isRunning() const override { return m_process->state() != QProcess::NotRunning; }
    QByteArray output() const override { return m_output; }

    void kill() override
    {
        if (m_pid > 0)
            ::kill(-pid_t(m_pid), SIGKILL);
        if (isRunning())
            m_process->kill();
    }

private:
    void hear()
    {
        if (m_outputCap <= 0 || m_output.size() > m_outputCap)
            return;
        m_output += m_process->read(m_outputCap + 1 - m_output.size());
        // A child that says more than it may is not the one we meant.
        if (m_output.size() > m_outputCap)
            kill();
    }

    void ended()
    {
        if (m_ended)
            return;
        m_ended = true;
        m_pid = 0;
        emit finished();
    }

    QProcess *m_process; // outlives the handle while a killed child is reaped
    qsizetype m_outputCap;
    QByteArray m_output;
    bool m_ended = false;
    qint64 m_pid = 0;
};

} // namespace

bool SystemLauncher::startDetached(const QString &program, const QStringList &args,
                                   const QString &workingDirectory, Window, qint64 *pid)
{
    // Detached programs have no console window here: Hidden and Normal
    // start alike, and the program's own window (if any) takes the focus.
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 startedPid = 0;
    const bool started = process.startDetached(&startedPid);
    if (pid)
        *pid = startedPid;
    return started;
}

std::unique_ptr<ChildProcess> SystemLauncher::startChild(const QString &program,
                                                         const QStringList &args,
                                                         const QString &workingDirectory)
{
    auto child = std::make_unique<SystemChild>();
    if (!child->start(program, args, workingDirectory))
        return nullptr;
    return child;
}

std::unique_ptr<ChildProcess> SystemLauncher::startHeard(const QString &program,
                                                         const QStringList &args,
                                                         const QString &workingDirectory,
                                                         qsizetype outputCap)
{
    auto child = std::make_unique<SystemChild>(std::max<qsizetype>(outputCap, 1));
    if (!child->start(program, args, workingDirectory))
        return nullptr;
    return child;
}
