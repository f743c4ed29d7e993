// Mode and match state from the rules servers publish.
#include "status/matchinfo.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using MatchInfo::Phase;

namespace {

// "\key\value..." as rules.
ServerDetails withRules(const QByteArray &info)
{
    ServerDetails d;
    const QList<QByteArray> parts = info.split('\\');
    // The text starts with a backslash, so part 0 is the empty piece before it and keys sit at odd
    // indexes: "\maxclients\2" splits into "", "maxclients" and "2" and gives one rule. An empty
    // text has a single part and gives no rules, and a last key without a value is dropped.
    for (qsizetype i = 1; i + 1 < parts.size(); i += 2)
        d.rules.append({parts.at(i), parts.at(i + 1)});
    return d;
}

ClientInfo player(int frags, bool spectator = false)
{
    ClientInfo c;
    c.frags = frags;
    c.ping = 20;
    c.spectator = spectator;
    return c;
}

} // namespace

// Qt Test pairs a slot with the one of the same name plus _data and runs it once per row of that
// table, so the two must be renamed together.
class TestMatchInfo : public QObject
{
    Q_OBJECT
private slots:
    void mode_data();
    void mode();
    void state_data();
    void state();
};

void TestMatchInfo::mode_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("mode");
    QTest::newRow("nothing: ffa") << QByteArray() << u"ffa"_s;
    QTest::newRow("two clients: 1on1") << QByteArray("\\maxclients\\2") << u"1on1"_s;
    QTest::newRow("ktx mode") << QByteArray("\\*gamedir\\qw\\mode\\4on4") << u"4on4"_s;
    // The hyphen and what follows it are dropped, so a variant counts as its plain mode.
    QTest::newRow("ktx mode with variant")
        << QByteArray("\\mode\\2on2-midair\\maxclients\\4") << u"2on2"_s;
    QTest::newRow("race") << QByteArray("\\mode\\Race") << u"race"_s;
    QTest::newRow("ktxmode") << QByteArray("\\ktxmode\\CTF") << u"ctf"_s;
    // ktxmode comes first in these rules, so the choice goes by key and not by order.
    QTest::newRow("mode wins over ktxmode")
        << QByteArray("\\ktxmode\\ctf\\mode\\1on1") << u"1on1"_s;
    // A folder such as this one is itself the mode, even with a mode rule beside it; qw and ktx
    // let the rule through.
    QTest::newRow("other game folder")
        << QByteArray("\\*gamedir\\fortress\\mode\\1on1") << u"fortress"_s;
    QTest::newRow("ktx folder") << QByteArray("\\*gamedir\\ktx\\mode\\2on2") << u"2on2"_s;
    QTest::newRow("ktx-ffa folder") << QByteArray("\\*gamedir\\ktx-ffa") << u"ffa"_s;
    // Without a mode rule the places are shared between two teams: 8 / 2 = 4, hence 4on4.
    QTest::newRow("teamplay splits in two")
        << QByteArray("\\teamplay\\2\\maxclients\\8") << u"4on4"_s;
    // Twelve places would halve to 6on6, yet the answer is coop, so the halving stops somewhere
    // above 4 a side.
    QTest::newRow("coop") << QByteArray("\\teamplay\\2\\maxclients\\12") << u"coop"_s;
    QTest::newRow("ctf") << QByteArray("\\teamplay\\4\\maxclients\\16") << u"ctf"_s;
    // Teamplay 4 alone does not settle the mode: deathmatch 5 and 8 places make it clan arena, 16
    // places without a deathmatch rule make it ctf.
    QTest::newRow("clan arena") << QByteArray("\\teamplay\\4\\deathmatch\\5\\maxclients\\8")
                                << u"clan arena"_s;
    // 0xb1 is '1' (0x31) with the high bit set, so the mode has to be made readable before it is
    // compared.
    QTest::newRow("quake text in mode") << QByteArray("\\mode\\\xb1on\xb1") << u"1on1"_s;
}

void TestMatchInfo::mode()
{
    QFETCH(QByteArray, info);
    QFETCH(QString, mode);
    QCOMPARE(MatchInfo::mode(withRules(info)), mode);
}

void TestMatchInfo::state_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<int>("frags");
    // Rows cast the phase to int and state() casts its result likewise, so a failure prints two
    // numbers.
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("minutesLeft");
    QTest::addColumn<QString>("text");
    QTest::newRow("no status") << QByteArray("\\mode\\1on1") << 0 << int(Phase::Unknown) << -1
                               << QString();
    // The spectator that state() adds has 40 frags; were they counted, this row would turn into a
    // score screen.
    QTest::newRow("standby") << QByteArray("\\status\\Standby") << 0 << int(Phase::Waiting) << -1
                             << u"Standby"_s;
    // Same status as the row above: the player's 5 frags are what tells a finished match from one
    // not yet begun.
    QTest::newRow("standby with frags: score screen")
        << QByteArray("\\status\\Standby") << 5 << int(Phase::ScoreScreen) << -1
        << u"Score screen"_s;
    QTest::newRow("countdown") << QByteArray("\\status\\Countdown") << 0 << int(Phase::Countdown)
                               << -1 << u"Countdown"_s;
    QTest::newRow("forcestart") << QByteArray("\\status\\Forcestart") << 0 << int(Phase::Countdown)
                                << -1 << u"Countdown"_s;
    QTest::newRow("minutes left") << QByteArray("\\status\\12 min left") << 3 << int(Phase::Started)
                                  << 12 << u"12 min left"_s;
    // The published 3 minutes are discarded too: phase, time and text all read as in standby.
    QTest::newRow("race always waits") << QByteArray("\\mode\\race\\status\\3 min left") << 0
                                       << int(Phase::Waiting) << -1 << u"Standby"_s;
    // The text still reaches the user while the phase stays Unknown, so a new status word loses
    // nothing but its meaning.
    QTest::newRow("unknown status shown as sent")
        << QByteArray("\\status\\Overtime!") << 0 << int(Phase::Unknown) << -1 << u"Overtime!"_s;
}

void TestMatchInfo::state()
{
    QFETCH(QByteArray, info);
    QFETCH(int, frags);
    QFETCH(int, phase);
    QFETCH(int, minutesLeft);
    QFETCH(QString, text);
    ServerDetails d = withRules(info);
    d.clients = {player(frags), player(40, true)}; // a spectator's frags never count
    const MatchInfo::State s = MatchInfo::state(d);
    QCOMPARE(int(s.phase), phase);
    QCOMPARE(s.minutesLeft, minutesLeft);
    QCOMPARE(s.text, text);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output must be included after it or the
// test does not link.
QTEST_GUILESS_MAIN(TestMatchInfo)
#include "test_matchinfo.moc"
