// A live update of 500 loopback servers with 16 clients each (the status
// double serving every port), keeping every server's full status against
// the same update keeping only the counts, run in turns. Prints the time
// ratios and the memory the kept status takes.
#include "liveupdaterounds.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {
// Runs the same live update with and without keeping details and compares time and heap use.
// startServers leaves the master's address in g_masters, and main makes one unrecorded run before
// the measured ones. Each measured round goes through record, which calls runUpdate and appends a
// Run to the vector of its kind. Once all rounds are done, main reduces the two vectors to ratios
// of best times and a difference of median heap sizes.
constexpr int kServers = 500;
constexpr int kClients = 16;
constexpr int kRounds = 9;

LiveOptions optionsKeeping(bool keepDetails)
{
    LiveOptions options;
    options.keepDetails = keepDetails;
    return options;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    UpdateKind keeping{"BM_LiveUpdateKeepingStatus", optionsKeeping(true), {}};
    UpdateKind counting{"BM_LiveUpdateCountsOnly", optionsKeeping(false), {}};
    const QStringList servers{u"--qw"_s,      QString::number(kServers),
                              u"--players"_s, QString::number(kClients),
                              u"--max"_s,     QString::number(kClients)};
    if (!runSideBySide(argc, argv, servers, keeping, counting, kRounds))
        return 1;
    if (keeping.runs.empty() || counting.runs.empty())
        return 0;
    const Comparison c = compare(keeping.runs, counting.runs);
    std::printf("status kept / counts only, live update of %d servers x %d clients: "
                "wall time %.3f, CPU time %.3f (limit 1.05)\n",
                kServers, kClients, c.wall, c.cpu);
    std::printf("extra memory for the kept status of %lld servers: %.0f KiB (limit 3072 KiB)\n",
                qlonglong(keeping.runs.back().kept), c.extraBytes / 1024);
    return 0;
}
