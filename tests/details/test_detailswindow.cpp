// The "Server details" window against mvdsv with KTX on loopback and our
// own clients on it; a server that does not answer; names that try to
// bring markup of their own.
#include "details/quakehtml.h"
#include "details/serverdetailswindow.h"
#include "detailsfixture.h"
#include "gamerig.h"
#include "rigclients.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Points one ServerDetailsWindow at servers on loopback and reads back what its labels and tables
// show. initTestCase starts the game server and joins two players and a spectator, who stay
// connected while the tests run; the window is shared too, and follow() turns it to another
// address. Widgets are fetched by object name through find, and rows of the rules table by key
// through this function, which gives an empty string for a missing key. The last test needs
// neither server nor window and calls QuakeHtml directly.
QString ruleValue(const QTableWidget *rules, const QString &key)
{
    for (int row = 0; row < rules->rowCount(); ++row) {
        if (rules->item(row, 0)->text() == key)
            return rules->item(row, 1)->text();
    }
    return {};
}

} // namespace

class TestDetailsWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsWhoPlaysWhere();
    void noAnswerAfterThreeSilentTries_data();
    void noAnswerAfterThreeSilentTries();
    void namesBringNoMarkup();

private:
    // Searches at any depth below the window; null means that no child has both this type and this
    // name.
    template <typename T> T *find(const QString &name) const
    {
        return m_window->findChild<T *>(name);
    }

    // Declared first and so destroyed last: the window and the clients go before the rig that
    // started their server.
    GameRig m_rig{60};
    Endpoint m_server;
    std::vector<std::unique_ptr<RigClient>> m_clients;
    std::unique_ptr<ServerDetailsWindow> m_window;
};

void TestDetailsWindow::initTestCase()
{
    // The mode and teamplay given here are what later make the window show 2on2 and the team
    // totals.
    const auto qw =
        m_rig.startQuakeWorld(u"Details QW"_s, std::nullopt, 0,
                              {u"+serverinfo"_s, u"mode"_s, u"2on2"_s, u"+teamplay"_s, u"2"_s});
    QVERIFY2(qw, qPrintable(m_rig.error()));
    m_server = *qw;
    // Two players in different teams and a spectator without one. The byte 0xc1 is "A" (0x41) with
    // the high bit set, so the second name reads as "Ann".
    for (const auto &[name, spectator, team] :
         {std::tuple{kGoldName, false, QByteArray("red")},
          std::tuple{QByteArray("\xc1nn"), false, QByteArray("blue")},
          std::tuple{QByteArray("watcher"), true, QByteArray()}}) {
        auto client = RigClient::joinQuakeWorld(m_server, name, spectator, team);
        QVERIFY(client);
        // Keeping the pointers keeps the clients in the game for the tests that follow.
        m_clients.push_back(std::move(client));
    }
    m_window = std::make_unique<ServerDetailsWindow>();
    // Short, because the tests without an answer have to sit through three tries.
    m_window->setTryTimeoutMs(200);
}

void TestDetailsWindow::showsWhoPlaysWhere()
{
    QSignalSpy connectAsked(m_window.get(), &ServerDetailsWindow::connectRequested);
    // Nothing is known beforehand but a placeholder for the ping; the later check for "ms" shows
    // that a measured value has replaced it.
    m_window->follow(m_server.text(), Protocol::QuakeWorld, false, std::nullopt, "***");
    m_window->show();
    auto *scoreboard = find<QTableWidget>(u"scoreboardTable"_s);
    // The wait for the server's reply is here; the checks that follow read the window at once.
    QTRY_COMPARE(scoreboard->rowCount(), 2);
    QCOMPARE(m_window->windowTitle(), u"Server details"_s);
    QStringList players = column(scoreboard, 0);
    // Both players have 0 frags, so their order is not relied on. Sorted, "Ann" comes first
    // because "A" (0x41) is below "[" (0x5b).
    players.sort();
    QCOMPARE(players, (QStringList{u"Ann"_s, u"[12]bob"_s}));
    QCOMPARE(column(scoreboard, 1), (QStringList{u"0"_s, u"0"_s}));
    // The spectator has a table of its own and is not among the two rows of the scoreboard.
    QCOMPARE(column(find<QTableWidget>(u"spectatorsTable"_s), 0), QStringList{u"watcher"_s});
    // The name cell shows the name in its colours.
    const int bob = int(column(scoreboard, 0).indexOf(u"[12]bob"_s));
    QVERIFY(bob >= 0);
    // Colours need rich text, so the cell carries a label on top of the plain text that column()
    // reads.
    const auto *nameCell = qobject_cast<QLabel *>(scoreboard->cellWidget(bob, 0));
    QVERIFY(nameCell);
    QVERIFY(nameCell->text().contains(QuakeHtml::colour(QuakeText::Colour::Gold).name()));
    QVERIFY(nameCell->text().contains(QuakeHtml::colour(QuakeText::Colour::Brown).name()));
    auto *teams = find<QTableWidget>(u"teamTotalsTable"_s);
    QVERIFY(teams->isVisible());
    // One row each for red and blue.
    QCOMPARE(teams->rowCount(), 2);
    QCOMPARE(find<QLabel>(u"modeLabel"_s)->text(), u"2on2"_s);
    QCOMPARE(find<QLabel>(u"matchStateLabel"_s)->text(), u"Standby"_s);
    // A 2on2 in standby with two players waits for two more.
    QCOMPARE(find<QLabel>(u"playerCountLabel"_s)->text(), u"2/8, spectators 1/8, needs 2 more"_s);
    QCOMPARE(find<QLabel>(u"mapLabel"_s)->text(), u"test"_s);
    QVERIFY(find<QLabel>(u"pingLabel"_s)->text().endsWith(u"ms"_s));
    QCOMPARE(ruleValue(find<QTableWidget>(u"rulesTable"_s), u"hostname"_s), u"Details QW"_s);
    QCOMPARE(scoreboard->accessibleName(), u"Scoreboard of Details QW"_s);
    // A screen reader hears each value with what it is.
    QCOMPARE(find<QLabel>(u"modeLabel"_s)->accessibleName(), u"Mode of Details QW: 2on2"_s);
    QCOMPARE(find<QLabel>(u"matchStateLabel"_s)->accessibleName(),
             u"Match state on Details QW: Standby"_s);
    QCOMPARE(find<QLabel>(u"playerCountLabel"_s)->accessibleName(),
             u"Players and spectators on Details QW: 2/8, spectators 1/8, needs 2 more"_s);
    // The measured ping differs from run to run, so the expected text is built from the label
    // itself.
    QCOMPARE(find<QLabel>(u"pingLabel"_s)->accessibleName(),
             u"Ping of Details QW: "_s + find<QLabel>(u"pingLabel"_s)->text());
    QCOMPARE(find<QPushButton>(u"detailsConnectButton"_s)->accessibleName(),
             u"Connect to Details QW"_s);
    QTest::mouseClick(find<QPushButton>(u"detailsConnectButton"_s), Qt::LeftButton);
    QCOMPARE(connectAsked.size(), 1);
    QCOMPARE(connectAsked.at(0).at(0).toString(), QString::fromLatin1(m_server.text()));
    QSignalSpy observeAsked(m_window.get(), &ServerDetailsWindow::observeRequested);
    QTest::mouseClick(find<QPushButton>(u"detailsObserveButton"_s), Qt::LeftButton);
    QCOMPARE(observeAsked.size(), 1);
    QCOMPARE(observeAsked.at(0).at(0).toString(), QString::fromLatin1(m_server.text()));
    // NetQuake servers have no spectators: no Observe.
    m_window->follow(m_server.text(), Protocol::NetQuake, false, std::nullopt, "");
    // isHidden asks about the button's own state, whatever its parents do.
    QVERIFY(find<QPushButton>(u"detailsObserveButton"_s)->isHidden());
    // Back to QuakeWorld: the button must return, as the same window serves both protocols.
    m_window->follow(m_server.text(), Protocol::QuakeWorld, false, std::nullopt, "");
    QVERIFY(!find<QPushButton>(u"detailsObserveButton"_s)->isHidden());
    QCOMPARE(find<QTimer>(u"refreshTimer"_s)->interval(), ServerDetailsWindow::kRefreshMs);
    QVERIFY(find<QTimer>(u"refreshTimer"_s)->isActive());
}

// Silent ports, a port that answers something that is no status, and an
// address that cannot be asked: "no answer" after the third try, and the
// window stays.
void TestDetailsWindow::noAnswerAfterThreeSilentTries_data()
{
    QTest::addColumn<bool>("answersJunk");
    QTest::addColumn<bool>("askable");
    QTest::newRow("silent") << false << true;
    // A reply that cannot be read as a status must count like silence.
    QTest::newRow("no game server") << true << true;
    // Names under .invalid never resolve, so this row does not depend on the network.
    QTest::newRow("a name, not an address") << false << false;
}

void TestDetailsWindow::noAnswerAfterThreeSilentTries()
{
    QFETCH(bool, answersJunk);
    QFETCH(bool, askable);
    UdpPeer other;
    if (answersJunk)
        other.answerEach = "HTTP/1.0 400 Bad Request\r\n\r\n";
    // In the last row the peer exists but its address is not used.
    const QByteArray address = askable ? other.address().text() : QByteArray("quake.invalid:27500");
    m_window->follow(address, Protocol::QuakeWorld, false, std::nullopt, "");
    m_window->show();
    auto *answer = find<QLabel>(u"answerLabel"_s);
    // Showing the window asked once already; two more ticks.
    for (int tick = 0; tick < 2; ++tick) {
        // Checked before the second and the third try: one or two failures must not yet show as
        // "no answer".
        QVERIFY(answer->text().isEmpty());
        // With a peer, the next tick counts once another request has reached it. The unresolvable
        // name sends nothing that could be waited for, so the refresh is called directly.
        if (askable)
            QVERIFY(tickUntilAskedAgain(*m_window, other));
        else
            m_window->refreshNow();
    }
    // The third try has only just started, so its timeout still has to pass.
    QTRY_COMPARE(answer->text(), u"no answer"_s);
    // Only the end is compared, as the start names the server, which differs between the rows.
    QVERIFY(answer->accessibleName().endsWith(u": no answer"_s));
    QVERIFY(m_window->isVisible());
    // Players of a server followed earlier must not remain in the table.
    QCOMPARE(find<QTableWidget>(u"scoreboardTable"_s)->rowCount(), 0);
}

void TestDetailsWindow::namesBringNoMarkup()
{
    const QString html = QuakeHtml::html("<img src=x>&amp;");
    QVERIFY(!html.contains(u"<img"_s));
    // The brackets become &lt; and &gt;, and the ampersand of "&amp;" is escaped once more to
    // "&amp;amp;", so the label shows the name exactly as it was sent.
    QVERIFY(html.contains(u"&lt;img src=x&gt;&amp;amp;"_s));
}

QTEST_MAIN(TestDetailsWindow)
#include "test_detailswindow.moc"
