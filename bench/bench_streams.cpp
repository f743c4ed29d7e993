// A live update of 500 loopback servers (the status double serving every
// port), 50 of which stream their match to a QTV proxy, asking every
// QuakeWorld server for its streams too against the same update asking
// without, run in turns. Prints the time ratios and the memory the
// streams' lines add to the kept status.
#include "gamerig.h"
#include "liveupdaterounds.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kServers = 500;
constexpr int kStreamed = 50;
constexpr int kRounds = 9;

QString g_masters;
std::vector<LiveUpdateRun> g_asking, g_without;

LiveOptions optionsAsking(bool askStreams)
{
    LiveOptions options;
    options.askStreams = askStreams;
    return options;
}

// The two kinds alternate round by round, so both meet the same machine.
void BM_LiveUpdateAskingStreams(benchmark::State &state)
{
    recordLiveUpdate(state, g_masters, optionsAsking(true), g_asking);
}
void BM_LiveUpdateWithoutStreams(benchmark::State &state)
{
    recordLiveUpdate(state, g_masters, optionsAsking(false), g_without);
}

bool startServers(GameRig &rig)
{
    const std::optional<QString> master =
        startListedServers(rig, QStringList{u"--qw"_s, QString::number(kServers), u"--players"_s,
                                            u"8"_s, u"--streams"_s, QString::number(kStreamed)});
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
        std::fprintf(stderr, "bench_streams: %s\n", qPrintable(rig.error()));
        return 1;
    }
    runLiveUpdate(g_masters, optionsAsking(true)); // warms the sockets, caches and the double
    benchmark::Initialize(&argc, argv);
    registerAlternating("BM_LiveUpdateAskingStreams", BM_LiveUpdateAskingStreams,
                        "BM_LiveUpdateWithoutStreams", BM_LiveUpdateWithoutStreams, kRounds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_asking.empty() || g_without.empty())
        return 0;
    const Comparison c = compare(g_asking, g_without);
    std::printf("asking for streams / without, live update of %d servers, %d streamed: "
                "wall time %.3f, CPU time %.3f (limit 1.05)\n",
                kServers, kStreamed, c.wall, c.cpu);
    std::printf("extra memory for the streams of %d servers: %.1f KB (limit 200 KB)\n", kStreamed,
                c.extraBytes / 1000);
    return 0;
}
