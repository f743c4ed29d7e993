/*
 * Runs the ping script for many addresses side by side, with one Run for each attempt. fill()
 * hands out jobs from m_next while slots are free, launch() starts an attempt, and ended() reads
 * its output, then settles the job or launches the next attempt before filling again. After
 * start() the work is driven by process and timer events, and m_runs holds just the attempts still
 * open.
 */
#include "probe/scriptpool.h"

#include "platform/processlauncher.h"
#include "probe/pingoutput.h"
#include "probe/pingscript.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <optional>

struct ScriptPool::Run
{
    // Index into m_addresses, and the number answered() reports.
    int job = 0;
    int attempt = 0;
    // Members are destroyed in reverse order, so the script is let go before the folder it works
    // in is removed.
    QTemporaryDir folder;
    std::unique_ptr<ChildProcess> script;
    QTimer limit;
};

ScriptPool::ScriptPool(ProcessLauncher &launcher, const QString &appDir, QObject *parent)
    : QObject(parent), m_launcher(launcher), m_appDir(appDir)
{
}

ScriptPool::~ScriptPool()
{
    stop();
}

void ScriptPool::start(const QList<QByteArray> &addresses)
{
    // Runs of the previous list must be gone before m_addresses changes, since their job numbers
    // index it.
    stop();
    m_addresses = addresses;
    m_next = 0;
    m_finished = 0;
    // With no addresses, finished() is emitted before start() returns, so receivers have to be
    // connected beforehand.
    if (m_addresses.isEmpty())
        emit finished();
    fill();
}

void ScriptPool::stop()
{
    // Letting go of a run kills its script and removes its folder.
    std::vector<std::unique_ptr<Run>> runs;
    // m_runs is already empty while the processes are torn down, so a late ended() finds no run to
    // act on.
    runs.swap(m_runs);
    for (const auto &run : runs)
        if (run->script)
            run->script->disconnect(this);
    runs.clear();
    // Counting every job as finished makes isDone() true and leaves fill() nothing to hand out.
    m_finished = int(m_addresses.size());
    m_next = m_finished;
}

void ScriptPool::fill()
{
    while (int(m_runs.size()) < m_parallel && m_next < m_addresses.size()) {
        const int job = m_next++;
        const QByteArray &address = m_addresses[job];
        // An address the script cannot take is settled without using a slot, so the loop goes
        // straight on to the next job.
        if (!PingScript::runsFor(address)) {
            settle(job, "Error");
            continue;
        }
        emit answered(job, "***");
        launch(job, 0);
    }
}

void ScriptPool::launch(int job, int attempt)
{
    auto run = std::make_unique<Run>();
    run->job = job;
    run->attempt = attempt;
    // The pointer stays good after the move into m_runs: the vector owns the Run but never
    // relocates the object itself.
    Run *r = run.get();
    if (r->folder.isValid())
        r->script = PingScript::start(m_launcher, m_appDir, m_installedScript, m_addresses[job],
                                      r->folder.path());
    m_runs.push_back(std::move(run));
    if (!r->script) {
        // It could not start: a failed attempt, counted at once.
        QTimer::singleShot(0, this, [this, r] { ended(r, false); });
        return;
    }
    // Queued because ended() destroys the process that sends this signal; the emission has to
    // return first.
    connect(
        r->script.get(), &ChildProcess::finished, this, [this, r] { ended(r, false); },
        Qt::QueuedConnection);
    r->limit.setSingleShot(true);
    connect(&r->limit, &QTimer::timeout, this, [this, r] { ended(r, true); });
    r->limit.start(m_attemptMs);
}

void ScriptPool::ended(Run *run, bool timedOut)
{
    const auto it =
        std::find_if(m_runs.begin(), m_runs.end(), [run](const auto &r) { return r.get() == run; });
    if (it == m_runs.end())
        return; // already ended, or stopped
    // Taking the run out before any signal is emitted frees its slot and turns a second report of
    // the same run into a no-op.
    std::unique_ptr<Run> owned = std::move(*it);
    m_runs.erase(it);
    const int job = owned->job;
    const int attempt = owned->attempt;

    std::optional<QByteArray> text;
    if (!timedOut) {
        QFile output(owned->folder.filePath(PingScript::outputName()));
        if (output.open(QIODevice::ReadOnly))
            text = PingOutput::firstPingText(output.read(1 << 20));
    }
    owned.reset(); // a script that outlived its limit is killed here

    // Attempts count from 0: with kAttempts at 3, attempt 1 is followed by attempt 2, and a
    // failure of attempt 2 gives "Error". A relaunch takes the slot just freed, so the limit on
    // parallel runs holds.
    if (text)
        settle(job, *text);
    else if (attempt + 1 < kAttempts)
        launch(job, attempt + 1);
    else
        settle(job, "Error");
    fill();
}

void ScriptPool::settle(int job, const QByteArray &text)
{
    emit answered(job, text);
    ++m_finished;
    if (isDone())
        emit finished();
}
