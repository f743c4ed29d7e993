// The scoreboard, the facts above it and the players tooltip.
#include "status/scoreboard.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

ClientInfo client(const QByteArray &name, int frags, const QByteArray &team = {},
                  bool spectator = false)
{
    ClientInfo c;
    c.name = name;
    c.frags = frags;
    c.team = team;
    c.ping = 20;
    c.spectator = spectator;
    return c;
}

QStringList names(const QList<ClientInfo> &clients)
{
    QStringList out;
    // Latin-1 maps one byte to one character, so the names compare exactly as they were stored.
    for (const ClientInfo &c : clients)
        out << QString::fromLatin1(c.name);
    return out;
}

ServerDetails game(const QList<std::pair<QByteArray, QByteArray>> &rules)
{
    ServerDetails d;
    d.rules = rules;
    // Players and spectators are mixed and out of order on purpose: a board that kept this order
    // would fail.
    d.clients = {client("bob", 3, "red"),   client("ann", 12, "blue"),
                 client("eve", -1, "red"),  client("watch", 0, {}, true),
                 client("Carl", 3, "blue"), client("al", 0, {}, true)};
    return d;
}

} // namespace

class TestScoreboard : public QObject
{
    Q_OBJECT
private slots:
    void sortsByFragsSpectatorsApart();
    void teamTotalsOnlyWithTeamplay();
    void facts_data();
    void facts();
    void toolTip();
};

void TestScoreboard::sortsByFragsSpectatorsApart()
{
    // bob and Carl both have 3 frags. A plain byte comparison would put Carl first, as 'C' is 0x43
    // and 'b' is 0x62, so the order below needs one that ignores case.
    const Scoreboard::Board b = Scoreboard::board(game({}));
    // Equal frags go by name, whatever its case.
    QCOMPARE(names(b.players), (QStringList{u"ann"_s, u"bob"_s, u"Carl"_s, u"eve"_s}));
    // Both have 0 frags, so the name decides, and al moves ahead of watch although it was added
    // later.
    QCOMPARE(names(b.spectators), (QStringList{u"al"_s, u"watch"_s}));
    // The players do carry team names; without the teamplay rule these are ignored.
    QVERIFY(b.teams.isEmpty());
}

void TestScoreboard::teamTotalsOnlyWithTeamplay()
{
    const Scoreboard::Board b = Scoreboard::board(game({{"teamplay", "2"}}));
    // Blue is 12 + 3 = 15 and red is 3 - 1 = 2, with two players each. Negative frags lower the
    // total, and the spectators, who have no team, add no entry.
    QCOMPARE(b.teams, (QList<Scoreboard::TeamTotal>{{"blue", 15, 2}, {"red", 2, 2}}));
    QVERIFY(Scoreboard::board(game({{"teamplay", "0"}})).teams.isEmpty());
}

void TestScoreboard::facts_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<Scoreboard::Facts>("facts");
    // The head counts 4 and 2 come from the clients and hold in all rows. A maximum for players
    // that nobody told is 0, one for spectators is -1.
    QTest::newRow("nothing told") << QByteArray() << QByteArray()
                                  << Scoreboard::Facts{4, 0, 2, -1, false, false, {}};
    QTest::newRow("maxclients") << QByteArray("maxclients") << QByteArray("8")
                                << Scoreboard::Facts{4, 8, 2, -1, false, false, {}};
    QTest::newRow("DarkPlaces maximum") << QByteArray("sv_maxclients") << QByteArray("16")
                                        << Scoreboard::Facts{4, 16, 2, -1, false, false, {}};
    // Here 0 means that no spectators are let in, which is why "not told" needs the separate value
    // -1.
    QTest::newRow("maxspectators") << QByteArray("maxspectators") << QByteArray("0")
                                   << Scoreboard::Facts{4, 0, 2, 0, false, false, {}};
    QTest::newRow("player password") << QByteArray("needpass") << QByteArray("1")
                                     << Scoreboard::Facts{4, 0, 2, -1, true, false, {}};
    // needpass is a set of bits: 1 asks players for a password, and 3 = 1 + 2 asks spectators too.
    QTest::newRow("both passwords") << QByteArray("needpass") << QByteArray("3")
                                    << Scoreboard::Facts{4, 0, 2, -1, true, true, {}};
    // Blanks around the code are trimmed and the letters raised to capitals.
    QTest::newRow("country") << QByteArray("countrycode") << QByteArray(" se ")
                             << Scoreboard::Facts{4, 0, 2, -1, false, false, u"SE"_s};
}

void TestScoreboard::facts()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(Scoreboard::Facts, facts);
    ServerDetails d = game({});
    // The first row has an empty key and so tests a server without rules.
    if (!key.isEmpty())
        d.rules.append({key, value});
    QCOMPARE(Scoreboard::facts(d), facts);
}

void TestScoreboard::toolTip()
{
    ServerDetails d = game({});
    d.clients[0].name = "\x10\x13\x14\x11\xe2\xef\xe2"; // "[12]bob", coloured
    // The name is shown as readable text, and spectators appear as a number, not by name.
    QCOMPARE(Scoreboard::playersToolTip(d),
             u"ann  12\n[12]bob  3\nCarl  3\neve  -1\nSpectators: 2"_s);
    // A server without clients still gets both lines, so the tooltip is not empty.
    QCOMPARE(Scoreboard::playersToolTip(ServerDetails{}), u"No players\nSpectators: 0"_s);
    // The streams of the match end it; a stream the proxy did not name is
    // called by where it is watched.
    d.streams = {{1, "\xccocal", "3@127.0.0.1:28000", 4}, {2, "", "5@10.0.0.1:28000", 0}};
    // 0xcc is 'L' (0x4c) with the high bit set, so stream names are made readable like player
    // names. The streams keep their order, and one with 0 viewers is still listed.
    QCOMPARE(Scoreboard::playersToolTip(d),
             u"ann  12\n[12]bob  3\nCarl  3\neve  -1\nSpectators: 2\n"
             u"QTV: Local \u2014 4 watching\nQTV: 5@10.0.0.1:28000 \u2014 0 watching"_s);
}

QTEST_GUILESS_MAIN(TestScoreboard)
#include "test_scoreboard.moc"
