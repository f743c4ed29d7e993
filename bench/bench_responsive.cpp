// The window stays live while lists pour in, and memory goes back: the
// main window (the program's own, with the real event pump) updates its
// list from a master double that lists 500 loopback servers, and opens
// Find over a list of 9,998 servers, each of its own port on the status
// double, which Find asks for their status. A 2 ms timer ticks meanwhile;
// the longest gap between two ticks is the longest the window could not
// answer. After the Find has finished and its window is closed, the
// program's resident memory is set against what it held before.
// Runs on the X display of $DISPLAY (scripts/bench.sh gives it one).
#include "benchsupport.h"
#include "gamerig.h"
#include "platform/eventpump.h"
#include "platform/memory.h"
#include "testplatform.h"
#include "ui/findwindow.h"
#include "ui/mainwindow.h"
#include "update/listupdater.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLiveServers = 500;
constexpr int kFindServers = 9998;
constexpr int kTickMs = 2;
// After the operation has returned, what it left queued still counts.
constexpr int kAfterMs = 1000;

// The longest gap between two ticks of a timer on the window's thread.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestNs = std::max(m_longestNs, now - m_lastNs);
            m_lastNs = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_lastNs = 0;
        m_longestNs = 0;
        m_timer.start();
    }
    double stopMs()
    {
        m_timer.stop();
        const qint64 now = m_clock.nsecsElapsed();
        return double(std::max(m_longestNs, now - m_lastNs)) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

// VmRSS, or RssAnon (the heap and other memory of no file) of this
// process, in MB.
double residentMb(const QByteArray &field = "VmRSS:")
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Lets the window handle its events for ms, on the real clock.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The program's window with its real event pump; message boxes are
// answered at once.
struct Program
{
    Program()
    {
        platform.pump = &pump;
        platform.dialogs = &dialogs;
        platform.processes = &processes;
        window = std::make_unique<MainWindow>(platform, appDir.path());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            std::fprintf(stderr, "the window was not shown\n");
        idle(300);
    }
    ~Program() { window->close(); }

    QTemporaryDir appDir;
    QtEventPump pump;
    RecordingDialogs dialogs;
    RecordingLauncher processes;
    Platform platform;
    std::unique_ptr<MainWindow> window;
};

GameRig *g_rig = nullptr;
std::optional<Endpoint> g_master;
QList<Endpoint> g_findServers;
QList<double> g_liveStalls, g_findStalls, g_findGrowth, g_findAnonGrowth;

bool startLiveServers()
{
    const auto ports = g_rig->startStatus({u"900"_s, u"--qw"_s, QString::number(kLiveServers)});
    if (!ports)
        return false;
    QStringList args{u"900"_s};
    for (const Endpoint &e : ports->quakeWorld)
        args << u"--qw"_s << QString::fromLatin1(e.text());
    g_master = g_rig->startMaster(args);
    return g_master.has_value();
}

// In several processes: one that serves thousands of ports polls them
// all at every datagram and would take the machine from the window.
bool startFindServers()
{
    constexpr int kPerProcess = 500;
    for (int first = 0; first < kFindServers; first += kPerProcess) {
        const int count = std::min(kPerProcess, kFindServers - first);
        const auto ports = g_rig->startStatus(
            {u"900"_s, u"--qw"_s, QString::number(count), u"--players"_s, u"4"_s});
        if (!ports)
            return false;
        g_findServers += ports->quakeWorld;
    }
    return g_findServers.size() == kFindServers;
}

void BM_LiveUpdateStall(benchmark::State &state)
{
    Program program;
    AppSettings::Values values = program.window->settings().values();
    values.useMasters = true;
    values.masters = QString::fromLatin1(g_master->text());
    program.window->settings().setValues(values);
    for (auto _ : state) {
        StallMeter meter;
        meter.start();
        program.window->updateList();
        idle(kAfterMs);
        g_liveStalls.append(meter.stopMs());
    }
    state.counters["servers"] = program.window->table().count();
    state.counters["longest_stall_ms"] = median(g_liveStalls);
}
BENCHMARK(BM_LiveUpdateStall)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// A fresh window each run, its list the 9,998 servers of the status
// double, as a page would have listed them.
void BM_FindOverPageStall(benchmark::State &state)
{
    QByteArray list;
    for (qsizetype i = 0; i < g_findServers.size(); ++i)
        list += g_findServers[i].text() + ",Loopback Lane,Server " + QByteArray::number(i) +
                ",e1m" + QByteArray::number(i % 8 + 1) + ",0,16\r\n";
    int servers = 0;
    for (auto _ : state) {
        Program program;
        QFile file(program.appDir.filePath(u"slist.txt"_s));
        if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) {
            state.SkipWithError("slist.txt could not be written");
            return;
        }
        file.close();
        program.window->updater().loadServerList();
        servers = program.window->table().count();
        idle(500);
        Memory::releaseFreed();
        idle(200);
        const double before = residentMb();
        const double anonBefore = residentMb("RssAnon:");
        StallMeter meter;
        meter.start();
        program.window->showFind();
        while (program.window->findWindow()->isAsking())
            idle(20);
        idle(kAfterMs);
        g_findStalls.append(meter.stopMs());
        program.window->findWindow()->close();
        idle(2000);
        g_findGrowth.append(residentMb() - before);
        g_findAnonGrowth.append(residentMb("RssAnon:") - anonBefore);
    }
    state.counters["servers"] = servers;
    state.counters["longest_stall_ms"] = median(g_findStalls);
    state.counters["rss_growth_mb"] = median(g_findGrowth);
}
BENCHMARK(BM_FindOverPageStall)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

QString figures(const QList<double> &values)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'f', 1);
    return texts.join(u", "_s);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    GameRig rig(900);
    g_rig = &rig;
    if (!startLiveServers() || !startFindServers()) {
        std::fprintf(stderr, "bench_responsive: %s\n", qPrintable(rig.error()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("longest event-loop stall during a live update of %d servers: %.1f ms "
                "(median of %lld runs: %s; goal <= 50 ms)\n",
                kLiveServers, median(g_liveStalls), qlonglong(g_liveStalls.size()),
                qPrintable(figures(g_liveStalls)));
    std::printf("longest event-loop stall during a Find over %d page servers: %.1f ms "
                "(median of %lld runs: %s; goal <= 50 ms)\n",
                kFindServers, median(g_findStalls), qlonglong(g_findStalls.size()),
                qPrintable(figures(g_findStalls)));
    std::printf("resident memory after that Find has finished and its window closed: %+.1f MB "
                "against before it (median of %lld runs: %s; goal <= +3 MB)\n",
                median(g_findGrowth), qlonglong(g_findGrowth.size()),
                qPrintable(figures(g_findGrowth)));
    std::printf("of which memory of no file (the heap): %+.1f MB (%s); the rest are pages of the "
                "program and its libraries run for the first time\n",
                median(g_findAnonGrowth), qPrintable(figures(g_findAnonGrowth)));
    return 0;
}
