// Alerts and the wait told by a real notification daemon: dunst on a
// private session bus under Xvfb, mvdsv with KTX on loopback. KTX's
// status is driven through the server's remote console from Standby to
// Countdown, and the match-start alert's notification (read back with
// dunstctl) joins the server by its Join action. A server full at two
// players frees a place when one of our clients leaves, and the wait,
// with Dravimor's window in the background, joins and says so on the
// desktop.
#include "alerts/serveralerts.h"
#include "game/gamecontrol.h"
#include "gamerig.h"
#include "rigclients.h"
#include "windowfixture.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>
#include <csignal>

using namespace Qt::Literals::StringLiterals;

namespace {
const QByteArray kPassword = "sekrit";

QByteArray dunstctl(const QStringList &args)
{
    QProcess p;
    p.start(u"timeout"_s, QStringList{u"--kill-after=5"_s, u"10"_s, u"dunstctl"_s} + args);
    p.waitForFinished(15000);
    return p.readAllStandardOutput();
}

// The summaries of every notification dunst has shown and closed, the
// newest first.
QStringList history()
{
    QStringList summaries;
    const QJsonDocument doc = QJsonDocument::fromJson(dunstctl({u"history"_s}));
    for (const QJsonValue group : doc.object().value(u"data"_s).toArray())
        for (const QJsonValue n : group.toArray())
            summaries << n.toObject().value(u"summary"_s).toObject().value(u"data"_s).toString();
    return summaries;
}
} // namespace

class TestAlertNotice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void matchStartIsToldAndJoinConnects();
    void waitInTheBackgroundTellsItJoined();

private:
    // What dunst has shown and closed since the case began.
    QStringList newNotices() const
    {
        const QStringList all = history();
        return all.mid(0, all.size() - m_noticesBefore);
    }

    GameRig m_rig{120};
    Endpoint m_server;
    QProcess m_dunst;
    qsizetype m_noticesBefore = 0;
    std::optional<WindowFixture> f;
};

void TestAlertNotice::initTestCase()
{
    if (QStandardPaths::findExecutable(u"dunst"_s).isEmpty())
        QSKIP("dunst is not installed (scripts/install-deps.sh installs it)");
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no private session bus");
    m_dunst.start(u"timeout"_s, {u"--kill-after=5"_s, u"120"_s, u"dunst"_s});
    QVERIFY(m_dunst.waitForStarted());
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    QTRY_VERIFY_WITH_TIMEOUT(bus->isServiceRegistered(u"org.freedesktop.Notifications"_s), 10000);
    const auto server = m_rig.startQuakeWorld(
        u"Match Place"_s, std::nullopt, 0,
        {u"+maxclients"_s, u"2"_s, u"+serverinfo"_s, u"mode"_s, u"1on1"_s, u"+sv_crypt_rcon"_s,
         u"0"_s, u"+rcon_password"_s, QString::fromLatin1(kPassword)});
    QVERIFY2(server, qPrintable(m_rig.error()));
    m_server = *server;
}

void TestAlertNotice::cleanupTestCase()
{
    if (m_dunst.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_dunst.processId()), SIGTERM);
        m_dunst.waitForFinished(5000);
    }
}

void TestAlertNotice::init()
{
    f.emplace();
    f->dir.write(u"slist.txt"_s, m_server.text() + ",QuakeWorld,Match Place,test,0,2\r\n");
    f->window->setWindowHeight(4965);
    f->window->updater().loadServerList();
    m_noticesBefore = history().size();
}

void TestAlertNotice::cleanup()
{
    dunstctl({u"close-all"_s});
    f.reset();
}

void TestAlertNotice::matchStartIsToldAndJoinConnects()
{
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
    AlertWatch &watch = f->window->alerts().watch();
    watch.setIntervalMs(300);
    QSignalSpy rounds(&watch, &AlertWatch::roundEnded);
    f->window->servers().showRowMenu(0, f->window->mapToGlobal(QPoint(40, 200)));
    QAction *matchStarts =
        f->window->servers().rowMenu()->findChild<QAction *>(u"alertMatchStartsAction"_s);
    QVERIFY(matchStarts);
    matchStarts->trigger();
    // Standby seen, then the match counts down.
    QVERIFY(rounds.wait(5000));
    QVERIFY(GameRig::rcon(m_server, kPassword, "serverinfo status Countdown"));
    const QString told = u"A match starts on Match Place \u2014 Countdown, test, 1on1"_s;
    QTRY_VERIFY_WITH_TIMEOUT(dunstctl({u"count"_s, u"displayed"_s}).trimmed() == "1", 10000);
    // Still counting down, then under way: told once.
    rounds.clear();
    QTRY_VERIFY_WITH_TIMEOUT(rounds.size() >= 2, 5000);
    QVERIFY(GameRig::rcon(m_server, kPassword, "serverinfo status \"10 min left\""));
    QTRY_VERIFY_WITH_TIMEOUT(rounds.size() >= 4, 5000);

    const QString address = QString::fromLatin1(m_server.text());
    QVERIFY(!f->window->game().recentList().contains(address));
    dunstctl({u"action"_s, u"0"_s});
    QTRY_VERIFY_WITH_TIMEOUT(f->window->game().recentList().contains(address), 5000);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"connect "_s + address + u'\r');
    dunstctl({u"close-all"_s});
    QTRY_COMPARE_WITH_TIMEOUT(newNotices(), QStringList{told}, 5000);
    QVERIFY(GameRig::rcon(m_server, kPassword, "serverinfo status Standby"));
}

void TestAlertNotice::waitInTheBackgroundTellsItJoined()
{
    auto first = RigClient::joinQuakeWorld(m_server, "first");
    auto second = RigClient::joinQuakeWorld(m_server, "second");
    QVERIFY(first && second);
    QTRY_COMPARE_WITH_TIMEOUT(GameRig::askStatus(m_server, Protocol::QuakeWorld)->players, 2, 5000);
    // The list shows the server full.
    f->dir.write(u"slist.txt"_s, m_server.text() + ",QuakeWorld,Match Place,test,2,2\r\n");
    f->window->updater().loadServerList();
    // Dravimor's window is not the active one: the join is told on the desktop.
    f->window->showMinimized();
    QVERIFY(!f->window->isActiveWindow());
    f->window->alerts().slotWait().setTimings(300, 60000, 500);
    f->test.dialogs.nextAnswer = true;
    f->button(u"listFrame/connectButton"_s, 0)->click();
    QVERIFY(f->window->alerts().isWaiting());
    QTRY_VERIFY_WITH_TIMEOUT(f->window->statusText().contains(u"2 of 2 playing"_s), 5000);
    second->leave();
    const QString address = QString::fromLatin1(m_server.text());
    QTRY_VERIFY_WITH_TIMEOUT(f->window->game().recentList().contains(address), 10000);
    QVERIFY(!f->window->alerts().isWaiting());
    dunstctl({u"close-all"_s});
    QTRY_COMPARE_WITH_TIMEOUT(newNotices(),
                              QStringList{u"A slot is free on Match Place: joining."_s}, 5000);
}

QTEST_MAIN(TestAlertNotice)
#include "test_alertnotice.moc"
