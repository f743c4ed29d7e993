// The fastest routes to 2,000 servers through 50 proxies, each proxy
// reporting its ping to every server and every other proxy: at most
// 20 ms.
#include "routes/routefinder.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {
constexpr int kServers = 2000;
constexpr int kProxies = 50;

Routes::Graph makeGraph()
{
    // A fixed seed yields the same graph on every run, so timings stay comparable; reordering the
    // draws below changes the graph.
    QRandomGenerator random(2000);
    Routes::Graph g;
    QList<Endpoint> servers, proxies;
    for (int i = 0; i < kServers; ++i)
        servers.append(Endpoint{0x0a000000u + quint32(i), 27500});
    for (int i = 0; i < kProxies; ++i)
        proxies.append(Endpoint{0x0b000000u + quint32(i), 30000});
    // bounded(300) gives 0 to 299, so direct pings run from 5 to 304 ms.
    for (const Endpoint &e : servers + proxies)
        g.direct.insert(e.ip, 5 + int(random.bounded(300)));
    for (const Endpoint &proxy : proxies) {
        Routes::ProxyReport report{proxy, {}};
        // Each proxy reports on the 2,049 endpoints other than itself, about 102,000 pings in all.
        for (const Endpoint &e : servers + proxies)
            if (e != proxy)
                report.pings.append({e, 1 + int(random.bounded(200))});
        g.proxies.append(report);
    }
    return g;
}

void BM_ShortestRoutes(benchmark::State &state)
{
    const Routes::Graph graph = makeGraph();
    qsizetype viaProxies = 0;
    for (auto _ : state) {
        const QHash<quint32, Routes::Route> routes = Routes::shortest(graph);
        // This count is inside the timed loop, so its scan over the routes adds to each iteration.
        viaProxies = std::count_if(routes.cbegin(), routes.cend(),
                                   [](const Routes::Route &r) { return !r.isDirect(); });
        benchmark::DoNotOptimize(viaProxies);
    }
    state.counters["servers"] = kServers;
    state.counters["proxies"] = kProxies;
    state.counters["via_proxies"] = double(viaProxies);
}
BENCHMARK(BM_ShortestRoutes)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
