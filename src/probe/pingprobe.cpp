#include "probe/pingprobe.h"

#include "platform/eventpump.h"
#include "platform/processlauncher.h"
#include "probe/pingoutput.h"
#include "probe/pingscript.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {
constexpr int kPollsPerAttempt = 30;
constexpr int kMissingMs = 250;
constexpr int kEmptyMs = 100;
constexpr int kReadMs = 25;
constexpr int kAttempts = 3;
// A qping.tmp that cannot be removed (say a folder of that name) must not
// hang the window; the script's own files go at the first try.
constexpr int kRemoveTries = 100;
} // namespace

// One probe of one address over all its attempts. Its progress is kept
// here rather than on the call stack, so that a probe asked for from one
// of its yields can carry it to its end first.
struct PingProbe::Job
{
    // Each step runs up to the next yield.
    enum class Step
    {
        Begin,
        Started,
        Polling,
        Counting,
        Finish,
        Done
    };

    QByteArray address;
    Shown shown;
    QByteArray result;
    std::unique_ptr<ChildProcess> script;
    Step step = Step::Begin;
    int failures = 0;
    int polls = 0;
    bool found = false;

    void show(const QByteArray &text)
    {
        result = text;
        if (shown)
            shown(text);
    }
};

PingProbe::PingProbe(EventPump &pump, ProcessLauncher &launcher, const QString &appDir)
    : m_pump(pump), m_launcher(launcher), m_appDir(appDir),
      m_output(QDir(appDir).filePath(PingScript::outputName()))
{
}

PingProbe::~PingProbe() = default;

QByteArray PingProbe::ping(const QByteArray &address, const Shown &shown)
{
    if (m_cancelled)
        return {};
    Job job;
    job.address = address;
    job.shown = shown;
    // A probe still waiting for its output (this call came from one of its
    // yields) goes first.
    if (m_underWay)
        drive(*m_underWay);
    m_underWay = &job;
    drive(job);
    if (m_underWay == &job)
        m_underWay = nullptr;
    return m_cancelled ? QByteArray() : job.result;
}

void PingProbe::cancel()
{
    m_cancelled = true;
    if (m_underWay && m_underWay->script)
        m_underWay->script->kill();
}

// Carries the job on until it is done, yielding between its steps.
// Someone else may finish the job inside a yield.
void PingProbe::drive(Job &job)
{
    while (job.step != Job::Step::Done) {
        if (m_cancelled) {
            job.script.reset();
            job.step = Job::Step::Done;
            return;
        }
        advance(job);
        if (job.step != Job::Step::Done)
            m_pump.yield();
    }
}

void PingProbe::advance(Job &job)
{
    using Step = Job::Step;
    for (;;) {
        switch (job.step) {
        case Step::Begin:
            begin(job);
            if (job.step == Step::Started)
                return; // yield after the start
            break;
        case Step::Started:
            job.polls = 0;
            job.found = false;
            job.show("***");
            job.step = Step::Polling;
            break;
        case Step::Polling:
            if (job.found || job.polls >= kPollsPerAttempt) {
                job.step = Step::Finish;
                break;
            }
            poll(job);
            return; // yield after the poll, or after the time was found
        case Step::Counting:
            ++job.polls;
            job.step = Step::Polling;
            return; // yield after the poll that found the time
        case Step::Finish:
            finish(job);
            if (job.step == Step::Done)
                return;
            break;
        case Step::Done:
            return;
        }
    }
}

void PingProbe::begin(Job &job)
{
    if (!PingScript::runsFor(job.address)) {
        job.show("Error");
        job.step = Job::Step::Done;
        return;
    }
    // Whatever an earlier run left behind is no answer for this one.
    removeOutput();
    job.script = PingScript::start(m_launcher, m_appDir, m_installedScript, job.address, m_appDir);
    job.step = Job::Step::Started;
}

void PingProbe::poll(Job &job)
{
    QFile file(m_output);
    if (!file.exists()) {
        m_pump.sleep(kMissingMs);
    } else if (file.size() > 0) {
        m_pump.sleep(kReadMs);
        // One that cannot be opened or read yet simply counts as a poll.
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray output = file.readAll();
            file.close();
            if (const auto text = PingOutput::firstPingText(output)) {
                job.found = true;
                job.show(*text);
                job.step = Job::Step::Counting;
                return;
            }
        }
    } else {
        m_pump.sleep(kEmptyMs);
    }
    ++job.polls;
}

void PingProbe::finish(Job &job)
{
    // The attempt is over: its script may not answer into another one.
    job.script.reset();
    removeOutput();
    job.step = Job::Step::Done;
    if (job.found)
        return;
    job.show("Error");
    if (++job.failures < kAttempts)
        job.step = Job::Step::Begin; // the next attempt
}

void PingProbe::removeOutput()
{
    for (int i = 0; i < kRemoveTries && QFile::exists(m_output); ++i)
        QFile::remove(m_output);
}
