// A place to play: full for players or spectators, and how many players
// a team game still waits for, as the hub derives "Waiting for N players".
#include "status/openslots.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// "\key\value..." as rules, then players and spectators (frags each).
ServerDetails server(const QByteArray &info, int players, int spectators = 0, int frags = 0)
{
    ServerDetails d;
    const QList<QByteArray> parts = info.split('\\');
    // Keys sit at odd indexes because the leading backslash leaves an empty part 0. An empty text
    // therefore yields no rules at all, which the "no maximum told" row relies on.
    for (qsizetype i = 1; i + 1 < parts.size(); i += 2)
        d.rules.append({parts.at(i), parts.at(i + 1)});
    // Players come first, then spectators: with 7 and 1, clients 0 to 6 play and client 7 watches.
    for (int i = 0; i < players + spectators; ++i) {
        ClientInfo c;
        c.name = "p" + QByteArray::number(i);
        c.spectator = i >= players;
        // Spectators get 0 frags, so a score on the board comes from players alone.
        c.frags = c.spectator ? 0 : frags;
        d.clients.append(c);
    }
    return d;
}

} // namespace

class TestOpenSlots : public QObject
{
    Q_OBJECT
private slots:
    void fullness_data();
    void fullness();
    void playersNeeded_data();
    void playersNeeded();
    void summary_data();
    void summary();
};

void TestOpenSlots::fullness_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("spectators");
    QTest::addColumn<bool>("playersFull");
    QTest::addColumn<bool>("spectatorsFull");
    // Two places of each kind, so the four rows below differ in the head count and nothing else.
    const QByteArray twoAndTwo("\\maxclients\\2\\maxspectators\\2");
    QTest::newRow("room for both") << twoAndTwo << 1 << 1 << false << false;
    QTest::newRow("players full") << twoAndTwo << 2 << 0 << true << false;
    QTest::newRow("spectators full") << twoAndTwo << 0 << 2 << false << true;
    // Three in two places still counts as full; a test for equality with the maximum would miss
    // it.
    QTest::newRow("more than the maximum") << twoAndTwo << 3 << 3 << true << true;
    // Nothing told, or no places at all: there is no slot to wait for.
    QTest::newRow("no maximum told") << QByteArray() << 5 << 5 << false << false;
    // Zero spectators against a maximum of zero would pass a bare "count >= maximum", so a maximum
    // of 0 has to be ruled out first.
    QTest::newRow("no spectators allowed")
        << QByteArray("\\maxclients\\8\\maxspectators\\0") << 1 << 0 << false << false;
    // sv_maxclients stands in when maxclients is absent.
    QTest::newRow("DarkPlaces maximum")
        << QByteArray("\\sv_maxclients\\4") << 4 << 0 << true << false;
}

void TestOpenSlots::fullness()
{
    QFETCH(QByteArray, info);
    QFETCH(int, players);
    QFETCH(int, spectators);
    QFETCH(bool, playersFull);
    QFETCH(bool, spectatorsFull);
    const ServerDetails d = server(info, players, spectators);
    QCOMPARE(OpenSlots::isFull(d, OpenSlots::Seat::Player), playersFull);
    QCOMPARE(OpenSlots::isFull(d, OpenSlots::Seat::Spectator), spectatorsFull);
}

void TestOpenSlots::playersNeeded_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("frags");
    QTest::addColumn<int>("needed");
    // Two teams of 4 make 8, less the 7 present leaves 1.
    QTest::newRow("4on4 in standby with 7: one more")
        << QByteArray("\\mode\\4on4\\maxclients\\8\\status\\Standby") << 7 << 0 << 1;
    // The goal is the two teams, not the places: 8 - 7 = 1, where counting places would give 16 -
    // 7 = 9.
    QTest::newRow("4on4 with room for more than two teams")
        << QByteArray("\\mode\\4on4\\maxclients\\16\\status\\Standby") << 7 << 0 << 1;
    // Two teams would be 4, but just 3 fit, so the goal drops to 3 and 3 - 1 = 2 are missing.
    QTest::newRow("2on2 with fewer places than two teams")
        << QByteArray("\\mode\\2on2\\maxclients\\3\\status\\Standby") << 1 << 0 << 2;
    // No mode rule here: two places make it a 1on1, and 2 - 0 = 2.
    QTest::newRow("empty 1on1 needs two")
        << QByteArray("\\maxclients\\2\\status\\Standby") << 0 << 0 << 2;
    QTest::newRow("teams complete")
        << QByteArray("\\mode\\2on2\\maxclients\\4\\status\\Standby") << 4 << 0 << 0;
    // Teamplay 2 with 8 places is derived as 4on4, so 8 - 6 = 2.
    QTest::newRow("mode from teamplay")
        << QByteArray("\\teamplay\\2\\maxclients\\8\\status\\Standby") << 6 << 0 << 2;
    // No maximum is told, and that must not cap the goal at 0: 2 + 2 - 3 = 1.
    QTest::newRow("mode variant") << QByteArray("\\mode\\2on2-midair\\status\\Standby") << 3 << 0
                                  << 1;
    // A match on, or just over (frags on the board), waits for nobody.
    QTest::newRow("countdown") << QByteArray("\\mode\\4on4\\maxclients\\8\\status\\Countdown") << 7
                               << 0 << 0;
    QTest::newRow("match on") << QByteArray("\\mode\\4on4\\maxclients\\8\\status\\5 min left") << 7
                              << 3 << 0;
    // The status is Standby as in the first row; the 12 frags turn it into a score screen, and the
    // missing eighth player is not asked for.
    QTest::newRow("score screen") << QByteArray("\\mode\\4on4\\maxclients\\8\\status\\Standby") << 7
                                  << 12 << 0;
    QTest::newRow("ffa waits for nobody")
        << QByteArray("\\maxclients\\16\\status\\Standby") << 3 << 0 << 0;
    // One player is missing here too, but without a status the phase is unknown, and then nobody
    // is called for.
    QTest::newRow("no status published")
        << QByteArray("\\mode\\4on4\\maxclients\\8") << 7 << 0 << 0;
    // Were the sides simply added up, 3 - 1 would ask for two more.
    QTest::newRow("uneven teams are no team game")
        << QByteArray("\\mode\\2on1\\status\\Standby") << 1 << 0 << 0;
}

void TestOpenSlots::playersNeeded()
{
    QFETCH(QByteArray, info);
    QFETCH(int, players);
    QFETCH(int, frags);
    QFETCH(int, needed);
    // One spectator is added to each row and must not fill a player's place: in the first row 7
    // players plus 1 watcher would otherwise look complete and need 0.
    QCOMPARE(OpenSlots::playersNeeded(server(info, players, 1, frags)), needed);
}

void TestOpenSlots::summary_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("spectators");
    QTest::addColumn<QString>("text");
    // The summaries that name a shortage need both the mode and the Standby status, since
    // playersNeeded() gives 0 without either.
    const QByteArray fourOnFour("\\mode\\4on4\\maxclients\\8\\maxspectators\\4\\status\\Standby");
    QTest::newRow("needs one more") << fourOnFour << 7 << 0 << u"needs 1 more"_s;
    // The two spectators do not lessen the need: 8 - 5 = 3.
    QTest::newRow("needs three more") << fourOnFour << 5 << 2 << u"needs 3 more"_s;
    // With the player places taken, the spectators are the ones counted as waiting to join, hence
    // the 2.
    QTest::newRow("full, spectators waiting")
        << fourOnFour << 8 << 2 << u"full \u2014 2 waiting to join"_s;
    QTest::newRow("full, nobody waiting") << fourOnFour << 8 << 0 << u"full"_s;
    // Room left and no team game to fill gives an empty text. QString compares null and empty as
    // equal, so either passes.
    QTest::newRow("ffa with room") << QByteArray("\\maxclients\\16") << 3 << 1 << QString();
}

void TestOpenSlots::summary()
{
    QFETCH(QByteArray, info);
    QFETCH(int, players);
    QFETCH(int, spectators);
    QFETCH(QString, text);
    QCOMPARE(OpenSlots::summary(server(info, players, spectators)), text);
}

QTEST_GUILESS_MAIN(TestOpenSlots)
#include "test_openslots.moc"
