// From start to a mapped window, and the memory held once the list is
// shown: Dravimor fetching a full page of 9,998 servers from our list
// server on loopback, side by side with a bare Qt Widgets window of the
// same size holding one line of text (the floor for any window that
// draws text), the bare window itself, and XQF (Debian's package) with an
// empty list. Runs on the X display of $DISPLAY (scripts/bench.sh gives
// it one).
#include "benchsupport.h"
#include "mapwatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Starts the program and two bare windows in turn, timing each until its window is mapped and then
// reading its resident memory. A local list server, started by main and kept up for the whole run,
// supplies the page the program fetches. The program must be started before the bare windows,
// because its window size is stored in g_width and g_height and passed on to them. Processes that
// were started are ended through stop, and BM_StartToWindow turns the summed samples into averages
// and ratios.
constexpr int kServers = 9998;
constexpr int kSettleMs = 2000; // after the list is in, before memory is read
// Limits the wait for a window and also the wait for the list file; the latter is counted from the
// program's launch, not from the mapping.
constexpr int kWaitMs = 20000;

struct Sample
{
    double startMs = 0;
    double rssMb = 0;
};

QByteArray fullPage()
{
    QByteArray page = "Quake servers on this machine\r\n\r\n"
                      "Last updated            Sun Dec 13 19:00:00 2026\r\n\r\n"
                      "Address        Location          Name              Map   Players\r\n" +
                      QByteArray(64, '-') + "\r\n";
    for (int i = 0; i < kServers; ++i) {
        const QByteArray address = "127." + QByteArray::number(i / 65025 % 256) + '.' +
                                   QByteArray::number(i / 255 % 255) + '.' +
                                   QByteArray::number(i % 255 + 1);
        const QByteArray players = QByteArray::number(i % 16).rightJustified(3) + "/16";
        page += address.leftJustified(15) + QByteArray("Loopback Lane").leftJustified(18) +
                QByteArray("Server " + QByteArray::number(i)).leftJustified(18) +
                QByteArray("e1m" + QByteArray::number(i % 8 + 1)).leftJustified(6) + players +
                "\r\n";
    }
    return page + "\r\n" + QByteArray::number(kServers) + " servers listed\r\n";
}

double residentMb(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:    51200 kB" loses its six-character label and the padding, leaving
    // 51200, which is 50 MB. The result is 0 if the process has gone or has no such line.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// SIGTERM first: the list server runs under timeout, which passes it on;
// a SIGKILL would end only timeout and leave the server running.
void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    // Collects the process after a kill; if it has already ended, this returns at once.
    process.waitForFinished(5000);
}

// The list server for the whole run.
class ListServer
{
public:
    bool start()
    {
        QFile page(m_dir.filePath(u"page.plan"_s));
        if (!page.open(QIODevice::WriteOnly) || page.write(fullPage()) < 0)
            return false;
        page.close();
        m_process.start(u"timeout"_s,
                        {u"--kill-after=5"_s, u"900"_s,
                         QStringLiteral(DRAVIMOR_BINARY_DIR "/tools/listd/dravimor-listd"),
                         page.fileName(), u"0"_s});
        if (!m_process.waitForReadyRead(10000))
            return false;
        const QByteArray line = m_process.readLine().trimmed();
        m_host = QString::fromLatin1(line.mid(line.indexOf("127.")));
        return line.startsWith("listening on 127.0.0.1:");
    }
    ~ListServer() { stop(m_process); }
    QString host() const { return m_host; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_host;
};

ListServer *g_listServer = nullptr;
int g_width = 0, g_height = 0;

std::optional<Sample> startDravimor(MapWatch &watch)
{
    // New directories for each start mean that no settings or list from an earlier run can shorten
    // this one.
    QTemporaryDir appDir, home;
    const QString config = home.filePath(u"config/Dravimor"_s);
    QDir().mkpath(config);
    QFile settings(config + u"/Dravimor.conf"_s);
    if (!settings.open(QIODevice::WriteOnly))
        return {};
    settings.write("[Network]\nlisthost=" + g_listServer->host().toLatin1() + "\n");
    settings.close();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    // Must name the parent of the directory the settings file was written to above, or the program
    // would not find the list host.
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    env.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    // Makes the program an X client, so that its window appears on the display MapWatch watches.
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(appDir.path());
    QElapsedTimer clock;
    // Started before the launch, so creating the process counts towards the start time.
    clock.start();
    program.start(QStringLiteral(DRAVIMOR_BINARY_DIR "/src/app/dravimor"), {});
    if (!program.waitForStarted() || !watch.waitForMap(program.processId(), kWaitMs)) {
        stop(program);
        return {};
    }
    // The time is taken before anything else is done, so waiting for the list does not add to it.
    Sample sample{double(clock.nsecsElapsed()) / 1e6, 0};
    g_width = watch.lastWidth();
    g_height = watch.lastHeight();
    const QString list = appDir.filePath(u"slist.txt"_s);
    // A missing file has size 0 as well, so this waits for the first bytes; the settling time
    // after it leaves room for the rest. If the deadline passes, memory is still read.
    while (QFileInfo(list).size() == 0 && clock.elapsed() < kWaitMs)
        QThread::msleep(20);
    QThread::msleep(kSettleMs);
    sample.rssMb = residentMb(program.processId());
    stop(program);
    return sample;
}

// Starts a prepared program; its time to the first window mapped, and
// its memory a moment later.
std::optional<Sample> timeToWindow(MapWatch &watch, QProcess &program, const QString &path,
                                   const QStringList &args)
{
    QElapsedTimer clock;
    clock.start();
    program.start(path, args);
    if (!program.waitForStarted() || !watch.waitForMap(program.processId(), kWaitMs)) {
        stop(program);
        return {};
    }
    Sample sample{double(clock.nsecsElapsed()) / 1e6, 0};
    QThread::msleep(kSettleMs);
    sample.rssMb = residentMb(program.processId());
    stop(program);
    return sample;
}

// The bare window, or with withText the same window holding one line of
// text.
std::optional<Sample> startBareWindow(MapWatch &watch, bool withText = false)
{
    QProcess program;
    QStringList args{QString::number(g_width), QString::number(g_height), u"60"_s};
    if (withText)
        args << u"text"_s;
    return timeToWindow(watch, program,
                        QStringLiteral(DRAVIMOR_BINARY_DIR "/bench/bench-barewindow"), args);
}

// XQF, from its Debian package, with a home of its own: an empty list.
const QString kXqf = u"/usr/games/xqf"_s;

std::optional<Sample> startXqf(MapWatch &watch)
{
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    // It says on its error output that it finds no country database.
    program.setStandardErrorFile(QProcess::nullDevice());
    program.setStandardOutputFile(QProcess::nullDevice());
    return timeToWindow(watch, program, kXqf, {});
}

struct Samples
{
    QList<double> startMs, rssMb;
    void add(const Sample &s)
    {
        startMs.append(s.startMs);
        rssMb.append(s.rssMb);
    }
};

QByteArray figures(const QList<double> &values, int decimals)
{
    QByteArrayList texts;
    for (double v : values)
        texts << QByteArray::number(v, 'f', decimals);
    return texts.join(", ");
}

void report(const Samples &program, const Samples &bare, const Samples &text, const Samples &xqf)
{
    const double start = median(program.startMs), textStart = median(text.startMs);
    const double rss = median(program.rssMb), textRss = median(text.rssMb);
    std::printf("medians of %lld starts of each, side by side\n",
                qlonglong(program.startMs.size()));
    std::printf("start -> window mapped: %.0f ms against the bare window with one line of text's "
                "%.0f ms: ratio %.2f (goal <= 1.1)\n",
                start, textStart, start / textStart);
    std::printf("resident memory with %d servers shown: %.1f MB against %.1f MB: ratio %.2f "
                "(goal <= 1.15)\n",
                kServers, rss, textRss, rss / textRss);
    std::printf("the bare window: %.0f ms, %.1f MB (Dravimor's ratios to it %.2f and %.2f)\n",
                median(bare.startMs), median(bare.rssMb), start / median(bare.startMs),
                rss / median(bare.rssMb));
    if (!xqf.startMs.isEmpty())
        std::printf("XQF with an empty list: %.0f ms, %.1f MB (Dravimor with %d servers: "
                    "%.0f ms, %.1f MB)\n",
                    median(xqf.startMs), median(xqf.rssMb), kServers, start, rss);
    else
        std::printf("XQF is not installed (%s): make bench installs it\n", qPrintable(kXqf));
    std::printf("each start, ms: Dravimor %s; with text %s; bare %s; XQF %s\n",
                figures(program.startMs, 0).constData(), figures(text.startMs, 0).constData(),
                figures(bare.startMs, 0).constData(), figures(xqf.startMs, 0).constData());
    std::printf("each memory, MB: Dravimor %s; with text %s; bare %s; XQF %s\n",
                figures(program.rssMb, 1).constData(), figures(text.rssMb, 1).constData(),
                figures(bare.rssMb, 1).constData(), figures(xqf.rssMb, 1).constData());
}

void BM_StartToWindow(benchmark::State &state)
{
    MapWatch watch;
    if (!watch.isOpen()) {
        state.SkipWithError("no X display");
        return;
    }
    const bool withXqf = QFileInfo(kXqf).isExecutable();
    Samples program, bare, text, xqf;
    for (auto _ : state) {
        // Side by side: one of each per iteration.
        const auto a = startDravimor(watch);
        const auto b = startBareWindow(watch);
        const auto c = startBareWindow(watch, true);
        const auto d = withXqf ? startXqf(watch) : std::optional<Sample>(Sample{});
        if (!a || !b || !c || !d) {
            state.SkipWithError("a window did not come up");
            return;
        }
        program.add(*a);
        bare.add(*b);
        text.add(*c);
        if (withXqf)
            xqf.add(*d);
    }
    state.counters["start_ms"] = median(program.startMs);
    state.counters["text_start_ms"] = median(text.startMs);
    state.counters["start_ratio"] = median(program.startMs) / median(text.startMs);
    state.counters["rss_mb"] = median(program.rssMb);
    state.counters["text_rss_mb"] = median(text.rssMb);
    state.counters["rss_ratio"] = median(program.rssMb) / median(text.rssMb);
    report(program, bare, text, xqf);
}
// A start here varies by a quarter from one to the next (the virtual
// machine's scheduling): fifteen of each keep the medians, and so the
// ratios, within a few hundredths from run to run.
BENCHMARK(BM_StartToWindow)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared after app and destroyed before it, once the benchmarks are done.
    ListServer listServer;
    if (!listServer.start()) {
        std::fprintf(stderr, "the list server did not start\n");
        return 1;
    }
    g_listServer = &listServer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
