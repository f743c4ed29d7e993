// The ping probe: one server's round-trip time through qping.bat and the
// qping.tmp it leaves in AppDir.
#include "platform/eventpump.h"
#include "probe/pingoutput.h"
#include "probe/pingscript.h"
#include "ui/quake.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

// One probe of one record, over all its attempts. Its progress is kept
// here rather than on the call stack so that a probe started from one of
// its yields can carry it to its end first: two probes never share
// qping.tmp, and none is refused.
struct ProbeJob
{
    // Each step runs up to the next yield; the comments name the yield.
    enum class Step
    {
        Begin,
        Started,
        Polling,
        Counting,
        Finish,
        End,
        Done
    };

    // Both fixed at the start: scrolling cannot move the probe to another
    // record, and a list loaded meanwhile takes no result for a server
    // that is no longer at that index.
    int record = 0;
    QByteArray address;
    bool rowForm = false;
    bool busyPointer = false;
    Step step = Step::Begin;
    int polls = 0;
    bool found = false;
};

namespace {
constexpr int kPollsPerAttempt = 30;
constexpr int kMissingMs = 250;
constexpr int kEmptyMs = 100;
constexpr int kReadMs = 25;
constexpr int kAttemptsBeyondFirst = 2;
// A qping.tmp that cannot be removed (say a folder of that name) must not
// hang the window; the script's own files go at the first try.
constexpr int kRemoveTries = 100;

class Prober
{
public:
    explicit Prober(Quake &w) : m_w(w), m_output(w.appFile(PingScript::outputName())) {}

    // Carries the job on until it is done, yielding between its steps.
    // Someone else may finish the job inside a yield.
    void drive(ProbeJob &job)
    {
        while (job.step != ProbeJob::Step::Done) {
            advance(job);
            if (job.step != ProbeJob::Step::Done)
                m_w.platform().pump->yield();
        }
    }

private:
    void advance(ProbeJob &job);
    void begin(ProbeJob &job);
    void poll(ProbeJob &job);
    void finish(ProbeJob &job);
    void removeOutput();

    void setPingText(const ProbeJob &job, const QByteArray &text)
    {
        ServerRecord *r = m_w.table.at(job.record);
        if (r && r->address == job.address)
            r->pingtext = text;
        m_w.RefreshServerRows();
    }

    Quake &m_w;
    const QString m_output;
};

void Prober::advance(ProbeJob &job)
{
    using Step = ProbeJob::Step;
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
            setPingText(job, "***");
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
            break;
        case Step::End:
            m_w.RefreshServerRows();
            if (job.busyPointer)
                m_w.unsetCursor();
            job.step = Step::Done;
            return;
        case Step::Done:
            return;
        }
    }
}

void Prober::begin(ProbeJob &job)
{
    if (job.address == "127.0.0.0" || !isPingableAddress(job.address)) {
        setPingText(job, "Error");
        job.step = ProbeJob::Step::End;
        return;
    }
    PingScript::start(*m_w.platform().processes, m_w.appDir(), job.address);
    if (job.rowForm && m_w.PingAllActive == 0) {
        m_w.setCursor(Qt::BusyCursor);
        job.busyPointer = true;
    }
    job.step = ProbeJob::Step::Started;
}

void Prober::poll(ProbeJob &job)
{
    EventPump &pump = *m_w.platform().pump;
    QFile file(m_output);
    if (!file.exists()) {
        pump.sleep(kMissingMs);
    } else if (file.size() > 0) {
        pump.sleep(kReadMs);
        // One that cannot be opened or read yet simply counts as a poll.
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray output = file.readAll();
            file.close();
            if (const auto text = PingOutput::firstPingText(output)) {
                job.found = true;
                m_w.PingFailures = 0;
                setPingText(job, *text);
                job.step = ProbeJob::Step::Counting;
                return;
            }
        }
    } else {
        pump.sleep(kEmptyMs);
    }
    ++job.polls;
}

void Prober::finish(ProbeJob &job)
{
    removeOutput();
    job.step = ProbeJob::Step::End;
    if (job.found)
        return;
    if (m_w.PingFailures < kAttemptsBeyondFirst) {
        ++m_w.PingFailures;
        setPingText(job, "Error");
        job.step = ProbeJob::Step::Begin; // the next attempt
        return;
    }
    m_w.PingFailures = 0;
    setPingText(job, "Error");
}

void Prober::removeOutput()
{
    for (int i = 0; i < kRemoveTries && QFile::exists(m_output); ++i)
        QFile::remove(m_output);
}
} // namespace

void Quake::ping_Click(int index)
{
    ProbeJob job;
    job.rowForm = PingAllActive == 0;
    job.record = job.rowForm ? index + scrollOffset() : index;
    if (const ServerRecord *r = table.at(job.record))
        job.address = r->address;

    Prober prober(*this);
    // A probe still waiting for its output (this call came from one of its
    // yields) goes first; it keeps its own record.
    if (probeUnderWay)
        prober.drive(*probeUnderWay);
    probeUnderWay = &job;
    prober.drive(job);
    if (probeUnderWay == &job)
        probeUnderWay = nullptr;
}
