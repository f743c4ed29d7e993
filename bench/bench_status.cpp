// A live update of 500 loopback servers with 16 clients each (the status
// double serving every port), keeping every server's full status against
// the same update keeping only the counts, run in turns. Prints the time
// ratios and the memory the kept status takes.
#include "gamerig.h"
#include "live/liveupdate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kServers = 500;
constexpr int kClients = 16;
constexpr int kRounds = 9;

QString g_masters;

struct Run
{
    double wallMs = 0;
    double cpuMs = 0;
    qsizetype heapBytes = 0; // in use while the result is held
    qsizetype kept = 0;
    qsizetype answered = 0;
};
std::vector<Run> g_keeping, g_counting;

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 +
           usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

Run runUpdate(bool keepDetails)
{
    malloc_trim(0);
    const qsizetype heapBefore = qsizetype(mallinfo2().uordblks);
    LiveUpdate update;
    LiveOptions options;
    options.keepDetails = keepDetails;
    update.setOptions(options);
    LiveResult result;
    QEventLoop loop;
    QObject::connect(&update, &LiveUpdate::finished, &loop, [&](const LiveResult &r) {
        result = r;
        loop.quit();
    });
    QElapsedTimer clock;
    const double cpuBefore = cpuMs();
    clock.start();
    update.start(g_masters);
    loop.exec();
    Run run;
    run.wallMs = double(clock.nsecsElapsed()) / 1e6;
    run.cpuMs = cpuMs() - cpuBefore;
    run.heapBytes = qsizetype(mallinfo2().uordblks) - heapBefore;
    run.kept = result.details.size();
    run.answered = result.servers.size();
    return run;
}

void record(benchmark::State &state, bool keepDetails, std::vector<Run> &runs)
{
    for (auto _ : state) {
        const Run run = runUpdate(keepDetails);
        state.SetIterationTime(run.wallMs / 1e3);
        runs.push_back(run);
    }
    state.counters["answered"] = double(runs.back().answered);
    state.counters["kept"] = double(runs.back().kept);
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

// Times are compared by their best round: other work on the machine only
// ever adds to a round, never takes away.
template <typename Field> double bestOf(const std::vector<Run> &runs, Field field)
{
    double best = double(runs.front().*field);
    for (const Run &r : runs)
        best = std::min(best, double(r.*field));
    return best;
}

template <typename Field> double medianOf(const std::vector<Run> &runs, Field field)
{
    std::vector<double> values;
    for (const Run &r : runs)
        values.push_back(double(r.*field));
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

bool startServers(GameRig &rig)
{
    const auto ports =
        rig.startStatus({u"600"_s, u"--qw"_s, QString::number(kServers), u"--players"_s,
                         QString::number(kClients), u"--max"_s, QString::number(kClients)});
    if (!ports)
        return false;
    QStringList args{u"600"_s, u"--per-reply"_s, u"1000"_s};
    for (const Endpoint &e : ports->quakeWorld)
        args << u"--qw"_s << QString::fromLatin1(e.text());
    const auto master = rig.startMaster(args);
    if (!master)
        return false;
    g_masters = QString::fromLatin1(master->text());
    return true;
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
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("BM_LiveUpdateKeepingStatus", BM_LiveUpdateKeepingStatus)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_LiveUpdateCountsOnly", BM_LiveUpdateCountsOnly)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_keeping.empty() || g_counting.empty())
        return 0;
    const double wall = bestOf(g_keeping, &Run::wallMs) / bestOf(g_counting, &Run::wallMs);
    const double cpu = bestOf(g_keeping, &Run::cpuMs) / bestOf(g_counting, &Run::cpuMs);
    const double extraKiB =
        (medianOf(g_keeping, &Run::heapBytes) - medianOf(g_counting, &Run::heapBytes)) / 1024;
    std::printf("status kept / counts only, live update of %d servers x %d clients: "
                "wall time %.3f, CPU time %.3f (limit 1.05)\n",
                kServers, kClients, wall, cpu);
    std::printf("extra memory for the kept status of %lld servers: %.0f KiB (limit 3072 KiB)\n",
                qlonglong(g_keeping.back().kept), extraKiB);
    return 0;
}
