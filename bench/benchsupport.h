#pragma once

// What the benchmarks share: timing a body per iteration, so that a run can
// set one measurement against another (a conversion against a plain read
// of the same bytes), reading a whole file, and the median of runs.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

// Runs body once an iteration and stores its average time in *averageNs.
template <typename Body> void timed(benchmark::State &state, double *averageNs, Body body)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    *averageNs = total / double(state.iterations());
}

inline QByteArray readWholeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The middle of several measurements (of two in the middle, their mean):
// what a run on a shared machine says, one slow start or two aside.
inline double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
