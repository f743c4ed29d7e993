// The full status replies of QuakeWorld, DarkPlaces and NetQuake servers,
// as real servers send them and as hostile ones might.
#include "status/detailsparsers.h"

#include <QTest>

using namespace DetailsParsers;
using namespace DetailsLimits;

namespace {

const QByteArray kFF("\xff\xff\xff\xff");

// The client lines have to bring their own LFs. The closing NUL is added as an array of length 1,
// since appending it as a string literal would add nothing.
QByteArray qwStatus(const QByteArray &info, const QByteArray &clients = {})
{
    return kFF + 'n' + info + '\n' + clients + QByteArray(1, '\0');
}

QByteArray control(const QByteArray &body)
{
    // The length counts the four header bytes too and is written high byte first: a body of 2
    // bytes gives 80 00 00 06. The explicit 2 below keeps the NUL in the literal.
    const int n = int(body.size()) + 4;
    return QByteArray("\x80\x00", 2) + char(n >> 8) + char(n) + body;
}

// Low byte first: 600 is 0x258 and gives 58 02 00 00. The cast to unsigned makes the shifts well
// defined for negative values, so -2 gives fe ff ff ff.
QByteArray le32(qint32 v)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out += char(quint32(v) >> (8 * i));
    return out;
}

// What mvdsv with KTX answers with two players, one in a team, and two
// spectators of the two kinds.
const QByteArray kKtxReply = qwStatus(
    "\\maxclients\\8\\maxspectators\\4\\*gamedir\\qw\\ktxver\\1.42\\mode\\2on2\\status\\Standby"
    "\\needpass\\2\\hostname\\\xd4\xe5st",
    "3 12 4 25 \"\x10\x12\x11\xe1\" \"base\" 4 11 \"red\"\n"
    "5 -3 1 31 \"bob\" \"\" 0 0 \"\"\n"
    "7 -9999 2 -999 \"\\s\\watcher\" \"\" 0 0 \"\"\n"
    "8 S 2 0 \"other\" \"\" 0 0 \"\"\n");

} // namespace

// The parsers return an optional: an empty one means that the datagram is not the reply asked for,
// while odd content inside a real reply is cut or skipped.
class TestDetailsParsers : public QObject
{
    Q_OBJECT
private slots:
    void quakeWorldKeepsRulesAndClients();
    void quakeWorldSpectators_data();
    void quakeWorldSpectators();
    void quakeWorldNotAReply_data();
    void quakeWorldNotAReply();
    void hostileRepliesStayBounded_data();
    void hostileRepliesStayBounded();
    void darkPlaces();
    void netQuakePlayer();
    void netQuakePlayerRefused_data();
    void netQuakePlayerRefused();
    void netQuakeRule();
    void queries();
};

void TestDetailsParsers::quakeWorldKeepsRulesAndClients()
{
    const std::optional<ServerDetails> d = parseQuakeWorldStatus(kKtxReply);
    QVERIFY(d);
    QCOMPARE(d->rules.size(), 8);
    // Rules stay in the order of the reply, which the tests here rely on when they look at
    // front().
    QCOMPARE(d->rules.front().first, QByteArray("maxclients"));
    // Text is kept as the server's raw bytes, with no decoding of the high ones.
    QCOMPARE(d->rule("hostname"), QByteArray("\xd4\xe5st"));
    QCOMPARE(d->ruleNumber("needpass"), 2);
    // A missing key reads as an empty value, the same as a key sent with none.
    QCOMPARE(d->rule("absent"), QByteArray());
    QCOMPARE(d->clients.size(), 4);
    // The numbers of a client line are userid, frags, minutes and ping, then come the quoted name
    // and skin, the two colours and the quoted team.
    const ClientInfo &first = d->clients.front();
    QCOMPARE(first.userid, 3);
    QCOMPARE(first.frags, 12);
    QCOMPARE(first.minutes, 4);
    QCOMPARE(first.ping, 25);
    QCOMPARE(first.name, QByteArray("\x10\x12\x11\xe1"));
    QCOMPARE(first.skin, QByteArray("base"));
    QCOMPARE(first.topColour, 4);
    QCOMPARE(first.bottomColour, 11);
    QCOMPARE(first.team, QByteArray("red"));
    QVERIFY(!first.spectator);
    QCOMPARE(d->clients.at(1).frags, -3);
    // Of the four lines "watcher" and "other" are spectators, the first by its frags, ping and
    // name prefix, the second by the S in place of frags.
    QCOMPARE(d->playerCount(), 2);
    QCOMPARE(d->spectatorCount(), 2);
    QCOMPARE(d->clients.at(2).name, QByteArray("watcher"));
}

void TestDetailsParsers::quakeWorldSpectators_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("spectator");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("player") << QByteArray("1 0 0 20 \"a\" \"\" 0 0") << false << QByteArray("a");
    // From here on each row gives one sign of a spectator by itself, to show that it is enough.
    // The lines stop after the name, so missing skin, colours and team do not cost the client.
    QTest::newRow("frags -9999") << QByteArray("1 -9999 0 20 \"a\"") << true << QByteArray("a");
    QTest::newRow("frags S") << QByteArray("1 S 0 20 \"a\"") << true << QByteArray("a");
    QTest::newRow("ping 0") << QByteArray("1 0 0 0 \"a\"") << true << QByteArray("a");
    QTest::newRow("negative ping") << QByteArray("1 0 0 -5 \"a\"") << true << QByteArray("a");
    QTest::newRow("name prefix") << QByteArray("1 0 0 20 \"\\s\\a\"") << true << QByteArray("a");
    // A name with no closing quote runs to the end of its line and the client is still accepted.
    QTest::newRow("unterminated quote")
        << QByteArray("1 3 0 20 \"runs to the end") << false << QByteArray("runs to the end");
}

void TestDetailsParsers::quakeWorldSpectators()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, spectator);
    QFETCH(QByteArray, name);
    // The LF ends the client line; without it the NUL that closes the reply would follow the text
    // directly.
    const std::optional<ServerDetails> d = parseQuakeWorldStatus(qwStatus("\\map\\x", line + '\n'));
    QVERIFY(d);
    QCOMPARE(d->clients.size(), 1);
    QCOMPARE(d->clients.front().spectator, spectator);
    QCOMPARE(d->clients.front().name, name);
}

void TestDetailsParsers::quakeWorldNotAReply_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no prefix") << QByteArray("n\\map\\x\n");
    // The line end after the keys is required here, unlike in the DarkPlaces reply, which may end
    // with its keys.
    QTest::newRow("no line end") << kFF + "n\\map\\x";
    QTest::newRow("other reply") << kFF + "print\nhello\n";
}

void TestDetailsParsers::quakeWorldNotAReply()
{
    QFETCH(QByteArray, datagram);
    QVERIFY(!parseQuakeWorldStatus(datagram));
}

void TestDetailsParsers::hostileRepliesStayBounded_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<int>("rules");
    QTest::addColumn<int>("clients");
    QTest::addColumn<QByteArray>("firstValue");
    QByteArray manyClients;
    for (int i = 0; i < 10000; ++i)
        manyClients += QByteArray::number(i) + " 1 2 30 \"p\"\n";
    QTest::newRow("10000 client lines")
        << qwStatus("\\a\\1", manyClients) << 1 << kMaxClients << QByteArray("1");
    // A key that is too long is dropped together with its value, and reading goes on with the next
    // pair: the one rule left is a with 1.
    QTest::newRow("64 KiB key dropped")
        << qwStatus("\\" + QByteArray(65536, 'k') + "\\v\\a\\1") << 1 << 0 << QByteArray("1");
    // A value that is too long is cut and its rule kept. A key cut the same way could pass for
    // another key.
    QTest::newRow("64 KiB value cut")
        << qwStatus("\\a\\" + QByteArray(65536, 'v')) << 1 << 0 << QByteArray(kMaxValueLength, 'v');
    QByteArray manyKeys;
    for (int i = 0; i < 1000; ++i)
        manyKeys += "\\k" + QByteArray::number(i) + "\\v";
    QTest::newRow("1000 keys") << qwStatus(manyKeys) << kMaxRules << 0 << QByteArray("v");
    QTest::newRow("repeated key keeps the first")
        << qwStatus("\\a\\1\\a\\2") << 1 << 0 << QByteArray("1");
    // The six bytes are \, a, \, x, NUL and y. The explicit length carries the NUL into the array,
    // and the value ends before it.
    QTest::newRow("value cut at NUL")
        << qwStatus(QByteArray("\\a\\x\0y", 6)) << 1 << 0 << QByteArray("x");
    // Lines that do not parse are skipped one by one and leave the rules untouched.
    QTest::newRow("lines that are no clients")
        << qwStatus("\\a\\1", "x y z\n\n  \n-\n") << 1 << 0 << QByteArray("1");
    QTest::newRow("huge name cut")
        << qwStatus("\\a\\1", "1 1 1 10 \"" + QByteArray(60000, 'n') + "\"\n") << 1 << 1
        << QByteArray("1");
}

void TestDetailsParsers::hostileRepliesStayBounded()
{
    QFETCH(QByteArray, datagram);
    QFETCH(int, rules);
    QFETCH(int, clients);
    QFETCH(QByteArray, firstValue);
    const std::optional<ServerDetails> d = parseQuakeWorldStatus(datagram);
    QVERIFY(d);
    QCOMPARE(d->rules.size(), rules);
    QCOMPARE(d->clients.size(), clients);
    // front() needs at least one rule, so every row has to keep one.
    QCOMPARE(d->rules.front().second, firstValue);
    for (const ClientInfo &c : d->clients)
        QVERIFY(c.name.size() <= kMaxNameLength);
}

// DarkPlaces puts frags and ping before the name and, if there is a third number, the team. Lines
// with no numbers or with four are not clients, so three of the five lines count.
void TestDetailsParsers::darkPlaces()
{
    const QByteArray reply = kFF + "statusResponse\n\\gamename\\DarkPlaces-Quake\\sv_maxclients\\8"
                                   "\\hostname\\Test DP\\mapname\\test\n"
                                   "10 45 \"one\"\n"
                                   "-666 0 2 \"watcher\"\n"
                                   "3 20 1 \"teamed\"\n"
                                   "junk \"x\"\n"
                                   "1 2 3 4 \"too many numbers\"\n";
    const std::optional<ServerDetails> d = parseDarkPlacesStatus(reply);
    QVERIFY(d);
    QCOMPARE(d->rule("mapname"), QByteArray("test"));
    QCOMPARE(d->clients.size(), 3);
    QCOMPARE(d->clients.at(0).name, QByteArray("one"));
    QCOMPARE(d->clients.at(0).frags, 10);
    QCOMPARE(d->clients.at(0).ping, 45);
    // This line has frags -666 and ping 0. It stays in the list of clients but is left out of
    // playerCount().
    QVERIFY(d->clients.at(1).spectator);
    QCOMPARE(d->clients.at(2).team, QByteArray("1"));
    QCOMPARE(d->playerCount(), 2);
    // The keys alone, with no line end, are a reply without clients.
    QCOMPARE(parseDarkPlacesStatus(QByteArray(kFF + "statusResponse\n\\a\\b"))->rules.size(), 1);
    // The word after the four 0xff bytes decides: an infoResponse is refused although its keys
    // have the same form.
    QVERIFY(!parseDarkPlacesStatus(QByteArray(kFF + "infoResponse\n\\a\\b\n")));
}

void TestDetailsParsers::netQuakePlayer()
{
    // After the code 0x84 and the slot come the name with its NUL, three longs (colours, frags,
    // seconds) and the address. 0x4b holds both colours, 4 in the high half and 11 in the low, and
    // 600 seconds make 10 minutes.
    const QByteArray reply = control(QByteArray("\x84\x01", 2) + "gamer" + '\0' + le32(0x4b) +
                                     le32(-2) + le32(600) + "127.0.0.1:1234" + '\0');
    const std::optional<NetQuakePlayer> p = parseNetQuakePlayer(reply);
    QVERIFY(p);
    QCOMPARE(p->slot, 1);
    QCOMPARE(p->client.name, QByteArray("gamer"));
    QCOMPARE(p->client.topColour, 4);
    QCOMPARE(p->client.bottomColour, 11);
    QCOMPARE(p->client.frags, -2);
    QCOMPARE(p->client.minutes, 10);
    QVERIFY(!p->client.spectator);
}

void TestDetailsParsers::netQuakePlayerRefused_data()
{
    QTest::addColumn<QByteArray>("datagram");
    const QByteArray body = QByteArray("\x84\x00", 2) + "a" + '\0' + le32(0) + le32(0) + le32(0);
    // control() works out the length anew, so the header is right and the fault lies in the body:
    // 11 bytes where three longs need 12.
    QTest::newRow("longs cut short") << control(body.chopped(1));
    QTest::newRow("name without end") << control(QByteArray("\x84\x00", 2) + "abc");
    // Here the body is whole, but five bytes follow the length the header gives, so the datagram
    // is refused.
    QTest::newRow("length lies") << control(body) + "extra";
    QTest::newRow("server info, not player") << control("\x83" + body.sliced(1));
    QTest::newRow("no slot") << control("\x84");
}

void TestDetailsParsers::netQuakePlayerRefused()
{
    QFETCH(QByteArray, datagram);
    QVERIFY(!parseNetQuakePlayer(datagram));
}

void TestDetailsParsers::netQuakeRule()
{
    // The 16 bytes are the code, ten for the name, three for the value and a NUL after each text.
    QCOMPARE(parseNetQuakeRule(control(QByteArray("\x85sv_gravity\0"
                                                  "800\0",
                                                  16))),
             Rule(QByteArray("sv_gravity"), QByteArray("800")));
    // A reply with the code alone is valid and gives an empty Rule, which is not the same as the
    // empty optional of a refused datagram.
    QCOMPARE(parseNetQuakeRule(control("\x85")), Rule());
    // Refused are a value without its NUL, an empty name and the code of a player reply.
    QVERIFY(!parseNetQuakeRule(control(QByteArray("\x85name\0value", 11))));
    QVERIFY(!parseNetQuakeRule(control(QByteArray("\x85\0x\0", 4))));
    QVERIFY(!parseNetQuakeRule(control("\x84")));
}

void TestDetailsParsers::queries()
{
    QCOMPARE(netQuakePlayerQuery(2), QByteArray("\x80\x00\x00\x06\x03\x02", 6));
    // The rule name is sent with its NUL even when empty, so the shortest query is 4 + 1 + 1 = 6
    // bytes and the one for "ab" 8.
    QCOMPARE(netQuakeRuleQuery(""), QByteArray("\x80\x00\x00\x06\x04\x00", 6));
    // The literal is split after \x04 because a and b are hex digits and would be read as part of
    // the escape.
    QCOMPARE(netQuakeRuleQuery("ab"), QByteArray("\x80\x00\x00\x08\x04"
                                                 "ab\0",
                                                 8));
    QCOMPARE(darkPlacesQuery(), kFF + "getstatus");
}

QTEST_GUILESS_MAIN(TestDetailsParsers)
#include "test_detailsparsers.moc"
