// A live update of 500 loopback servers (the status double serving every
// port), 50 of which stream their match to a QTV proxy, asking every
// QuakeWorld server for its streams too against the same update asking
// without, run in turns. Prints the time ratios and the memory the
// streams' lines add to the kept status.
#include "liveupdaterounds.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kServers = 500;
constexpr int kStreamed = 50;
constexpr int kRounds = 9;

LiveOptions optionsAsking(bool askStreams)
{
    LiveOptions options;
    options.askStreams = askStreams;
    return options;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    UpdateKind asking{"BM_LiveUpdateAskingStreams", optionsAsking(true), {}};
    UpdateKind without{"BM_LiveUpdateWithoutStreams", optionsAsking(false), {}};
    const QStringList servers{u"--qw"_s,      QString::number(kServers), u"--players"_s, u"8"_s,
                              u"--streams"_s, QString::number(kStreamed)};
    if (!runSideBySide(argc, argv, servers, asking, without, kRounds))
        return 1;
    if (asking.runs.empty() || without.runs.empty())
        return 0;
    const Comparison c = compare(asking.runs, without.runs);
    std::printf("asking for streams / without, live update of %d servers, %d streamed: "
                "wall time %.3f, CPU time %.3f (limit 1.05)\n",
                kServers, kStreamed, c.wall, c.cpu);
    std::printf("extra memory for the streams of %d servers: %.1f KB (limit 200 KB)\n", kStreamed,
                c.extraBytes / 1000);
    return 0;
}
