#pragma once

// What the live-update benchmarks share: one update against a master
// double, timed (wall and CPU) with the heap it holds while its result is
// kept, and the rounds of two kinds of update set against each other.
#include "benchsupport.h"
#include "gamerig.h"
#include "live/liveupdate.h"

#include <QEventLoop>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <optional>
#include <sys/resource.h>
#include <utility>
#include <vector>

struct LiveUpdateRun
{
    double wallMs = 0;
    double cpuMs = 0;
    qsizetype heapBytes = 0; // in use while the result is held
    qsizetype kept = 0;
    qsizetype answered = 0;
};

// The status double serving QuakeWorld servers with these arguments
// (after its time limit), and the master double listing every one of them;
// the master's address as the masters setting takes it.
inline std::optional<QString> startListedServers(GameRig &rig, const QStringList &statusArgs)
{
    const QString limit = QStringLiteral("600");
    const auto ports = rig.startStatus(QStringList{limit} + statusArgs);
    if (!ports)
        return std::nullopt;
    QStringList args{limit, QStringLiteral("--per-reply"), QStringLiteral("1000")};
    for (const Endpoint &e : ports->quakeWorld)
        args << QStringLiteral("--qw") << QString::fromLatin1(e.text());
    const auto master = rig.startMaster(args);
    return master ? std::optional(QString::fromLatin1(master->text())) : std::nullopt;
}

inline double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 +
           usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

inline LiveUpdateRun runLiveUpdate(const QString &masters, const LiveOptions &options)
{
    malloc_trim(0);
    const qsizetype heapBefore = qsizetype(mallinfo2().uordblks);
    LiveUpdate update;
    update.setOptions(options);
    LiveResult result;
    QEventLoop loop;
    QObject::connect(&update, &LiveUpdate::finished, &loop, [&](const LiveResult &r) {
        result = r;
        loop.quit();
    });
    QElapsedTimer clock;
    const double cpuBefore = processCpuMs();
    clock.start();
    update.start(masters);
    loop.exec();
    LiveUpdateRun run;
    run.wallMs = double(clock.nsecsElapsed()) / 1e6;
    run.cpuMs = processCpuMs() - cpuBefore;
    run.heapBytes = qsizetype(mallinfo2().uordblks) - heapBefore;
    run.kept = result.details.size();
    run.answered = result.servers.size();
    return run;
}

// One benchmark iteration a round, its wall time the iteration's time.
inline void recordLiveUpdate(benchmark::State &state, const QString &masters,
                             const LiveOptions &options, std::vector<LiveUpdateRun> &runs)
{
    for (auto _ : state) {
        const LiveUpdateRun run = runLiveUpdate(masters, options);
        state.SetIterationTime(run.wallMs / 1e3);
        runs.push_back(run);
    }
    state.counters["answered"] = double(runs.back().answered);
    state.counters["kept"] = double(runs.back().kept);
}

// Times are compared by their best round: other work on the machine only
// ever adds to a round, never takes away.
template <typename Field> double bestOf(const std::vector<LiveUpdateRun> &runs, Field field)
{
    double best = double(runs.front().*field);
    for (const LiveUpdateRun &r : runs)
        best = std::min(best, double(r.*field));
    return best;
}

template <typename Field> double medianOf(const std::vector<LiveUpdateRun> &runs, Field field)
{
    QList<double> values;
    for (const LiveUpdateRun &r : runs)
        values.append(double(r.*field));
    return median(values);
}

// One kind of update set against the other: best wall and CPU time as
// ratios, and the extra heap the first holds (median against median).
struct Comparison
{
    double wall = 0;
    double cpu = 0;
    double extraBytes = 0;
};

inline Comparison compare(const std::vector<LiveUpdateRun> &one,
                          const std::vector<LiveUpdateRun> &other)
{
    return {bestOf(one, &LiveUpdateRun::wallMs) / bestOf(other, &LiveUpdateRun::wallMs),
            bestOf(one, &LiveUpdateRun::cpuMs) / bestOf(other, &LiveUpdateRun::cpuMs),
            medianOf(one, &LiveUpdateRun::heapBytes) - medianOf(other, &LiveUpdateRun::heapBytes)};
}

// One kind of live update, by the name its benchmark rows carry.
struct UpdateKind
{
    const char *name;
    LiveOptions options;
    std::vector<LiveUpdateRun> runs;
};

// The whole run of a benchmark that sets two kinds of live update side by
// side: the status double serves with statusArgs, a first update warms the
// sockets, caches and the double, then rounds of the two kinds alternate
// (so both meet the same machine), each round one update timed by hand.
// False, with a message, when the servers cannot be started.
inline bool runSideBySide(int &argc, char **argv, const QStringList &statusArgs, UpdateKind &first,
                          UpdateKind &second, int rounds)
{
    GameRig rig(600);
    const std::optional<QString> masters = startListedServers(rig, statusArgs);
    if (!masters) {
        std::fprintf(stderr, "%s: %s\n", argv[0], qPrintable(rig.error()));
        return false;
    }
    runLiveUpdate(*masters, first.options);
    benchmark::Initialize(&argc, argv);
    for (int round = 0; round < rounds; ++round) {
        for (UpdateKind *kind : {&first, &second})
            benchmark::RegisterBenchmark(kind->name,
                                         [&masters, kind](benchmark::State &state) {
                                             recordLiveUpdate(state, *masters, kind->options,
                                                              kind->runs);
                                         })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}
