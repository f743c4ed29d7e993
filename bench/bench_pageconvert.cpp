// Converting a full server-list page (9,998 servers) into list-file lines,
// beside a plain read of the same page's bytes.
#include "benchsupport.h"
#include "serverlist/pageconvert.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {
// Writes one made-up server page to a temporary directory, then times reading it and reading plus
// converting it. main() must set g_dir and write the page before the benchmarks run, as both find
// the file through pagePath(). The plain read runs first and leaves its time in g_plainReadNs for
// the ratio.
QTemporaryDir *g_dir = nullptr;
double g_plainReadNs = 0;

QString pagePath()
{
    return g_dir->filePath(QStringLiteral("servers.tmp"));
}

void writeFullPage()
{
    QByteArray page = "Quake servers\n\nLast updated,           Sun Dec 13 19:00:00 2026\n\n"
                      "Address        Location          Name              Map   Players\n"
                      "----------------------------------------------------------------\n";
    for (int i = 0; i < kMaxServers; ++i) {
        const QByteArray address = "127." + QByteArray::number(i / 65025 % 256) + '.' +
                                   QByteArray::number(i / 255 % 255) + '.' +
                                   QByteArray::number(i % 255 + 1);
        // The padding matches the heading's column widths: 15, 18, 18 and 6. From server 1000 on,
        // the name fills all 18 characters and touches the map, so only the position separates
        // them. Every seventh location contains a comma.
        page += address.leftJustified(15) +
                QByteArray(i % 7 ? "Loopback Lane" : "Localhost, CA").leftJustified(18) +
                QByteArray("Server number " + QByteArray::number(i)).leftJustified(18) +
                QByteArray("e1m" + QByteArray::number(i % 8 + 1)).leftJustified(6) + "  " +
                QByteArray::number(i % 16).rightJustified(2) + '/' + "16  \n";
    }
    page += "\nServers listed: " + QByteArray::number(kMaxServers) + '\n';
    // The file is closed, and its buffer written out, when f goes out of scope, before the first
    // read.
    QFile f(pagePath());
    f.open(QIODevice::WriteOnly);
    f.write(page);
}

void BM_PlainRead(benchmark::State &state)
{
    timed(state, &g_plainReadNs, [] { benchmark::DoNotOptimize(readWholeFile(pagePath())); });
    state.SetBytesProcessed(state.iterations() * QFile(pagePath()).size());
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);

// What the update does with the arrived page: read it, filter and parse it.
void BM_ConvertPage(benchmark::State &state)
{
    double convertNs = 0;
    int servers = 0;
    timed(state, &convertNs, [&] {
        const PageConvert::Result result = PageConvert::convert(readWholeFile(pagePath()));
        servers = result.servers;
        benchmark::DoNotOptimize(result.list.data());
    });
    state.SetBytesProcessed(state.iterations() * QFile(pagePath()).size());
    state.counters["servers"] = servers;
    // The conversion time includes reading the file, so this compares the whole job with its
    // reading part.
    state.counters["x_plain_read"] = g_plainReadNs > 0 ? convertNs / g_plainReadNs : 0;
}
BENCHMARK(BM_ConvertPage)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    writeFullPage();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
