// How long the program's waits and its ways out of them take. The tests
// bound these only loosely, so that a busy machine cannot fail them; the
// figures are measured here, each against what the tests once held them to:
//   BM_CancelLiveUpdate       cancel() in the middle of a live update (100 ms)
//   BM_DeadlineOverManyServers a master listing 100,000 servers, an 800 ms
//                             deadline: start to end (1,500 ms)
//   BM_NoMasterAnswers        the only master a closed port: start to the
//                             failure, with a 20 s deadline (1,500 ms)
//   BM_LiveUpdateMasterDown   a master that is down beside a QuakeWorld
//                             and a dpmaster master, the 3 s deadline (4,000 ms)
//   BM_SecondStart            a second start of the program handing its
//                             qw:// link to the running one (1,000 ms)
//   BM_PingAllAtOnce          six scripts answering after 0.1 to 0.9 s (3,000 ms)
//   BM_AbortPingAllAtOnce     the run up to the two answers, then the abort
//                             of three silent scripts (3,000 ms)
#include "gamerig.h"
#include "live/liveupdate.h"
#include "live/masterprotocol.h"
#include "platform/processlauncher.h"
#include "ports.h"
#include "probe/scriptpool.h"
#include "udppeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

GameRig *g_rig = nullptr;

double secondsOf(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

// Runs a live update to its end; its wall time in seconds.
double runUpdate(const LiveOptions &options, const QString &masters)
{
    LiveUpdate update;
    update.setOptions(options);
    QEventLoop loop;
    QObject::connect(&update, &LiveUpdate::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    update.start(masters);
    if (update.isRunning())
        loop.exec();
    return secondsOf(clock);
}

void BM_CancelLiveUpdate(benchmark::State &state)
{
    for (auto _ : state) {
        UdpPeer master, server;
        LiveUpdate update;
        update.start(master.text());
        if (!QTest::qWaitFor([&] { return !master.got.isEmpty(); }, 5000)) {
            state.SkipWithError("the master was never asked");
            return;
        }
        master.replyTo(master.got.at(0),
                       MasterProtocol::quakeWorldReplies({server.address()}, 10).at(0));
        if (!QTest::qWaitFor([&] { return !server.got.isEmpty(); }, 5000)) {
            state.SkipWithError("the server was never asked");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        update.cancel();
        state.SetIterationTime(secondsOf(clock));
    }
}
BENCHMARK(BM_CancelLiveUpdate)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DeadlineOverManyServers(benchmark::State &state)
{
    const auto master = g_rig->startMaster({u"120"_s, u"--many"_s, u"100000"_s});
    if (!master) {
        state.SkipWithError(qPrintable(g_rig->error()));
        return;
    }
    LiveOptions options;
    options.deadlineMs = 800;
    for (auto _ : state)
        state.SetIterationTime(runUpdate(options, QString::fromLatin1(master->text())));
    state.counters["deadline_ms"] = options.deadlineMs;
    g_rig->stop(*master);
}
BENCHMARK(BM_DeadlineOverManyServers)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_NoMasterAnswers(benchmark::State &state)
{
    LiveOptions options;
    options.masterPacing = {2, 200, 100};
    options.deadlineMs = 20000;
    const QString closed = u"127.0.0.1:"_s + QString::number(freeUdpPort());
    for (auto _ : state)
        state.SetIterationTime(runUpdate(options, closed));
    state.counters["tries_ms"] = options.masterPacing.tries * options.masterPacing.tryTimeoutMs;
}
BENCHMARK(BM_NoMasterAnswers)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LiveUpdateMasterDown(benchmark::State &state)
{
    const auto ports = g_rig->startStatus({u"120"_s, u"--qw"_s, u"1"_s, u"--nq"_s, u"1"_s});
    const auto master =
        ports ? g_rig->startMaster({u"120"_s, u"--qw"_s,
                                    QString::fromLatin1(ports->quakeWorld.at(0).text()), u"--dp"_s,
                                    QString::fromLatin1(ports->netQuake.at(0).text())})
              : std::nullopt;
    if (!master) {
        state.SkipWithError(qPrintable(g_rig->error()));
        return;
    }
    const QString text = QString::fromLatin1(master->text());
    const QString masters =
        u"127.0.0.1:"_s + QString::number(freeUdpPort()) + u", "_s + text + u" dp:"_s + text;
    for (auto _ : state)
        state.SetIterationTime(runUpdate(LiveOptions(), masters));
    state.counters["deadline_ms"] = LiveOptions().deadlineMs;
    g_rig->stop(*master);
}
BENCHMARK(BM_LiveUpdateMasterDown)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The running program is played by a socket of this process: the second
// start's whole work is to hand its link over and end.
void BM_SecondStart(benchmark::State &state)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QLocalServer running;
    if (!running.listen(runtime.filePath(u"dravimor.socket"_s))) {
        state.SkipWithError("cannot listen where the program looks");
        return;
    }
    int handedOver = 0;
    QObject::connect(&running, &QLocalServer::newConnection, [&] {
        while (QLocalSocket *socket = running.nextPendingConnection()) {
            socket->waitForReadyRead(1000);
            handedOver += socket->readLine().startsWith("qw://") ? 1 : 0;
            delete socket;
        }
    });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    for (auto _ : state) {
        QProcess second;
        second.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        second.start(QStringLiteral(DRAVIMOR_BINARY_DIR "/src/app/dravimor"),
                     {u"qw://127.0.0.1:27500/observe"_s});
        if (!second.waitForFinished(10000) || second.exitCode() != 0) {
            state.SkipWithError("the second start did not hand its link over and end");
            return;
        }
        state.SetIterationTime(secondsOf(clock));
        QCoreApplication::processEvents();
    }
    if (!QTest::qWaitFor([&] { return handedOver == int(state.iterations()); }, 2000))
        state.SkipWithError("a link did not arrive");
    state.counters["handed_over"] = handedOver;
}
BENCHMARK(BM_SecondStart)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Server 127.0.0.n answers after n/10 s; one ending in .99 never answers.
const QByteArray kScript =
    "#!/bin/sh\n"
    "n=${1##*.}\n"
    "[ \"$n\" = 99 ] && exec sleep 60\n"
    "sleep $(( n / 10 )).$(( n % 10 ))\n"
    "echo \"64 bytes from $1: icmp_seq=1 ttl=64 time=${n}ms\" > qping.tmp.$$\n"
    "mv qping.tmp.$$ qping.tmp\n";

QList<QByteArray> servers(const QList<int> &lastParts)
{
    QList<QByteArray> list;
    for (int n : lastParts)
        list.append("127.0.0." + QByteArray::number(n));
    return list;
}

bool writeScript(const QTemporaryDir &appDir)
{
    QFile script(appDir.filePath(u"qping.bat"_s));
    return script.open(QIODevice::WriteOnly) && script.write(kScript) == kScript.size();
}

void BM_PingAllAtOnce(benchmark::State &state)
{
    QTemporaryDir appDir;
    if (!writeScript(appDir)) {
        state.SkipWithError("cannot write the script");
        return;
    }
    SystemLauncher launcher;
    for (auto _ : state) {
        ScriptPool pool(launcher, appDir.path());
        QEventLoop loop;
        QObject::connect(&pool, &ScriptPool::finished, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        pool.start(servers({9, 3, 6, 1, 7, 2}));
        if (!pool.isDone())
            loop.exec();
        state.SetIterationTime(secondsOf(clock));
    }
    state.counters["slowest_ms"] = 900;
    state.counters["all_in_turn_ms"] = 2800;
}
BENCHMARK(BM_PingAllAtOnce)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AbortPingAllAtOnce(benchmark::State &state)
{
    QTemporaryDir appDir;
    if (!writeScript(appDir)) {
        state.SkipWithError("cannot write the script");
        return;
    }
    SystemLauncher launcher;
    double abortSeconds = 0;
    for (auto _ : state) {
        ScriptPool pool(launcher, appDir.path());
        int answered = 0;
        QObject::connect(&pool, &ScriptPool::answered, [&](int, const QByteArray &text) {
            answered += text.endsWith("ms") ? 1 : 0;
        });
        QElapsedTimer clock;
        clock.start();
        pool.start(servers({1, 99, 99, 99, 2}));
        if (!QTest::qWaitFor([&] { return answered == 2; }, 10000)) {
            state.SkipWithError("the answering scripts did not answer");
            return;
        }
        QElapsedTimer abort;
        abort.start();
        pool.stop();
        abortSeconds += secondsOf(abort);
        state.SetIterationTime(secondsOf(clock));
    }
    state.counters["abort_us"] = abortSeconds / double(state.iterations()) * 1e6;
}
BENCHMARK(BM_AbortPingAllAtOnce)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GameRig rig(600);
    g_rig = &rig;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
