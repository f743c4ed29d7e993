// Alerts and the wait told by a real notification daemon: dunst on a
// private session bus under Xvfb, mvdsv with KTX on loopback. KTX's
// status is driven through the server's remote console from Standby to
// Countdown, and the match-start alert's notification (read back with
// dunstctl) watches the match's stream on a QTV stand-in by its Watch
// action and joins the server by its Join action. A server full at two
// players frees a place when one of our clients leaves, and the wait,
// with Dravimor's window in the background, joins and says so on the
// desktop.
#include "alerts/serveralerts.h"
#include "dunst.h"
#include "game/gamecontrol.h"
#include "gamerig.h"
#include "live/statusprotocol.h"
#include "rigclients.h"
#include "udppeer.h"
#include "windowfixture.h"

#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QByteArray kPassword = "sekrit";
} // namespace

class TestAlertNotice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void matchStartIsToldWithWatchAndJoin();
    void waitInTheBackgroundTellsItJoined();
    void manyAlertsAtOnceDoNotFloodTheDesktop();

private:
    // What dunst has shown and closed since the case began.
    QStringList newNotices() const
    {
        const QStringList all = Dunst::summaries();
        return all.mid(0, all.size() - m_noticesBefore);
    }

    GameRig m_rig{120};
    Endpoint m_server, m_qtv;
    Dunst m_dunst;
    qsizetype m_noticesBefore = 0;
    std::optional<WindowFixture> f;
};

void TestAlertNotice::initTestCase()
{
    QVERIFY2(m_dunst.start(120), qPrintable(m_dunst.error()));
    // Its match streams to a QTV proxy (our stand-in).
    const auto server = m_rig.startStreamingQuakeWorld(
        u"Match Place"_s, std::nullopt,
        {u"+maxclients"_s, u"2"_s, u"+serverinfo"_s, u"mode"_s, u"1on1"_s, u"+sv_crypt_rcon"_s,
         u"0"_s, u"+rcon_password"_s, QString::fromLatin1(kPassword)});
    QVERIFY2(server, qPrintable(m_rig.error()));
    m_server = *server;
    const auto qtv = m_rig.startQtv({u"--source"_s, QString::fromLatin1(m_server.text())});
    QVERIFY2(qtv, qPrintable(m_rig.error()));
    m_qtv = *qtv;
    QVERIFY(m_rig.waitForQtvLine("registered "));
}

void TestAlertNotice::init()
{
    f.emplace();
    f->dir.write(u"slist.txt"_s, m_server.text() + ",QuakeWorld,Match Place,test,0,2\r\n");
    f->window->setWindowHeight(4965);
    f->window->updater().loadServerList();
    m_noticesBefore = Dunst::summaries().size();
}

void TestAlertNotice::cleanup()
{
    Dunst::ctl({u"close-all"_s});
    f.reset();
}

// Told once a match, with Watch for its stream and Join for the server.
void TestAlertNotice::matchStartIsToldWithWatchAndJoin()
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
    const QString told = u"A match starts on Match Place \u2014 Countdown, test, 1on1"_s;
    const auto matchStartsNow = [&] {
        // Standby seen, then the match counts down.
        QVERIFY(GameRig::rcon(m_server, kPassword, "serverinfo status Standby"));
        rounds.clear();
        QTRY_VERIFY_WITH_TIMEOUT(rounds.size() >= 2, 5000);
        QVERIFY(GameRig::rcon(m_server, kPassword, "serverinfo status Countdown"));
        QTRY_COMPARE_WITH_TIMEOUT(Dunst::ctl({u"count"_s, u"displayed"_s}).trimmed(), "1", 10000);
        // Still counting down, then under way: told once.
        rounds.clear();
        QTRY_VERIFY_WITH_TIMEOUT(rounds.size() >= 2, 5000);
        QVERIFY(GameRig::rcon(m_server, kPassword, "serverinfo status \"10 min left\""));
        QTRY_VERIFY_WITH_TIMEOUT(rounds.size() >= 4, 5000);
        QCOMPARE(Dunst::ctl({u"count"_s, u"displayed"_s}).trimmed(), "1");
    };
    matchStartsNow();
    m_dunst.chooseAction(u"Watch"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text().startsWith(u"qtvplay "_s), 5000);
    QVERIFY(QGuiApplication::clipboard()->text().endsWith(
        u"@"_s + QString::fromLatin1(m_qtv.text()) + u'\r'));
    Dunst::ctl({u"close-all"_s});
    QTRY_COMPARE_WITH_TIMEOUT(newNotices(), QStringList{told}, 5000);

    // The next match is news again; Join joins the server.
    matchStartsNow();
    const QString address = QString::fromLatin1(m_server.text());
    QVERIFY(!f->window->game().recentList().contains(address));
    Dunst::ctl({u"action"_s, u"0"_s});
    QTRY_VERIFY_WITH_TIMEOUT(f->window->game().recentList().contains(address), 5000);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"connect "_s + address + u'\r');
    Dunst::ctl({u"close-all"_s});
    QTRY_COMPARE_WITH_TIMEOUT(newNotices(), (QStringList{told, told}), 5000);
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
    Dunst::ctl({u"close-all"_s});
    QTRY_COMPARE_WITH_TIMEOUT(newNotices(),
                              QStringList{u"A slot is free on Match Place: joining."_s}, 5000);
}

// Five servers with a free place, each with its alert: three
// notifications, then one that counts the rest.
void TestAlertNotice::manyAlertsAtOnceDoNotFloodTheDesktop()
{
    std::vector<std::unique_ptr<UdpPeer>> servers;
    AlertWatch &watch = f->window->alerts().watch();
    watch.setIntervalMs(60000);
    for (int i = 0; i < 5; ++i) {
        auto &peer = servers.emplace_back(std::make_unique<UdpPeer>());
        peer->answerEach =
            StatusProtocol::quakeWorldReply("Free " + QByteArray::number(i), "dm4", 8, 1);
        watch.setAlerts(watch.alerts() << Alert{AlertKind::SlotFree, peer->address().text(), {}});
    }
    QSignalSpy rounds(&watch, &AlertWatch::roundEnded);
    watch.askNow();
    QVERIFY(rounds.wait(5000));
    QTRY_COMPARE_WITH_TIMEOUT(Dunst::ctl({u"count"_s, u"displayed"_s}).trimmed(), "4", 10000);
    Dunst::ctl({u"close-all"_s});
    QTRY_COMPARE_WITH_TIMEOUT(newNotices().size(), 4, 5000);
    const QStringList told = newNotices();
    QCOMPARE(told.first(), u"2 more alerts spoke at once."_s);
    for (int i = 1; i < 4; ++i)
        QVERIFY2(told[i].startsWith(u"A slot is free on Free "_s), qPrintable(told[i]));
}

QTEST_MAIN(TestAlertNotice)
#include "test_alertnotice.moc"
