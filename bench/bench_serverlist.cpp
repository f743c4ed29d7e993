// Loading a full list file into the table, and relaying out a 20-row window.
#include "benchsupport.h"
#include "display/listlayout.h"
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/processlauncher.h"
#include "serverlist/listfile.h"
#include "serverlist/servertable.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {
// Points at a local of main, which sets it before writing the list or running a benchmark.
QTemporaryDir *g_dir = nullptr;
// Left by BM_PlainRead for BM_LoadList to divide by, so BM_PlainRead has to be registered first;
// if a filter skips it, this stays 0 and the ratio is reported as 0.
double g_plainReadNs = 0;

QString listPath()
{
    return g_dir->filePath(QStringLiteral("slist.txt"));
}

void writeFullList()
{
    QByteArray bytes;
    for (int i = 0; i < kMaxServers; ++i)
        bytes += "127." + QByteArray::number(i / 65025 % 256) + '.' +
                 QByteArray::number(i / 255 % 255) + '.' + QByteArray::number(i % 255 + 1) +
                 ",Loopback Lane,Server number " + QByteArray::number(i) + ",e1m" +
                 QByteArray::number(i % 8 + 1) + ',' + QByteArray::number(i % 16) + ",16\r\n";
    QFile f(listPath());
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

void BM_PlainRead(benchmark::State &state)
{
    timed(state, &g_plainReadNs, [] { benchmark::DoNotOptimize(readWholeFile(listPath())); });
}
BENCHMARK(BM_PlainRead);

void BM_LoadList(benchmark::State &state)
{
    double loadNs = 0;
    ServerTable table;
    timed(state, &loadNs, [&] {
        // The file is read again in each iteration, so x_plain_read includes the read itself and
        // not just parsing and filling the table.
        ListFile::Contents contents = ListFile::parse(readWholeFile(listPath()));
        table.beginLoad(std::move(contents.records));
        while (table.loadNext()) {
        }
        table.endLoad();
        benchmark::DoNotOptimize(table.count());
    });
    state.counters["servers"] = table.count();
    state.counters["x_plain_read"] = g_plainReadNs > 0 ? loadNs / g_plainReadNs : 0;
}
BENCHMARK(BM_LoadList);

void BM_Relayout20Rows(benchmark::State &state)
{
    // These are declared before the window because platform holds pointers to them: locals are
    // destroyed in reverse order, so they outlive it.
    QtEventPump pump;
    WidgetDialogs dialogs;
    SystemLauncher processes;
    Platform platform;
    platform.pump = &pump;
    platform.dialogs = &dialogs;
    platform.processes = &processes;
    MainWindow window(platform, g_dir->path());
    window.updater().loadServerList();
    window.setWindowHeight(ListLayout::kMinWindowHeight + 15 * ListLayout::kRowPitch);
    // Loading and sizing are done by now, so only relayout() is timed.
    for (auto _ : state)
        window.relayout();
    state.counters["rows"] = window.servers().visibleRows();
}
BENCHMARK(BM_Relayout20Rows)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    // Has to precede QApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    writeFullList();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
