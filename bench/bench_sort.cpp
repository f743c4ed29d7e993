// Sorting a full list (9,998 servers) by map and ping time, against the
// exchange sort the order must match.
#include "exchangesort_reference.h"
#include "serverlist/sortkeys.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {
// Times two sorts over the same generated table and checks that they agree. The reference sort
// runs first and leaves both its order and its time in globals; the second benchmark compares its
// own result with them. g_table itself stays unsorted, since timedSort works on a copy in each
// pass.
QVector<ServerRecord> g_table;
QVector<ServerRecord> g_referenceOrder;
double g_referenceNs = 0;

void makeTable()
{
    // Fourteen maps over 9,998 servers give about 714 servers a map, so ties are common and their
    // order is tested as well. "DM1" and "dm1" differ only in case.
    static const QByteArrayList maps = {"start", "e1",  "e1m1", "",     "DM1",  "dm1",   "dm2",
                                        "dm3",   "dm4", "dm6",  "e2m2", "e4m3", "2fort", "ctf1"};
    static const QByteArrayList odd = {"", "***", "Error", "5ms T", "10ms ", "m", "1.5ms"};
    QRandomGenerator random(9998);
    for (int i = 0; i < kMaxServers; ++i) {
        ServerRecord r;
        r.name = "Server " + QByteArray::number(i);
        r.address = "127.0." + QByteArray::number(i / 250) + '.' + QByteArray::number(i % 250 + 1);
        r.map = maps[random.bounded(int(maps.size()))];
        r.pingtext = random.bounded(3) == 0 ? odd[random.bounded(int(odd.size()))]
                                            : QByteArray::number(random.bounded(999)) + "ms";
        g_table.append(r);
    }
    // One blank record lies past the kMaxServers that both sorts are given as their count.
    g_table.append(ServerRecord());
}

template <typename Sort>
double timedSort(benchmark::State &state, QVector<ServerRecord> *result, Sort sort)
{
    double total = 0;
    for (auto _ : state) {
        // The copy shares its data with g_table until the sort first writes to it, so the deep
        // copy falls within the timed span of both sorts.
        QVector<ServerRecord> records = g_table;
        const auto start = std::chrono::steady_clock::now();
        sort(records);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                     .count();
        *result = std::move(records);
    }
    return total / double(state.iterations());
}

void BM_ExchangeSortReference(benchmark::State &state)
{
    g_referenceNs = timedSort(state, &g_referenceOrder, [](QVector<ServerRecord> &records) {
        exchangeSortRecords(records, kMaxServers, true, true);
    });
}
// Comparing all pairs of 9,998 records takes about 50 million steps, so one pass is enough.
BENCHMARK(BM_ExchangeSortReference)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SortServers(benchmark::State &state)
{
    QVector<ServerRecord> sorted;
    const double ns = timedSort(state, &sorted, [](QVector<ServerRecord> &records) {
        SortKeys::sortRecords(records, kMaxServers, true, true);
    });
    state.counters["servers"] = kMaxServers;
    state.counters["x_faster"] = ns > 0 ? g_referenceNs / ns : 0;
    // Also 0 when the reference was filtered out, as its order is then empty.
    state.counters["same_order"] = sorted == g_referenceOrder ? 1 : 0;
}
BENCHMARK(BM_SortServers)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    makeTable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
