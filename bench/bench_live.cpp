// A live update over a master double that lists 500 loopback servers, 400
// of them answering (the status double serving many ports) and 100 silent
// (bound ports that never answer), beside quakestat asking the same master
// and servers with the same tries and time-out, 100 servers at once.
#include "gamerig.h"
#include "live/liveupdate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Measures the wall time of one live update and of one quakestat run over the same set of local
// servers. main starts the doubles through startServers, which leaves the master's address in
// g_master for both benchmarks. Each benchmark stores its time in a global, and main prints their
// ratio once both are set.
constexpr int kAnswering = 400;
constexpr int kSilent = 100;

// Points at the rig on main's stack, which outlives the benchmark runs.
GameRig *g_rig = nullptr;
Endpoint g_master;
double g_liveMs = 0;
double g_quakestatMs = 0;

// The master lists a silent server after every fourth answering one.
bool startServers()
{
    const auto ports = g_rig->startStatus(
        {u"600"_s, u"--qw"_s, QString::number(kAnswering), u"--mute"_s, QString::number(kSilent)});
    if (!ports)
        return false;
    QStringList args{u"600"_s, u"--per-reply"_s, u"1000"_s};
    qsizetype silent = 0;
    for (qsizetype i = 0; i < ports->quakeWorld.size(); ++i) {
        args << u"--qw"_s << QString::fromLatin1(ports->quakeWorld.at(i).text());
        // With 400 answering ports, i = 3, 7, ... 399 gives 100 slots, just enough for the silent
        // ones; the size check keeps at() in range if fewer ports came back.
        if (i % 4 == 3 && silent < ports->mute.size())
            args << u"--qw"_s << QString::fromLatin1(ports->mute.at(silent++).text());
    }
    // The master comes last because its arguments carry the ports the status double was given.
    const auto master = g_rig->startMaster(args);
    if (!master)
        return false;
    g_master = *master;
    return true;
}

void BM_LiveUpdate(benchmark::State &state)
{
    LiveResult result;
    for (auto _ : state) {
        LiveUpdate update;
        QEventLoop loop;
        // Connected before start so that the end cannot be missed. The result is copied out
        // because the counters read it after the update is gone.
        QObject::connect(&update, &LiveUpdate::finished, &loop, [&](const LiveResult &r) {
            result = r;
            loop.quit();
        });
        QElapsedTimer clock;
        clock.start();
        update.start(QString::fromLatin1(g_master.text()));
        loop.exec();
        g_liveMs = double(clock.elapsed());
    }
    state.counters["listed"] = result.listed;
    state.counters["answered"] = double(result.servers.size());
}
// Most of the time goes in waiting, which CPU time would not show, hence real time. The fixed
// single iteration stops the library from repeating the run to gather more samples.
BENCHMARK(BM_LiveUpdate)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// quakestat with three tries a second apart, as the update's pacing.
void BM_Quakestat(benchmark::State &state)
{
    int answered = 0;
    int timedOut = 0;
    for (auto _ : state) {
        QProcess qstat;
        QElapsedTimer clock;
        clock.start();
        qstat.start(u"quakestat"_s,
                    {u"-qwm"_s, QString::fromLatin1(g_master.text()), u"-maxsim"_s, u"100"_s,
                     u"-retry"_s, u"3"_s, u"-interval"_s, u"1"_s, u"-raw"_s, u","_s});
        // On failure g_quakestatMs keeps its 0, and main then prints no ratio.
        if (!qstat.waitForFinished(120000)) {
            state.SkipWithError("quakestat did not finish");
            return;
        }
        g_quakestatMs = double(clock.elapsed());
        // Only lines starting with "QWS," are counted, so the empty piece after the last newline
        // drops out too.
        for (const QByteArray &line : qstat.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("QWS,"))
                continue;
            if (line.contains(",TIMEOUT") || line.contains(",DOWN"))
                ++timedOut;
            else
                ++answered;
        }
    }
    state.counters["answered"] = answered;
    state.counters["timed_out"] = timedOut;
}
BENCHMARK(BM_Quakestat)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Checked before any double is started, so a missing tool ends the run at once.
    if (QStandardPaths::findExecutable(u"quakestat"_s).isEmpty()) {
        std::fprintf(stderr, "bench_live: quakestat is not installed\n");
        return 1;
    }
    GameRig rig(600);
    g_rig = &rig;
    if (!startServers()) {
        std::fprintf(stderr, "bench_live: %s\n", qPrintable(rig.error()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_liveMs > 0 && g_quakestatMs > 0)
        std::printf("live update / quakestat wall time: %.2f\n", g_liveMs / g_quakestatMs);
    return 0;
}
