// Connect on a full server waits for a free slot: a stand-in server on
// loopback answers "full" until the test frees a place; the wait asks it
// again and again, shows itself in the status bar with ABORT, joins the
// moment a place is free, and ends by ABORT, Escape, the row menu,
// another Connect or its time limit.
#include "alerts/serveralerts.h"
#include "details/serverdetailswindow.h"
#include "game/gamecontrol.h"
#include "live/statusprotocol.h"
#include "udppeer.h"
#include "windowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A QuakeWorld status reply with these counts.
QByteArray reply(int players, int maxPlayers, int spectators = 0, int maxSpectators = 2)
{
    return StatusProtocol::quakeWorldReply("Stand In", "dm4", maxPlayers, players, spectators,
                                           "\\maxspectators\\" + QByteArray::number(maxSpectators));
}

} // namespace

class TestSlotWait : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void joinsTheMomentASlotIsFree();
    void observeWaitsForASpectatorsPlace();
    void notFullOrDeclinedJoinsAtOnce_data();
    void notFullOrDeclinedJoinsAtOnce();
    void endsWhenTheUserSaysSo_data();
    void endsWhenTheUserSaysSo();
    void endsByItselfAfterItsTime();
    void holdsWhileJoiningMayNotHappen();

private:
    void startWaiting();
    QString address() const { return m_server->text(); }
    bool joined(const QString &to) const
    {
        return QGuiApplication::clipboard()->text() == u"connect "_s + to + u'\r' &&
               f->test.game.calls.contains(u"keys % ep"_s);
    }
    bool waiting() const { return f->window->alerts().isWaiting(); }
    QPushButton *abortWait() const { return f->button(u"abortWaitButton"_s); }

    std::optional<WindowFixture> f;
    std::optional<UdpPeer> m_server;
};

void TestSlotWait::init()
{
    m_server.emplace();
    m_server->answerEach = reply(2, 2);
    f.emplace();
    // The stand-in is full; a second server beside it has room.
    f->dir.write(u"slist.txt"_s, m_server->text().toLatin1() +
                                     ",QuakeWorld,Stand In,dm4,2,2\r\n"
                                     "127.0.0.2:27500,QuakeWorld,Roomy,dm2,1,8\r\n");
    f->window->setWindowHeight(4965);
    f->window->updater().loadServerList();
    f->window->show();
    QApplication::setActiveWindow(f->window.get());
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    f->window->alerts().slotWait().setTimings(100, 60000, 300);
    QGuiApplication::clipboard()->clear();
}

void TestSlotWait::cleanup()
{
    f.reset();
    m_server.reset();
}

void TestSlotWait::startWaiting()
{
    f->test.dialogs.nextAnswer = true;
    f->button(u"listFrame/connectButton"_s, 0)->click();
    QVERIFY(waiting());
    QVERIFY(!f->test.dialogs.shown.isEmpty());
}

void TestSlotWait::joinsTheMomentASlotIsFree()
{
    startWaiting();
    QCOMPARE(f->test.dialogs.shown.last().text.section(u'\n', 0, 0),
             u"Stand In is full: 2 of 2 play."_s);
    QVERIFY(abortWait()->isVisible());
    QCOMPARE(abortWait()->accessibleName(), u"Stop waiting for a free slot on Stand In"_s);
    QTRY_COMPARE(f->window->statusText(),
                 u"Waiting for a free slot on Stand In: 2 of 2 playing. Escape or ABORT stops "
                 u"waiting."_s);
    // Asked again and again while full; nothing reaches the game.
    QTRY_VERIFY(m_server->got.size() >= 3);
    QVERIFY(f->test.game.calls.isEmpty());
    m_server->answerEach = reply(1, 2);
    QTRY_VERIFY(joined(address()));
    QVERIFY(!waiting());
    QVERIFY(!abortWait()->isVisible());
    QCOMPARE(f->window->game().recentList().first(), address());
    // The window is the active one: the status bar tells it.
    QCOMPARE(f->window->statusText(), u"A slot is free on Stand In: joining."_s);
    const qsizetype asked = m_server->got.size();
    QTest::qWait(400);
    QCOMPARE(m_server->got.size(), asked);
}

// Room to play is no room to watch: Observe waits for a spectator's place.
// Room to play is no room to watch: Observe in the Server details window,
// which knows the spectators, waits for a spectator's place.
void TestSlotWait::observeWaitsForASpectatorsPlace()
{
    m_server->answerEach = reply(1, 2, 2, 2);
    f->window->showServerDetails(address());
    ServerDetailsWindow *details = f->window->serverDetailsWindow();
    QTRY_COMPARE(details->findChild<QLabel *>(u"playerCountLabel"_s)->text(),
                 u"1/2, spectators 2/2"_s);
    f->test.dialogs.nextAnswer = true;
    details->findChild<QPushButton *>(u"detailsObserveButton"_s)->click();
    QVERIFY(waiting());
    QCOMPARE(f->test.dialogs.shown.last().text.section(u'\n', 0, 0),
             u"Stand In is full: 2 of 2 watch."_s);
    QTRY_VERIFY(f->window->statusText().contains(u"2 of 2 watching"_s));
    m_server->answerEach = reply(2, 2, 1, 2);
    QTRY_VERIFY(QGuiApplication::clipboard()->text() == u"observe "_s + address() + u'\r');
    QVERIFY(!waiting());
}

void TestSlotWait::notFullOrDeclinedJoinsAtOnce_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("asked");
    QTest::newRow("room on the server") << 1 << false;
    QTest::newRow("full, the user declines") << 0 << true;
}

void TestSlotWait::notFullOrDeclinedJoinsAtOnce()
{
    QFETCH(int, row);
    QFETCH(bool, asked);
    f->test.dialogs.nextAnswer = false;
    f->button(u"listFrame/connectButton"_s, row)->click();
    QCOMPARE(!f->test.dialogs.shown.isEmpty(), asked);
    QVERIFY(!waiting());
    QVERIFY(joined(QString::fromLatin1(f->record(row).address)));
}

void TestSlotWait::endsWhenTheUserSaysSo_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("ABORT") << u"abort"_s;
    QTest::newRow("Escape") << u"escape"_s;
    QTest::newRow("the row menu") << u"menu"_s;
    QTest::newRow("another Connect") << u"connect"_s;
    QTest::newRow("a join from a qw:// link") << u"link"_s;
}

void TestSlotWait::endsWhenTheUserSaysSo()
{
    QFETCH(QString, how);
    startWaiting();
    QTRY_VERIFY(m_server->got.size() >= 2);
    if (how == u"abort") {
        QTest::mouseClick(abortWait(), Qt::LeftButton);
    } else if (how == u"escape") {
        QTest::keyClick(f->window.get(), Qt::Key_Escape);
    } else if (how == u"menu") {
        f->window->servers().showRowMenu(0, f->window->mapToGlobal(QPoint(40, 200)));
        auto *stop = f->window->servers().rowMenu()->findChild<QAction *>(u"stopWaitingAction"_s);
        QVERIFY(stop);
        QCOMPARE(stop->text(), u"Stop waiting for a free slot on Stand In"_s);
        stop->trigger();
    } else if (how == u"connect") {
        f->button(u"listFrame/connectButton"_s, 1)->click();
        QVERIFY(joined(u"127.0.0.2:27500"_s));
    } else {
        f->window->game().connectTo(u"127.0.0.3:27500"_s, JoinKind::Play, 0, true);
        QVERIFY(joined(u"127.0.0.3:27500"_s));
    }
    QVERIFY(!waiting());
    QVERIFY(!abortWait()->isVisible());
    if (how != u"connect" && how != u"link")
        QCOMPARE(f->window->statusText(), u"Stopped waiting for a free slot on Stand In."_s);
    // Nothing more is asked, and a place freed now joins nothing.
    const qsizetype asked = m_server->got.size();
    m_server->answerEach = reply(1, 2);
    QTest::qWait(400);
    QVERIFY(m_server->got.size() <= asked + 1);
    QVERIFY(!joined(address()));
}

void TestSlotWait::endsByItselfAfterItsTime()
{
    f->window->alerts().slotWait().setTimings(100, 500, 100);
    startWaiting();
    QTRY_VERIFY(!waiting());
    QCOMPARE(f->window->statusText(),
             u"Stopped waiting for a free slot on Stand In: none came free in 30 minutes."_s);
    QVERIFY(!abortWait()->isVisible());
    QVERIFY(!joined(address()));
}

// While a join could not happen (Ping All runs), a free slot keeps the
// wait going; it joins as soon as joining may happen again.
void TestSlotWait::holdsWhileJoiningMayNotHappen()
{
    bool mayJoin = false;
    f->window->alerts().setMayJoin([&mayJoin] { return mayJoin; });
    startWaiting();
    m_server->answerEach = reply(1, 2);
    const qsizetype asked = m_server->got.size();
    QTRY_VERIFY(m_server->got.size() >= asked + 3);
    QVERIFY(waiting());
    QVERIFY(!joined(address()));
    mayJoin = true;
    QTRY_VERIFY(joined(address()));
}

QTEST_MAIN(TestSlotWait)
#include "test_slotwait.moc"
