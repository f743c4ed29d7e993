// Dravimor under a real Wayland compositor (weston, headless) with no X11
// display of its own: its window is mapped there, as the compositor's
// scene graph shows, and a qw:// link handed to it by a second start
// joins a real ezQuake to a real mvdsv through the client's command pipe.
// The client itself runs on the test's X server, which Dravimor is not
// told about.
#include "dravimorhome.h"
#include "ezquakeclient.h"
#include "gamerig.h"

#include <QFile>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kLimit = 120;
const QString kSocket = u"dravimor-wayland"_s;

// The lines weston's scene graph gives a top-level window titled title
// (its "View" line and what follows it up to the next view or layer);
// empty when the compositor shows no such window.
QString windowInSceneGraph(const QString &graph, const QString &title)
{
    const QString label = u"top-level window '"_s + title + u'\'';
    QString block;
    bool inBlock = false;
    for (const QString &line : graph.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u"View "_s) || trimmed.startsWith(u"Layer "_s))
            inBlock = trimmed.startsWith(u"View "_s) && trimmed.contains(label);
        if (inBlock)
            block += trimmed + u'\n';
    }
    return block;
}
} // namespace

class TestWaylandRealClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowIsMapped();
    void linkJoinsThroughThePipe();

private:
    QProcessEnvironment waylandEnvironment() const;
    QString sceneGraph() const;
    QString westonLog() const;

    std::unique_ptr<GameRig> m_rig;
    std::optional<Endpoint> m_server;
    std::unique_ptr<EzQuakeClient> m_client;
    DravimorHome m_home;
    std::unique_ptr<QProcess> m_weston;
    std::unique_ptr<QProcess> m_dravimor;
};

// The session as a Wayland desktop gives it: the compositor's socket in
// the private runtime folder, and no X11 display.
QProcessEnvironment TestWaylandRealClient::waylandEnvironment() const
{
    QProcessEnvironment env = m_home.environment();
    env.insert(u"WAYLAND_DISPLAY"_s, kSocket);
    env.insert(u"QT_QPA_PLATFORM"_s, u"wayland"_s);
    return env;
}

QString TestWaylandRealClient::westonLog() const
{
    QFile log(m_home.filePath(u"weston.log"_s));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).right(2000) : QString();
}

// What the compositor shows: one line per view, with its role, its
// client's PID and its window's title.
QString TestWaylandRealClient::sceneGraph() const
{
    QProcess debug;
    debug.setProcessEnvironment(waylandEnvironment());
    debug.setStandardInputFile(QProcess::nullDevice());
    debug.start(u"timeout"_s, {u"-s"_s, u"TERM"_s, u"--kill-after=2"_s, u"10"_s, u"weston-debug"_s,
                               u"scene-graph"_s});
    if (!debug.waitForFinished(15000)) {
        DravimorHome::stop(debug);
        return {};
    }
    return QString::fromUtf8(debug.readAllStandardOutput());
}

void TestWaylandRealClient::initTestCase()
{
    if (QStandardPaths::findExecutable(u"weston"_s).isEmpty())
        QSKIP("weston is needed");
    if (!EzQuakeClient::isInstalled() || !QFile::exists(GameRig::mvdsvProgram()))
        QSKIP("ezQuake and mvdsv are needed");
    QCOMPARE(m_home.error(), QString());
    m_rig = std::make_unique<GameRig>(kLimit);
    m_server = m_rig->startQuakeWorld(u"Dravimor on Wayland"_s);
    QVERIFY2(m_server, qPrintable(m_rig->error()));
    m_client = std::make_unique<EzQuakeClient>(kLimit);
    QVERIFY2(m_client->start(), qPrintable(m_client->error()));

    // --debug opens the compositor's debug interface, which weston-debug
    // reads the scene graph through.
    m_weston = std::make_unique<QProcess>();
    QProcessEnvironment env = m_home.environment();
    env.remove(u"QT_QPA_PLATFORM"_s);
    m_weston->setProcessEnvironment(env);
    m_weston->setStandardInputFile(QProcess::nullDevice());
    m_weston->setProcessChannelMode(QProcess::MergedChannels);
    m_weston->setStandardOutputFile(m_home.filePath(u"weston.log"_s));
    m_weston->start(u"timeout"_s, {u"-s"_s, u"TERM"_s, u"--kill-after=5"_s, QString::number(kLimit),
                                   u"weston"_s, u"--backend=headless-backend.so"_s,
                                   u"--socket="_s + kSocket, u"--idle-time=0"_s, u"--debug"_s});
    QVERIFY(m_weston->waitForStarted());
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(m_home.runtimeFolder() + u'/' + kSocket),
                              qPrintable(westonLog()), 20000);
}

void TestWaylandRealClient::cleanupTestCase()
{
    for (QProcess *process : {m_dravimor.get(), m_weston.get()}) {
        if (process)
            DravimorHome::stop(*process);
    }
    m_client.reset();
}

void TestWaylandRealClient::windowIsMapped()
{
    m_dravimor = DravimorHome::start({}, waylandEnvironment(), m_home.filePath(u"app"_s), kLimit);
    QVERIFY(m_dravimor->waitForStarted());
    // weston maps a top-level window once its program has given it a
    // picture: only then does the scene graph show it.
    QString graph;
    QString window;
    QTRY_VERIFY2_WITH_TIMEOUT(
        !(window = windowInSceneGraph(graph = sceneGraph(), u"Dravimor"_s)).isEmpty(),
        qPrintable(graph + westonLog()), 20000);
    QVERIFY2(window.contains(u"role xdg_toplevel"_s), qPrintable(window));
}

void TestWaylandRealClient::linkJoinsThroughThePipe()
{
    QVERIFY(m_dravimor && m_dravimor->state() == QProcess::Running);
    QCOMPARE(whoIsOn(*m_server).players, 0);
    const auto second = DravimorHome::start({u"qw://"_s + QString::fromLatin1(m_server->text())},
                                            waylandEnvironment(), m_home.filePath(u"app"_s), 20);
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(whoIsOn(*m_server).players == 1, qPrintable(m_client->consoleTail()),
                              30000);
}

QTEST_MAIN(TestWaylandRealClient)
#include "test_wayland_realclient.moc"
