// Where 10,000 addresses are, by the location database Debian installs:
// libloc's look-up (through CountryLookup, as the window asks it) against
// a plain binary search over a sorted array of the same networks, which
// the benchmark reads out of the database first. The goal is a ratio of
// at most 2. A first look-up of each address goes to libloc; CountryLookup
// keeps the answer, so the list asked again (every filter pass, every
// Find result) costs a table look-up: both are timed. Also the first
// opening of the database: at most 50 ms and 5 MB resident.
#include "geo/countrylookup.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

extern "C" {
#include <libloc/database.h>
#include <libloc/libloc.h>
}

namespace {
constexpr int kAddresses = 10000;

struct Range
{
    quint32 first = 0;
    quint32 last = 0;
    QByteArray code;
};

QString g_path;
std::vector<Range> g_ranges; // sorted, disjoint
std::vector<quint32> g_addresses;
double g_plainNs = 0;
double g_firstLoadMs = 0;
double g_firstLoadRssMb = 0;

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * 4096 / (1024 * 1024);
}

quint32 ipv4Of(const in6_addr *a)
{
    return (quint32(a->s6_addr[12]) << 24) | (quint32(a->s6_addr[13]) << 16) |
           (quint32(a->s6_addr[14]) << 8) | a->s6_addr[15];
}

// The database's IPv4 networks come in order, a network before the ones
// inside it; the innermost holds an address. Made disjoint with a stack
// of the networks still open, each with where its own part goes on.
struct Open
{
    Range network;
    quint64 next; // the first address of it not yet given out
};

void giveOut(const Open &o, quint64 upTo)
{
    if (o.next <= upTo)
        g_ranges.push_back({quint32(o.next), quint32(upTo), o.network.code});
}

void addFlattened(const Range &n, std::vector<Open> &open)
{
    while (!open.empty() && open.back().network.last < n.first) {
        giveOut(open.back(), open.back().network.last);
        open.pop_back();
    }
    if (!open.empty()) {
        giveOut(open.back(), quint64(n.first) - 1);
        open.back().next = quint64(n.last) + 1;
    }
    open.push_back({n, n.first});
}

void closeAll(std::vector<Open> &open)
{
    for (; !open.empty(); open.pop_back())
        giveOut(open.back(), open.back().network.last);
}

bool readRanges()
{
    loc_ctx *ctx = nullptr;
    loc_database *db = nullptr;
    loc_database_enumerator *e = nullptr;
    FILE *f = std::fopen(QFile::encodeName(g_path).constData(), "re");
    if (!f || loc_new(&ctx) || loc_database_new(ctx, &db, f) ||
        loc_database_enumerator_new(&e, db, LOC_DB_ENUMERATE_NETWORKS, 0))
        return false;
    loc_database_enumerator_set_family(e, AF_INET);
    std::vector<Open> open;
    loc_network *n = nullptr;
    while (loc_database_enumerator_next_network(e, &n) == 0 && n) {
        const char *cc = loc_network_get_country_code(n);
        addFlattened({ipv4Of(loc_network_get_first_address(n)),
                      ipv4Of(loc_network_get_last_address(n)), QByteArray(cc, qstrnlen(cc, 2))},
                     open);
        loc_network_unref(n);
    }
    closeAll(open);
    loc_database_enumerator_unref(e);
    loc_database_unref(db);
    loc_unref(ctx);
    std::fclose(f);
    return !g_ranges.empty();
}

QByteArray searched(quint32 ip)
{
    const auto it = std::upper_bound(g_ranges.cbegin(), g_ranges.cend(), ip,
                                     [](quint32 v, const Range &r) { return v < r.first; });
    if (it == g_ranges.cbegin())
        return {};
    const Range &r = *(it - 1);
    return ip <= r.last ? r.code : QByteArray();
}

template <typename Body> double timedNs(benchmark::State &state, Body body)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(body());
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    return total / double(state.iterations());
}

void BM_PlainBinarySearch(benchmark::State &state)
{
    g_plainNs = timedNs(state, [] {
        int found = 0;
        for (quint32 ip : g_addresses)
            found += searched(ip).isEmpty() ? 0 : 1;
        return found;
    });
    state.counters["ranges"] = double(g_ranges.size());
}
BENCHMARK(BM_PlainBinarySearch)->Unit(benchmark::kMillisecond);

// Each address asked for the first time: libloc answers.
void BM_CountryFirstLookup(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto lookup = std::make_unique<CountryLookup>(QStringList{g_path});
        lookup->ofAddress(0x7f000001); // opens the database
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        int found = 0;
        for (quint32 ip : g_addresses)
            found += lookup->ofAddress(ip).isKnown() ? 1 : 0;
        benchmark::DoNotOptimize(found);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                     .count();
        state.PauseTiming();
        lookup.reset();
        state.ResumeTiming();
    }
    state.counters["ratio_to_plain"] =
        g_plainNs > 0 ? total / double(state.iterations()) / g_plainNs : 0;
}
BENCHMARK(BM_CountryFirstLookup)->Unit(benchmark::kMillisecond);

// The same addresses again, as a filter pass or a Find rebuild asks them.
void BM_CountryLookupAgain(benchmark::State &state)
{
    const CountryLookup lookup({g_path});
    for (quint32 ip : g_addresses)
        lookup.ofAddress(ip);
    const double ns = timedNs(state, [&lookup] {
        int found = 0;
        for (quint32 ip : g_addresses)
            found += lookup.ofAddress(ip).isKnown() ? 1 : 0;
        return found;
    });
    state.counters["ratio_to_plain"] = g_plainNs > 0 ? ns / g_plainNs : 0;
}
BENCHMARK(BM_CountryLookupAgain)->Unit(benchmark::kMillisecond);

// Opening the database and the first answer, as the window's first
// question does; the first opening in the process is also measured for
// what it makes resident.
void BM_FirstLoad(benchmark::State &state)
{
    for (auto _ : state) {
        const CountryLookup lookup({g_path});
        benchmark::DoNotOptimize(lookup.ofAddress(0x08080808).code);
    }
    state.counters["first_load_ms"] = g_firstLoadMs;
    state.counters["first_load_rss_mb"] = g_firstLoadRssMb;
}
BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMillisecond);

void measureFirstLoad()
{
    const double before = residentMb();
    QElapsedTimer clock;
    clock.start();
    const CountryLookup lookup({g_path});
    benchmark::DoNotOptimize(lookup.ofAddress(0x08080808).code);
    g_firstLoadMs = double(clock.nsecsElapsed()) / 1e6;
    g_firstLoadRssMb = residentMb() - before;
}

// Every address the plain search and libloc place alike, or the ratio
// would compare unlike work.
bool agree()
{
    const CountryLookup lookup({g_path});
    for (quint32 ip : g_addresses)
        if (lookup.ofAddress(ip).code != searched(ip))
            return false;
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    for (const QString &path : CountryLookup::defaultDatabasePaths()) {
        if (QFile::exists(path)) {
            g_path = path;
            break;
        }
    }
    if (g_path.isEmpty()) {
        std::fprintf(stderr, "no location database (package libloc-database)\n");
        return 1;
    }
    measureFirstLoad();
    QRandomGenerator random(10000);
    for (int i = 0; i < kAddresses; ++i)
        g_addresses.push_back(random.generate());
    if (!readRanges() || !agree()) {
        std::fprintf(stderr, "the plain search and libloc do not agree\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
