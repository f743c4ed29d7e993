// How true the shown round trips are: stand-in servers answer their status
// queries after set delays, and the window (with the program's own event
// pump, which sleeps for real) shows a ping for each after a live update
// and after Ping All at once. The error is the shown time against the
// delay; the goal is a mean error of 2 ms at most.
#include "gamerig.h"
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/processlauncher.h"
#include "serverlist/servertable.h"
#include "settings/appsettings.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kDelaysMs[] = {0, 5, 10, 20, 40, 80, 120};
constexpr int kServersPerDelay = 8;

// Sends messages to stderr and answers each question with no, so that no box waits for a user
// during a run.
class SilentDialogs final : public Dialogs
{
public:
    void message(const QString &, const QString &text, Icon) override
    {
        std::fprintf(stderr, "bench_roundtrip: %s\n", qPrintable(text));
    }
    bool question(const QString &, const QString &) override { return false; }
};

// In milliseconds. A mean of -1 marks a table in which no ping could be compared, so it can't pass
// for a perfect result.
struct Errors
{
    double mean = 0;
    double worst = 0;
    int servers = 0;
};

GameRig *g_rig = nullptr;
MainWindow *g_window = nullptr;
QHash<QByteArray, int> g_delayOf;
double g_updateError = -1;
double g_pingAllError = -1;

// Needs g_rig and g_window set. The delay is given per startStatus() call, so each delay has a
// call of its own, and the master comes last because its arguments are the addresses those calls
// return. With 7 delays and 8 servers each, it lists 56.
bool startServers()
{
    QStringList masterArgs{u"600"_s};
    for (int delay : kDelaysMs) {
        const auto ports =
            g_rig->startStatus({u"600"_s, u"--qw"_s, QString::number(kServersPerDelay),
                                u"--delay"_s, QString::number(delay)});
        if (!ports)
            return false;
        for (const Endpoint &server : ports->quakeWorld) {
            g_delayOf.insert(server.text(), delay);
            masterArgs << u"--qw"_s << QString::fromLatin1(server.text());
        }
    }
    const auto master = g_rig->startMaster(masterArgs);
    if (!master)
        return false;
    AppSettings::Values values = g_window->settings().values();
    values.useMasters = true;
    values.masters = QString::fromLatin1(master->text());
    values.pingAllAtOnce = true;
    values.sortAfterPingAll = false;
    g_window->settings().setValues(values);
    return true;
}

// The shown round trips against the delays.
Errors errors()
{
    Errors e;
    const ServerTable &table = g_window->table();
    double total = 0;
    for (int i = 0; i < table.count(); ++i) {
        const ServerRecord r = table.at(i).toRecord();
        // Rows without a time in ms are left out of the mean; they show only as a lower server
        // count.
        if (!g_delayOf.contains(r.address) || !r.pingtext.endsWith("ms"))
            continue;
        // A shown "43ms" for a server with a delay of 40 gives an error of 3. Early and late times
        // count alike.
        const double error = std::abs(r.pingtext.chopped(2).toInt() - g_delayOf.value(r.address));
        total += error;
        e.worst = qMax(e.worst, error);
        ++e.servers;
    }
    e.mean = e.servers > 0 ? total / e.servers : -1;
    return e;
}

void report(benchmark::State &state, const Errors &e, double *mean)
{
    state.counters["mean_error_ms"] = e.mean;
    state.counters["worst_error_ms"] = e.worst;
    state.counters["servers"] = e.servers;
    *mean = e.mean;
}

void BM_RoundTripsAfterLiveUpdate(benchmark::State &state)
{
    Errors e;
    for (auto _ : state) {
        // The table is read as soon as updateList() returns, so the figures rely on the pings
        // being in by then. Only the last round's errors are reported.
        g_window->updateList();
        e = errors();
    }
    report(state, e, &g_updateError);
}
// Most of a round is spent waiting for replies, which costs little processor time, so wall time is
// the one to report.
BENCHMARK(BM_RoundTripsAfterLiveUpdate)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_RoundTripsAfterPingAll(benchmark::State &state)
{
    Errors e;
    for (auto _ : state) {
        g_window->pingAll();
        e = errors();
    }
    report(state, e, &g_pingAllError);
}
BENCHMARK(BM_RoundTripsAfterPingAll)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, as that is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The pump, dialogs and launcher are declared before the window, so they outlive it: the
    // platform holds only pointers to them.
    QtEventPump pump;
    SilentDialogs dialogs;
    SystemLauncher processes;
    Platform platform;
    platform.pump = &pump;
    platform.dialogs = &dialogs;
    platform.processes = &processes;
    MainWindow window(platform, dir.path());
    g_window = &window;
    GameRig rig(600);
    g_rig = &rig;
    if (!startServers()) {
        std::fprintf(stderr, "bench_roundtrip: %s\n", qPrintable(rig.error()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A figure of -1.00 means that the benchmark did not run or found no ping to compare.
    std::printf("mean error of the shown round trips (goal: at most 2 ms): "
                "%.2f ms after a live update, %.2f ms after Ping All at once\n",
                g_updateError, g_pingAllError);
    return 0;
}
