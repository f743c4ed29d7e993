// Find over a full list: 9,998 servers with 16 players each, names in
// Quake's colours. Each keystroke's search is timed against a plain,
// case-sensitive substring scan over the same names as they came in; the
// goal is a ratio of at most 2.
#include "filter/playersearch.h"

#include <QHash>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {
// Builds one repeatable server list, then times a plain byte scan of its names, a search of the
// finished index, and a fresh build of that index. makeList() must run before the benchmarks,
// which read the globals it fills. The plain scan is registered first and leaves its mean time in
// g_plainNs, by which the search benchmark divides its own.
constexpr int kPlayers = 16;
QList<ServerRecord> g_records;
QHash<QByteArray, ServerDetails> g_details;
QList<QByteArray> g_rawNames;
PlayerSearchIndex g_index;
double g_plainNs = 0;

// A name with its letters in Quake's brown half now and then.
QByteArray colouredName(QRandomGenerator &random)
{
    static const QByteArrayList parts = {"bro", "xantom",   "milton", "zero", "quad",  "ra", "rl",
                                         "lg",  "paradoks", "bps",    "gaz",  "spike", "axe"};
    QByteArray name =
        parts[random.bounded(int(parts.size()))] + QByteArray::number(random.bounded(1000));
    // Digits are coloured too. Setting the top bit turns 'm' (0x6d) into 0xed, so the plain scan
    // for "milton" hits only names whose six letters all stayed as they were: (2/3)^6, about 9
    // percent of the miltons.
    for (char &c : name)
        if (random.bounded(3) == 0)
            c = char(uchar(c) | 0x80);
    return name;
}

void makeList()
{
    QRandomGenerator random(9998);
    for (int i = 0; i < kMaxServers; ++i) {
        ServerRecord r;
        r.name = "Server " + QByteArray::number(i);
        r.map = "dm" + QByteArray::number(i % 7);
        r.address = "127.0." + QByteArray::number(i / 250) + '.' + QByteArray::number(i % 250 + 1);
        ServerDetails d;
        for (int p = 0; p < kPlayers; ++p) {
            ClientInfo c;
            c.name = colouredName(random);
            d.clients.append(c);
            g_rawNames.append(c.name);
        }
        // One more entry per server, so the plain scan walks 17 strings for each.
        g_rawNames.append(r.name + ' ' + r.map);
        g_details.insert(r.address, d);
        g_records.append(r);
    }
    g_index.build(
        kMaxServers, [](int i) { return RecordView(g_records[i]); },
        [](const RecordView &r) {
            // value() gives empty details for an unknown address, so this optional is never empty.
            return std::optional<ServerDetails>(g_details.value(r.address.toByteArray()));
        });
}

// Returns the mean nanoseconds spent in scan() itself, leaving out the benchmark loop's own work.
// DoNotOptimize keeps the compiler from dropping a scan whose result nobody uses.
template <typename Scan> double timed(benchmark::State &state, Scan scan)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(scan());
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    return total / double(state.iterations());
}

void BM_PlainSubstringScan(benchmark::State &state)
{
    g_plainNs = timed(state, [] {
        qsizetype hits = 0;
        for (const QByteArray &name : std::as_const(g_rawNames))
            hits += name.contains("milton") ? 1 : 0;
        return hits;
    });
    state.counters["names"] = double(g_rawNames.size());
}
BENCHMARK(BM_PlainSubstringScan)->Unit(benchmark::kMillisecond);

void BM_FindPlayers(benchmark::State &state)
{
    qsizetype found = 0;
    const double ns = timed(state, [&found] {
        found = g_index.search(QStringLiteral("MILTON")).size();
        return found;
    });
    state.counters["found"] = double(found);
    // Stays 0 when a benchmark filter has left out the plain scan.
    state.counters["ratio_to_plain"] = g_plainNs > 0 ? ns / g_plainNs : 0;
}
BENCHMARK(BM_FindPlayers)->Unit(benchmark::kMillisecond);

void BM_BuildIndex(benchmark::State &state)
{
    for (auto _ : state) {
        // Each round starts from an empty index; destroying it also falls inside the time the
        // library reports.
        PlayerSearchIndex index;
        index.build(
            kMaxServers, [](int i) { return RecordView(g_records[i]); },
            [](const RecordView &r) {
                return std::optional<ServerDetails>(g_details.value(r.address.toByteArray()));
            });
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    makeList();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
