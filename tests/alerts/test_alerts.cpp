// When alerts speak, the bounded list of them and their kept form.
#include "alerts/alertlist.h"
#include "testplatform.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Qt Test keeps each row's values in QVariant, so the enum has to be a known metatype before it
// can be a column and be fetched again.
Q_DECLARE_METATYPE(AlertKind)

namespace {

// One answer: "\key\value..." rules, then players (with frags) and the
// names of further players.
ServerDetails answer(const QByteArray &info, int players = 0, int frags = 0,
                     const QList<QByteArray> &names = {})
{
    ServerDetails d;
    // The rules open with a backslash, so the first part of the split is empty and pairs start at
    // index 1: "\hostname\x" gives "", "hostname", "x". A last key with no value after it is left
    // out.
    const QList<QByteArray> parts = info.split('\\');
    for (qsizetype i = 1; i + 1 < parts.size(); i += 2)
        d.rules.append({parts.at(i), parts.at(i + 1)});
    // Numbered players are p0, p1 and so on, all with the same frags, so a test sets the score of
    // a whole game with one number.
    for (int i = 0; i < players; ++i) {
        ClientInfo c;
        c.name = "p" + QByteArray::number(i);
        c.frags = frags;
        d.clients.append(c);
    }
    // These come after the numbered players and keep the default frags; a test that cares who is
    // there passes 0 players and names them here.
    for (const QByteArray &name : names) {
        ClientInfo c;
        c.name = name;
        d.clients.append(c);
    }
    return d;
}

// Both end just after "\status\", so a test appends the status it wants and that text becomes the
// last value.
const QByteArray kDuel("\\hostname\\Duel Place\\map\\dm4\\maxclients\\2\\mode\\1on1\\status\\");
const QByteArray kTeams("\\hostname\\Team Place\\map\\dm2\\maxclients\\8\\mode\\4on4\\status\\");

Alert alert(AlertKind kind, const QByteArray &address = "127.0.0.1:27500")
{
    // The name differs from every hostname in the answers. Expected texts say "Duel Place", which
    // shows that an alert speaks with the name the server gives itself, not the one it was set
    // with.
    return Alert{kind, address, u"Listed Name"_s};
}

Endpoint at(const QByteArray &address)
{
    // Dereferenced without a check, so the address given here must be one that listedEndpoint
    // reads.
    return *listedEndpoint(address);
}

} // namespace

class TestAlerts : public QObject
{
    Q_OBJECT
private slots:
    void speaksOnceWhenItHappens_data();
    void speaksOnceWhenItHappens();
    void friendsArriving();
    void listIsBounded();
    void silentServerEndsItsAlerts();
    void keptForm_data();
    void keptForm();
    void keptSection();
};

void TestAlerts::speaksOnceWhenItHappens_data()
{
    QTest::addColumn<AlertKind>("kind");
    QTest::addColumn<QList<ServerDetails>>("answers");
    // One letter an answer: "x" the alert spoke, "." it did not.
    QTest::addColumn<QString>("spoke");
    // An empty text means there is none to compare, as in the rows where nothing is spoken.
    QTest::addColumn<QString>("text");

    // The five duel answers differ in status and frags alone. "scores" is a server back on Standby
    // with the last frags still showing, as it looks between two matches.
    const ServerDetails standby = answer(kDuel + "Standby", 2);
    const ServerDetails countdown = answer(kDuel + "Countdown", 2);
    const ServerDetails minutes9 = answer(kDuel + "9 min left", 2, 3);
    const ServerDetails minutes8 = answer(kDuel + "8 min left", 2, 5);
    const ServerDetails scores = answer(kDuel + "Standby", 2, 7);
    // Countdown speaks, and the two "min left" answers belong to the same match. The return to
    // Standby makes the alert ready again, so the sixth answer speaks: ".x...x".
    QTest::newRow("match: standby, countdown, minutes left, standby, countdown")
        << AlertKind::MatchStarts
        << QList{standby, countdown, minutes9, minutes8, scores, countdown} << u".x...x"_s
        << u"A match starts on Duel Place \u2014 Countdown, dm4, 1on1"_s;
    // Servers are asked at intervals, so Countdown can fall between two asks. Going from Standby
    // to "9 min left" must speak as well.
    QTest::newRow("match: straight from standby to minutes left")
        << AlertKind::MatchStarts << QList{scores, minutes9} << u".x"_s
        << u"A match starts on Duel Place \u2014 9 min left, dm4, 1on1"_s;
    // Set during a match: the next one is news, not this one.
    QTest::newRow("match: already on when set")
        << AlertKind::MatchStarts << QList{minutes9, minutes8} << u".."_s << QString();

    const ServerDetails full = answer(kDuel + "Standby", 2);
    const ServerDetails oneFree = answer(kDuel + "Standby", 1);
    const ServerDetails empty = answer(kDuel + "Standby", 0);
    // The second answer speaks because a place came free. The third has one more free place but
    // was not full before, so it is silent. Only after the full fourth answer does the fifth
    // speak.
    QTest::newRow("slot: full, free, still free, full, free")
        << AlertKind::SlotFree << QList{full, oneFree, empty, full, oneFree} << u".x..x"_s
        << u"A slot is free on Duel Place \u2014 1 of 2 players, dm4"_s;
    // Unlike a match already running, a place already free speaks on the first answer, since the
    // user can use it right away. "0 of 2" shows that the text comes from that first answer.
    QTest::newRow("slot: free from the start")
        << AlertKind::SlotFree << QList{empty, oneFree} << u"x."_s
        << u"A slot is free on Duel Place \u2014 0 of 2 "
           u"players, dm4"_s;
    // With no maxclients rule, one player can't be told from a full server, so the alert stays
    // silent.
    QTest::newRow("slot: no maximum told is no news")
        << AlertKind::SlotFree << QList{answer("\\hostname\\x", 1)} << u"."_s << QString();

    // A 4on4 takes eight players: six leave two missing, which is silent, and seven leave one,
    // which speaks.
    const ServerDetails needsTwo = answer(kTeams + "Standby", 6);
    const ServerDetails needsOne = answer(kTeams + "Standby", 7);
    // Seven players again, but during a match. That is no call for one more, and it makes the same
    // count news once the server is back on Standby.
    const ServerDetails started = answer(kTeams + "20 min left", 7, 2);
    QTest::newRow("one more: two, one, one, match, one")
        << AlertKind::OneMoreNeeded
        << QList{needsTwo, needsOne, needsOne, started, answer(kTeams + "Standby", 7)} << u".x..x"_s
        << u"Team Place needs 1 more player \u2014 4on4, dm2"_s;
}

void TestAlerts::speaksOnceWhenItHappens()
{
    QFETCH(AlertKind, kind);
    QFETCH(QList<ServerDetails>, answers);
    QFETCH(QString, spoke);
    QFETCH(QString, text);
    // A new list for each row, because a list remembers the earlier answers and would carry them
    // into the next row.
    AlertList list;
    QCOMPARE(list.add(alert(kind)), AlertList::Added::Added);
    QString seen;
    QString lastText;
    for (const ServerDetails &d : answers) {
        // The same list gets the answers in order; whether one speaks depends on those before it.
        // No friends are passed, as these kinds don't need them.
        const QList<AlertList::Spoken> said = list.answered(at("127.0.0.1:27500"), d, {});
        // Building one string first, rather than checking inside the loop, lets a failure show the
        // whole pattern at once.
        seen += said.isEmpty() ? u'.' : u'x';
        if (!said.isEmpty())
            lastText = said.front().text;
    }
    QCOMPARE(seen, spoke);
    // This is the text of the last answer that spoke; earlier ones are checked just for having
    // spoken.
    if (!text.isEmpty())
        QCOMPARE(lastText, text);
}

// Each arrival speaks once, naming who came; a friend who stays is no
// news, one who left and came back is. Names compare as they read, case
// ignored; the list's spelling is the one told.
void TestAlerts::friendsArriving()
{
    AlertList list;
    list.add(alert(AlertKind::FriendJoins));
    const QStringList friends{u"Milton"_s, u"Ann"_s, u"Bo"_s};
    const Endpoint server = at("127.0.0.1:27500");
    const QByteArray info = kDuel + "Standby";
    // Every call is one more answer from the same server to the same list, so the order of the
    // checks below matters: each starts from who was there in the one before.
    const auto say = [&](const QList<QByteArray> &names) {
        const QList<AlertList::Spoken> said =
            list.answered(server, answer(info, 0, 0, names), friends);
        return said.isEmpty() ? QString() : said.front().text;
    };
    QCOMPARE(say({"stranger"}), QString());
    // "Milton" in Quake's brown letters.
    QCOMPARE(say({"\xCD\xE9\xEC\xF4\xEF\xEE"}), u"Milton joined Duel Place \u2014 dm4, 1on1"_s);
    // The brown letters are the plain ones with the high bit set, 0xCD for "M" (0x4D). Plain
    // "milton" is therefore the same friend, still there, and no news.
    QCOMPARE(say({"milton"}), QString());
    // Milton is still there and goes unnamed; the two new ones share one text, and "BO" is told as
    // "Bo".
    QCOMPARE(say({"milton", "ann", "BO"}), u"Ann and Bo joined Duel Place \u2014 dm4, 1on1"_s);
    // Leaving is not told, but it is remembered: without this empty answer Ann would count as
    // still there in the next check.
    QCOMPARE(say({}), QString());
    QCOMPARE(say({"ann"}), u"Ann joined Duel Place \u2014 dm4, 1on1"_s);
}

void TestAlerts::listIsBounded()
{
    AlertList list;
    for (int i = 0; i < Alerts::kMaxAlerts; ++i) {
        const QByteArray address = "127.0.0." + QByteArray::number(i + 1) + ":27500";
        QCOMPARE(list.add(alert(AlertKind::SlotFree, address)), AlertList::Added::Added);
    }
    // New in both kind and address, so the bound alone can refuse it.
    QCOMPARE(list.add(alert(AlertKind::MatchStarts, "127.0.1.1:27500")), AlertList::Added::Full);
    // The list is still full here, so a repeat is recognised before the bound is looked at.
    QCOMPARE(list.add(alert(AlertKind::SlotFree, "127.0.0.1:27500")), AlertList::Added::AlreadySet);
    QVERIFY(list.remove(alert(AlertKind::SlotFree, "127.0.0.3:27500")));
    QVERIFY(!list.remove(alert(AlertKind::SlotFree, "127.0.0.3:27500")));
    // The alert refused above now fits in the place that the removal freed.
    QCOMPARE(list.add(alert(AlertKind::MatchStarts, "127.0.1.1:27500")), AlertList::Added::Added);
    QCOMPARE(list.size(), Alerts::kMaxAlerts);
    // The list is full again, yet the answer is NotAskable and not Full, so the address is judged
    // first. A host name, the null address, port 0 and an empty address are all refused.
    for (const QByteArray &address : {QByteArray("somewhere"), QByteArray("0.0.0.0:27500"),
                                      QByteArray("127.0.0.1:0"), QByteArray()})
        QCOMPARE(list.add(alert(AlertKind::SlotFree, address)), AlertList::Added::NotAskable);
}

// Three asks in a row without an answer end every alert of that server;
// an answer in between starts the count again. "a.b.c.d" is port 27500.
void TestAlerts::silentServerEndsItsAlerts()
{
    AlertList list;
    list.add(alert(AlertKind::SlotFree, "127.0.0.1"));
    list.add(alert(AlertKind::MatchStarts, "127.0.0.1:27500"));
    list.add(alert(AlertKind::SlotFree, "127.0.0.2:27500"));
    // Three alerts but two servers: the first two addresses mean the same endpoint, which is
    // listed once.
    QCOMPARE(list.servers(), (QList{at("127.0.0.1:27500"), at("127.0.0.2:27500")}));
    const Endpoint quiet = at("127.0.0.1:27500");
    QVERIFY(list.silent(quiet).isEmpty());
    QVERIFY(list.silent(quiet).isEmpty());
    // Two silent asks are on the count here. If this answer did not clear them, the next silent
    // one would be the third and end the alerts too early.
    list.answered(quiet, answer(kDuel + "Standby", 2), {});
    QVERIFY(list.silent(quiet).isEmpty());
    QVERIFY(list.silent(quiet).isEmpty());
    const QList<Alert> ended = list.silent(quiet);
    QCOMPARE(ended.size(), 2);
    // Ended alerts come in the order they were set, with the address as it was written, here
    // without a port.
    QCOMPARE(ended[0].address, QByteArray("127.0.0.1"));
    QCOMPARE(list.alerts(), QList{alert(AlertKind::SlotFree, "127.0.0.2:27500")});
}

void TestAlerts::keptForm_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("reads");
    // An int rather than the enum, so that rows that don't read can hold a plain 0, which is not
    // looked at.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("match") << u"match 127.0.0.1:27500 Slipgate Central"_s << true
                           << int(AlertKind::MatchStarts) << QByteArray("127.0.0.1:27500")
                           << u"Slipgate Central"_s;
    // The name may be missing, and an address without a port is kept that way, not completed.
    QTest::newRow("one more, no name")
        << u"onemore 127.0.0.2"_s << true << int(AlertKind::OneMoreNeeded)
        << QByteArray("127.0.0.2") << QString();
    QTest::newRow("blanks in the name")
        << u"  friend 127.0.0.1:27501   A  B "_s << true << int(AlertKind::FriendJoins)
        << QByteArray("127.0.0.1:27501") << u"A B"_s;
    // Cut to 64 characters at a blank: kept without it, so it reads back.
    QTest::newRow("name cut at a blank")
        << u"slot 127.0.0.1:27500 "_s + QString(63, u'a') + u" bc"_s << true
        << int(AlertKind::SlotFree) << QByteArray("127.0.0.1:27500") << QString(63, u'a');
    QTest::newRow("unknown kind") << u"party 127.0.0.1:27500 x"_s << false << 0 << QByteArray()
                                  << QString();
    QTest::newRow("host name") << u"slot quake.example:27500"_s << false << 0 << QByteArray()
                               << QString();
    QTest::newRow("no address") << u"slot"_s << false << 0 << QByteArray() << QString();
    // The address runs up to the next blank, so ";quit" is part of it. The whole line is refused;
    // the good beginning is not cut out and used.
    QTest::newRow("address with a command")
        << u"slot 127.0.0.1:27500;quit"_s << false << 0 << QByteArray() << QString();
    QTest::newRow("broadcast") << u"slot 255.255.255.255:27500"_s << false << 0 << QByteArray()
                               << QString();
}

void TestAlerts::keptForm()
{
    QFETCH(QString, line);
    QFETCH(bool, reads);
    const std::optional<Alert> a = Alerts::fromSettingText(line);
    QCOMPARE(a.has_value(), reads);
    // The remaining columns of such a row are placeholders, so they are not fetched.
    if (!reads)
        return;
    QFETCH(int, kind);
    QFETCH(QByteArray, address);
    QFETCH(QString, name);
    QCOMPARE(int(a->kind), kind);
    QCOMPARE(a->address, address);
    QCOMPARE(a->serverName, name);
    // Writing the alert and reading it again must give an equal one. A name kept with a blank at
    // its end would fail here, as reading trims it.
    QCOMPARE(Alerts::fromSettingText(Alerts::settingText(*a)), a);
}

// Through the real settings file: what is written reads back; repeats,
// lines that do not read and a count past the bound are dropped; a name
// that brings line ends or is overlong is kept as one bounded line.
void TestAlerts::keptSection()
{
    TestSettings store;
    const QString longName = u"Name\nwith\rbreaks "_s + QString(100, u'x');
    const QList<Alert> alerts{alert(AlertKind::MatchStarts),
                              Alert{AlertKind::SlotFree, "127.0.0.9", longName}};
    Alerts::writeAlerts(store, alerts);
    store.reopen();
    const QList<Alert> back = Alerts::readAlerts(store);
    QCOMPARE(back.size(), 2);
    QCOMPARE(back[0], alerts[0]);
    // Line ends turn into blanks before the cut. "Name with breaks " is 17 characters, so 47 of
    // the 100 x's remain.
    QCOMPARE(back[1].serverName, QString(u"Name with breaks "_s + QString(100, u'x')).left(64));

    store.write(u"Alerts"_s, u"count"_s, u"999"_s);
    // Same kind and address as alert0 but another name: the name does not make it a different
    // alert, so it is dropped.
    store.write(u"Alerts"_s, u"alert2"_s, u"match 127.0.0.1:27500 again"_s);
    store.write(u"Alerts"_s, u"alert3"_s, u"garbage"_s);
    store.write(u"Alerts"_s, u"alert4"_s, u"slot 127.0.0.4:27500 Name, with a comma"_s);
    store.reopen();
    const QList<Alert> kept = Alerts::readAlerts(store);
    // Of alert0 to alert4, the repeat and the garbage go. The comma line moves up to index 2, so a
    // bad line does not stop the reading of those after it.
    QCOMPARE(kept.size(), 3);
    QCOMPARE(kept[2].serverName, u"Name, with a comma"_s);
}

// Nothing here needs a window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestAlerts)
#include "test_alerts.moc"
