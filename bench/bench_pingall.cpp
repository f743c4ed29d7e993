// Ping All at once against the fastest peers, wall time in one run:
//   60 answering loopback servers through the shipped qping.bat against
//   fping -c1 over the same addresses;
//   60 servers whose script never answers against one such server alone;
//   a live list of 60 silent servers (bound, mute UDP ports) asked again
//   over UDP against quakestat with the same tries and time-out.
// Each ratio is printed on a line of its own.
#include "gamerig.h"
#include "live/statusquery.h"
#include "platform/processlauncher.h"
#include "probe/scriptpool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kServers = 60;
constexpr int kRounds = 5;

QList<QByteArray> addresses(int n)
{
    QList<QByteArray> list;
    for (int i = 0; i < n; ++i)
        list.append("127.0.3." + QByteArray::number(i + 1));
    return list;
}

// The median wall time of body over rounds, in milliseconds.
double medianMs(const std::function<void()> &body, int rounds = kRounds)
{
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        body();
        times.append(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[rounds / 2];
}

void runPool(const QString &appDir, const QList<QByteArray> &list, int attemptMs)
{
    SystemLauncher launcher;
    ScriptPool pool(launcher, appDir);
    pool.setAttemptLimit(attemptMs);
    QEventLoop loop;
    QObject::connect(&pool, &ScriptPool::finished, &loop, &QEventLoop::quit);
    pool.start(list);
    if (!pool.isDone())
        loop.exec();
}

bool fping(const QList<QByteArray> &list)
{
    QStringList args{QStringLiteral("-c1"), QStringLiteral("-q")};
    for (const QByteArray &a : list)
        args.append(QString::fromLatin1(a));
    QProcess p;
    p.start(QStringLiteral("fping"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit;
}

// Asks every target for its status as Ping All does for a live list.
void askAll(const QList<StatusTarget> &targets)
{
    StatusQuery query;
    QEventLoop loop;
    QObject::connect(&query, &StatusQuery::finished, &loop, &QEventLoop::quit);
    query.start(targets);
    loop.exec();
}

bool quakestat(const QList<StatusTarget> &targets)
{
    const QueryPacing pacing;
    QStringList args{QStringLiteral("-maxsim"),   QString::number(targets.size()),
                     QStringLiteral("-retry"),    QString::number(pacing.tries),
                     QStringLiteral("-interval"), QString::number(pacing.tryTimeoutMs / 1000)};
    for (const StatusTarget &t : targets)
        args << QStringLiteral("-qws") << QString::fromLatin1(t.address.text());
    QProcess p;
    p.start(QStringLiteral("quakestat"), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
}

void report(const char *name, double ours, double theirs)
{
    std::printf("%s: ours %.1f ms, reference %.1f ms\n", name, ours, theirs);
    std::printf("ratio %s: %.2f\n", name, theirs > 0 ? ours / theirs : 0.0);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir answering;
    QTemporaryDir silent;
    if (!QFile::copy(QStringLiteral(DRAVIMOR_SOURCE_DIR "/data/qping.bat"),
                     answering.filePath(QStringLiteral("qping.bat")))) {
        std::fprintf(stderr, "no qping.bat to copy\n");
        return 1;
    }
    QFile script(silent.filePath(QStringLiteral("qping.bat")));
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\nexec sleep 60\n") < 0)
        return 1;
    script.close();

    const QList<QByteArray> list = addresses(kServers);
    if (!fping(list)) {
        std::fprintf(stderr, "fping did not run\n");
        return 1;
    }
    const double ours = medianMs([&] { runPool(answering.path(), list, 7500); });
    const double theirs = medianMs([&] { fping(list); });
    report("ping all at once vs fping, 60 answering servers", ours, theirs);

    // Scripts that never answer run out the program's own attempt limit,
    // three times: one round each.
    const int limit = ScriptPool::kDefaultAttemptMs;
    const double sixty = medianMs([&] { runPool(silent.path(), list, limit); }, 1);
    const double one = medianMs([&] { runPool(silent.path(), list.mid(0, 1), limit); }, 1);
    report("ping all at once, 60 silent scripts vs one", sixty, one);

    GameRig rig(600);
    const auto ports = rig.startStatus(
        {QStringLiteral("600"), QStringLiteral("--mute"), QString::number(kServers)});
    if (!ports) {
        std::fprintf(stderr, "no status double: %s\n", qPrintable(rig.error()));
        return 1;
    }
    QList<StatusTarget> targets;
    for (const Endpoint &e : ports->mute)
        targets.append({e, Protocol::QuakeWorld});
    qputenv("PATH", qgetenv("PATH") + ":/usr/games");
    if (!quakestat(targets)) {
        std::fprintf(stderr, "quakestat did not run\n");
        return 1;
    }
    // One round each: a round takes the whole time-out of every try.
    QElapsedTimer clock;
    clock.start();
    askAll(targets);
    const double live = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    quakestat(targets);
    const double qstat = double(clock.nsecsElapsed()) / 1e6;
    report("ping all at once over udp vs quakestat, 60 silent servers", live, qstat);
    return 0;
}
