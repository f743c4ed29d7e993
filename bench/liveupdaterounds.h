#pragma once

// What the live-update benchmarks share: one update against a master
// double, timed (wall and CPU) with the heap it holds while its result is
// kept, and the rounds of two kinds of update set against each other.
#include "live/liveupdate.h"

#include <QEventLoop>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <vector>

struct LiveUpdateRun
{
    double wallMs = 0;
    double cpuMs = 0;
    qsizetype heapBytes = 0; // in use while the result is held
    qsizetype kept = 0;
    qsizetype answered = 0;
};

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
    std::vector<double> values;
    for (const LiveUpdateRun &r : runs)
        values.push_back(double(r.*field));
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
