// A live update of 500 loopback servers with 16 clients each (the status
// double serving every port), keeping every server's full status against
// the same update keeping only the counts, run in turns. Prints the time
// ratios and the memory the kept status takes.
#include "gamerig.h"
#include "liveupdaterounds.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kServers = 500;
constexpr int kClients = 16;
constexpr int kRounds = 9;

QString g_masters;

std::vector<LiveUpdateRun> g_keeping, g_counting;

LiveUpdateRun runUpdate(bool keepDetails)
{
    LiveOptions options;
    options.keepDetails = keepDetails;
    return runLiveUpdate(g_masters, options);
}

void record(benchmark::State &state, bool keepDetails, std::vector<LiveUpdateRun> &runs)
{
    LiveOptions options;
    options.keepDetails = keepDetails;
    recordLiveUpdate(state, g_masters, options, runs);
}

// The two kinds alternate round by round, so both meet the same machine.
void BM_LiveUpdateKeepingStatus(benchmark::State &state)
{
    record(state, true, g_keeping);
}
void BM_LiveUpdateCountsOnly(benchmark::State &state)
{
    record(state, false, g_counting);
}

bool startServers(GameRig &rig)
{
    const std::optional<QString> master = startListedServers(
        rig, QStringList{u"--qw"_s, QString::number(kServers), u"--players"_s,
                         QString::number(kClients), u"--max"_s, QString::number(kClients)});
    if (master)
        g_masters = *master;
    return master.has_value();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GameRig rig(600);
    if (!startServers(rig)) {
        std::fprintf(stderr, "bench_status: %s\n", qPrintable(rig.error()));
        return 1;
    }
    runUpdate(true); // warms the sockets, caches and the double
    benchmark::Initialize(&argc, argv);
    registerAlternating("BM_LiveUpdateKeepingStatus", BM_LiveUpdateKeepingStatus,
                        "BM_LiveUpdateCountsOnly", BM_LiveUpdateCountsOnly, kRounds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_keeping.empty() || g_counting.empty())
        return 0;
    const Comparison c = compare(g_keeping, g_counting);
    std::printf("status kept / counts only, live update of %d servers x %d clients: "
                "wall time %.3f, CPU time %.3f (limit 1.05)\n",
                kServers, kClients, c.wall, c.cpu);
    std::printf("extra memory for the kept status of %lld servers: %.0f KiB (limit 3072 KiB)\n",
                qlonglong(g_keeping.back().kept), c.extraBytes / 1024);
    return 0;
}
