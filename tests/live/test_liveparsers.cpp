// The plain parts of the live list: the masters setting, what masters and
// servers answer (hostile answers included), and the list file made of it.
#include "live/livelist.h"
#include "live/masterprotocol.h"
#include "live/mastersetting.h"
#include "live/querypacing.h"
#include "live/statusprotocol.h"
#include "live/statusquery.h"
#include "serverlist/listfile.h"
#include "status/detailsparsers.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Feeds hand-made datagrams and texts to the live list's parsers and compares the results field by
// field or as short joined texts. The cases follow the path of the data: the masters setting is
// parsed, master replies give endpoints, an endpoint is filtered and asked at a set pace, its
// status reply gives a name, a map and counts, and these become lines of the list file. Where the
// program also has code that writes replies, the tests read its output back with the parsers. The
// helpers at the top build packets with chosen contents, so that a row can spoil a single detail.
const QByteArray kFF("\xff\xff\xff\xff");

// The six bytes of one server in a master's reply: four of address, then the port with its high
// byte first. Port 27500 is 0x6b6c and becomes 0x6b, 0x6c.
QByteArray entry(int a, int b, int c, int d, int port)
{
    const char bytes[6] = {char(a), char(b), char(c), char(d), char(port >> 8), char(port)};
    return QByteArray(bytes, 6);
}

// One text for the whole list lets a single comparison check count, order and contents. An empty
// list gives an empty text.
QByteArray texts(const QList<Endpoint> &list)
{
    QList<QByteArray> out;
    for (const Endpoint &e : list)
        out.append(e.text());
    return out.join(' ');
}

// Writes each master as "qw host port" or "dp host port", so the expected rows show the protocol
// and the port that parsing filled in.
QStringList describe(const QList<MasterEntry> &masters)
{
    QStringList out;
    for (const MasterEntry &m : masters)
        out << (m.protocol == Protocol::QuakeWorld ? u"qw "_s : u"dp "_s) + m.host + u' ' +
                   QString::number(m.port);
    return out;
}

// What mvdsv with KTX answered with one player and one spectator.
const QByteArray kMvdsvReply =
    kFF +
    "n\\*gamedir\\ktx\\maxfps\\77\\maxspectators\\8\\deathmatch\\3\\*version\\MVDSV "
    "0.35\\hostname\\Test QW\\maxclients\\8\\ktxver\\1.42\\map\\test\\status\\Standby\n"
    "1 0 0 999 \"tester\" \"\" 0 0 \"\"\n2 -9999 0 -999 \"\\s\\watcher\" \"\" 0 0 \"\"\n" +
    QByteArray(1, '\0');

// What darkplaces-server answered to the server-info request.
const QByteArray kDarkplacesReply =
    QByteArrayLiteral("\x80\x00\x00\x25\x83"
                      "127.0.0.1:26012\0Test NQ\0test\0\x00\x08\x03");

// Puts a server info string and client lines into a reply frame. The line end after the info is
// part of the frame, while the clients must bring their own.
QByteArray qwStatus(const QByteArray &info, const QByteArray &clients = {})
{
    return kFF + 'n' + info + '\n' + clients;
}

// Puts the control header before a body. The length in it counts the four header bytes too, so a
// body of 35 bytes is announced as 39. With lengthDelta the header claims more or fewer bytes than
// there are.
QByteArray nqInfo(const QByteArray &body, int lengthDelta = 0)
{
    const int n = int(body.size()) + 4 + lengthDelta;
    return QByteArrayLiteral("\x80\x00") + char(n >> 8) + char(n) + body;
}

// Field by field, so a failure names the field.
void compareStatus(const std::optional<ServerStatus> &status,
                   const std::optional<ServerStatus> &expected)
{
    QCOMPARE(status.has_value(), expected.has_value());
    // A mismatch has already left the function above, so expected holds a value here as well.
    if (status) {
        QCOMPARE(status->name, expected->name);
        QCOMPARE(status->map, expected->map);
        QCOMPARE(status->players, expected->players);
        QCOMPARE(status->maxPlayers, expected->maxPlayers);
        QCOMPARE(status->qtvProxy, expected->qtvProxy);
    }
}

} // namespace

// QTest keeps the values of a data column by their meta type, which a column of optional statuses
// needs.
Q_DECLARE_METATYPE(std::optional<ServerStatus>)

class TestLiveParsers : public QObject
{
    Q_OBJECT
private slots:
    void masterSetting_data();
    void masterSetting();
    void mastersNamed_data();
    void mastersNamed();
    void endpoints_data();
    void endpoints();
    void localServersOnlyFromLocalMasters_data();
    void localServersOnlyFromLocalMasters();
    void statusTargets_data();
    void statusTargets();
    void pacing_data();
    void pacing();
    void quakeWorldMasterReply_data();
    void quakeWorldMasterReply();
    void dpMasterReply_data();
    void dpMasterReply();
    void masterRepliesReadBack_data();
    void masterRepliesReadBack();
    void queries();
    void quakeWorldStatus_data();
    void quakeWorldStatus();
    void quakeWorldCountsAgreeWithTheDetails_data();
    void quakeWorldCountsAgreeWithTheDetails();
    void netQuakeInfo_data();
    void netQuakeInfo();
    void statusRepliesReadBack();
    void listFile();
    void listFileOfHostileTexts();
    void heading_data();
    void heading();
};

void TestLiveParsers::masterSetting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("default") << QString::fromLatin1(MasterSetting::kDefault)
                             << QStringList{u"qw master.quakeworld.nu 27000"_s,
                                            u"qw master.quakeservers.net 27000"_s};
    // The "dp:" in front selects the other protocol for that entry alone; entries without it are
    // QuakeWorld masters.
    QTest::newRow("both kinds") << u"127.0.0.1:27001, dp:127.0.0.1:27951"_s
                                << QStringList{u"qw 127.0.0.1 27001"_s, u"dp 127.0.0.1 27951"_s};
    // Commas, blanks, tabs and line ends all separate entries, and a run of them counts as one,
    // also at either end.
    QTest::newRow("separators") << u" ,a:1,,b:2\tc:3\n d:4 ,"_s
                                << QStringList{u"qw a 1"_s, u"qw b 2"_s, u"qw c 3"_s, u"qw d 4"_s};
    // A missing port is filled in by protocol, 27000 or 27950, and the prefix is read in either
    // letter case.
    QTest::newRow("usual ports") << u"host DP:other"_s
                                 << QStringList{u"qw host 27000"_s, u"dp other 27950"_s};
    // Hosts are compared without regard to letter case, so "A:1" repeats "a:1". The same host and
    // port under "dp:" is a different master and stays.
    QTest::newRow("repeats") << u"a:1 A:1 a:1 dp:a:1"_s << QStringList{u"qw a 1"_s, u"dp a 1"_s};
    // A bad port drops the entry instead of falling back to the usual port. That includes "d:",
    // where the colon promises a port that does not come.
    QTest::newRow("bad ports") << u"a:0 b:65536 c:x d: e:+5 f:65535"_s
                               << QStringList{u"qw f 65535"_s};
    // One bad entry does not spoil the setting: the last of these is still read after seven
    // refused ones.
    QTest::newRow("bad hosts") << u"-a:1 .b:1 c;d:1 e/f:1 [::1]:1 dp: g:1:2 ok:1"_s
                               << QStringList{u"qw ok 1"_s};
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("blanks only") << u" ,\t, "_s << QStringList();
}

void TestLiveParsers::masterSetting()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(describe(MasterSetting::parse(text)), expected);
}

// How the status bar names where a live list comes from.
void TestLiveParsers::mastersNamed_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("named");
    // "dp:" has no host, so the list of masters is empty and so is the text.
    QTest::newRow("none") << u"dp:"_s << QString();
    // The two entries are separate masters, but the host they share is named once.
    QTest::newRow("one host, both kinds") << u"127.0.0.1:27000 dp:127.0.0.1"_s << u"127.0.0.1"_s;
    QTest::newRow("two") << QString::fromLatin1(MasterSetting::kDefault)
                         << u"master.quakeworld.nu and master.quakeservers.net"_s;
    QTest::newRow("three") << u"a b:1 c"_s << u"a, b and c"_s;
    // The setting has six entries but five hosts, as "a:2" repeats "a". Three are named and the
    // other two are counted.
    QTest::newRow("five") << u"a b c d dp:e a:2"_s << u"a, b, c and 2 more"_s;
}

void TestLiveParsers::mastersNamed()
{
    QFETCH(QString, setting);
    QFETCH(QString, named);
    QCOMPARE(MasterSetting::hostsText(MasterSetting::parse(setting)), named);
}

void TestLiveParsers::endpoints_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected"); // empty: not an address
    // As a list's address, where a missing port is QuakeWorld's 27500.
    QTest::addColumn<QByteArray>("listed");
    QTest::newRow("loopback") << QByteArray("127.0.0.1:27500") << QByteArray("127.0.0.1:27500")
                              << QByteArray("127.0.0.1:27500");
    QTest::newRow("top") << QByteArray("255.255.255.255:65535")
                         << QByteArray("255.255.255.255:65535")
                         << QByteArray("255.255.255.255:65535");
    // The game reads a leading zero as octal: 010 would be 8, not 10.
    QTest::newRow("leading zeros") << QByteArray("010.0.0.1:80") << QByteArray() << QByteArray();
    QTest::newRow("port 0") << QByteArray("1.2.3.4:0") << QByteArray() << QByteArray();
    // The two readers differ only here: the strict one needs a port, while the list's one fills in
    // 27500.
    QTest::newRow("no port") << QByteArray("1.2.3.4") << QByteArray()
                             << QByteArray("1.2.3.4:27500");
    // A colon with nothing after it is a broken port, not a missing one, so the default does not
    // apply.
    QTest::newRow("colon, no port") << QByteArray("1.2.3.4:") << QByteArray() << QByteArray();
    QTest::newRow("byte too big") << QByteArray("1.2.3.256:1") << QByteArray() << QByteArray();
    // Filling in the port must not rescue an address that is wrong itself.
    QTest::newRow("byte too big, no port")
        << QByteArray("1.2.3.256") << QByteArray() << QByteArray();
    QTest::newRow("three parts") << QByteArray("1.2.3:1") << QByteArray() << QByteArray();
    // Host names are refused by both readers, so an endpoint is always made of numbers.
    QTest::newRow("name") << QByteArray("localhost:1") << QByteArray() << QByteArray();
    QTest::newRow("name, no port") << QByteArray("localhost") << QByteArray() << QByteArray();
    QTest::newRow("sign") << QByteArray("1.2.3.4:+1") << QByteArray() << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
}

void TestLiveParsers::endpoints()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, listed);
    const std::optional<Endpoint> e = parseEndpoint(text);
    // No endpoint turns into an empty text, which is how the rows write a refusal.
    QCOMPARE(e ? e->text() : QByteArray(), expected);
    const std::optional<Endpoint> l = listedEndpoint(text);
    QCOMPARE(l ? l->text() : QByteArray(), listed);
}

// Which listed servers are asked, by where they are and where the master
// that listed them is (the public addresses are documentation ones).
void TestLiveParsers::localServersOnlyFromLocalMasters_data()
{
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<QByteArray>("master");
    QTest::addColumn<bool>("asked");
    // The server comes before the master in every row. Both must be valid addresses with a port,
    // because the test dereferences the parsed endpoints unchecked.
    const auto row = [](const char *name, const char *server, const char *master, bool asked) {
        QTest::newRow(name) << QByteArray(server) << QByteArray(master) << asked;
    };
    row("public from public", "192.0.2.7:27500", "198.51.100.1:27000", true);
    // A public server may be asked whoever listed it; the restrictions concern servers in local
    // ranges.
    row("public from loopback", "192.0.2.7:27500", "127.0.0.1:27000", true);
    row("loopback from loopback", "127.0.0.5:27500", "127.0.0.1:27000", true);
    row("loopback from public", "127.0.0.1:27500", "198.51.100.1:27000", false);
    // A private master is no closer to this machine's loopback than a public one, so it may not
    // list it either.
    row("loopback from private", "127.0.0.1:27500", "10.0.0.1:27000", false);
    row("link-local from public", "169.254.169.254:80", "198.51.100.1:27000", false);
    // Server and master are both in 169.254/16, so the master can know the server at first hand.
    row("link-local from link-local", "169.254.3.4:27500", "169.254.1.1:27000", true);
    row("10/8 from public", "10.1.2.3:27500", "198.51.100.1:27000", false);
    row("10/8 from 10/8", "10.1.2.3:27500", "10.200.0.1:27000", true);
    // Both addresses are private but in different ranges, and that is not enough: the master must
    // be in the server's own range.
    row("10/8 from 192.168/16", "10.1.2.3:27500", "192.168.1.1:27000", false);
    // The range 172.16/12 runs from 172.16 to 172.31. This row has both ends of it, and the row
    // with 172.32 lies just outside and counts as public.
    row("172.16/12 from 172.16/12", "172.31.255.1:27500", "172.16.0.1:27000", true);
    row("172.16/12 from public", "172.20.0.1:27500", "198.51.100.1:27000", false);
    row("just past 172.16/12", "172.32.0.1:27500", "198.51.100.1:27000", true);
    row("192.168/16 from public", "192.168.0.10:27500", "203.0.113.5:27000", false);
    // Being on this machine does not let a master list private servers; loopback is a range like
    // the others here.
    row("192.168/16 from loopback", "192.168.0.10:27500", "127.0.0.1:27000", false);
}

void TestLiveParsers::localServersOnlyFromLocalMasters()
{
    QFETCH(QByteArray, server);
    QFETCH(QByteArray, master);
    QFETCH(bool, asked);
    QCOMPARE(mayAskListed(*parseEndpoint(server), *parseEndpoint(master)), asked);
}

// How a record of the list is asked for its status.
void TestLiveParsers::statusTargets_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<bool>("fromMasters");
    QTest::addColumn<QString>("expected"); // empty: not asked

    // The location column decides the protocol. Anything but "NetQuake", here a country, is asked
    // as QuakeWorld.
    QTest::newRow("page server") << QByteArray("127.0.0.5:27501") << QByteArray("Sweden") << false
                                 << u"qw 127.0.0.5:27501"_s;
    QTest::newRow("page server, no port")
        << QByteArray("127.0.0.5") << QByteArray("Sweden") << false << u"qw 127.0.0.5:27500"_s;
    QTest::newRow("live QuakeWorld") << QByteArray("127.0.0.5:27500") << QByteArray("QuakeWorld")
                                     << true << u"qw 127.0.0.5:27500"_s;
    // A NetQuake server that came from the masters is marked as DarkPlaces too; the same record
    // from a page, as in the row after next, is not.
    QTest::newRow("live NetQuake: a DarkPlaces master's")
        << QByteArray("127.0.0.5:26000") << QByteArray("NetQuake") << true
        << u"nq+dp 127.0.0.5:26000"_s;
    QTest::newRow("NetQuake on a page") << QByteArray("127.0.0.5:26000") << QByteArray("NetQuake")
                                        << false << u"nq 127.0.0.5:26000"_s;
    // A record with a host name gives no target, since only numeric addresses are turned into
    // endpoints.
    QTest::newRow("a name") << QByteArray("quake.invalid:27500") << QByteArray("Sweden") << false
                            << QString();
}

void TestLiveParsers::statusTargets()
{
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, location);
    QFETCH(bool, fromMasters);
    QFETCH(QString, expected);
    ServerRecord record;
    record.address = address;
    record.location = location;
    const std::optional<StatusTarget> t = statusTargetOf(record, fromMasters);
    // Packs protocol, DarkPlaces mark and address into one text, so a row can state the whole
    // target, or its absence as an empty text.
    const QString described = t ? (t->protocol == Protocol::QuakeWorld ? u"qw"_s : u"nq"_s) +
                                      (t->darkPlaces ? u"+dp "_s : u" "_s) +
                                      QString::fromLatin1(t->address.text())
                                : QString();
    QCOMPARE(described, expected);
}

// A long list is asked faster, so every server is first asked within the
// window; never slower than the base pace, never faster than the ceiling.
void TestLiveParsers::pacing_data()
{
    QTest::addColumn<int>("baseRate");
    QTest::addColumn<int>("servers");
    QTest::addColumn<int>("windowMs");
    QTest::addColumn<int>("ceiling");
    QTest::addColumn<int>("expected");
    // Twenty servers in a second would need only 20 queries a second, so the base of 100 stays.
    QTest::newRow("short list keeps the base") << 100 << 20 << 1000 << 1000 << 100;
    QTest::newRow("no servers") << 100 << 0 << 1000 << 1000 << 100;
    QTest::newRow("long list speeds up") << 100 << 450 << 1000 << 1000 << 450;
    // 301 servers in 2000 ms need 150.5 a second. Rounding down to 150 would reach only 300 of
    // them within the window.
    QTest::newRow("rounds up") << 100 << 301 << 2000 << 1000 << 151;
    QTest::newRow("capped") << 100 << 9998 << 1000 << 1000 << 1000;
    // The ceiling limits the speeding up and does not lower a base that is already above it.
    QTest::newRow("base above the ceiling") << 2000 << 10 << 1000 << 1000 << 2000;
    // A window of zero would need an endless rate, so the result is the ceiling, and nothing may
    // be divided by the window.
    QTest::newRow("no window") << 100 << 500 << 0 << 1000 << 1000;
}

void TestLiveParsers::pacing()
{
    QFETCH(int, baseRate);
    QFETCH(int, servers);
    QFETCH(int, windowMs);
    QFETCH(int, ceiling);
    QFETCH(int, expected);
    // The values are the number of tries, the time for each in milliseconds and the queries per
    // second. Only the last may change.
    const QueryPacing base{2, 700, baseRate};
    const QueryPacing paced = pacingToReachAll(base, servers, windowMs, ceiling);
    QCOMPARE(paced.queriesPerSecond, expected);
    QCOMPARE(paced.tries, 2);
    QCOMPARE(paced.tryTimeoutMs, 700);
}

void TestLiveParsers::quakeWorldMasterReply_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("servers");
    const QByteArray two = entry(127, 0, 0, 1, 27500) + entry(10, 1, 2, 3, 27501);
    QTest::newRow("two") << kFF + "d\n" + two << true
                         << QByteArray("127.0.0.1:27500 10.1.2.3:27501");
    // The four 0xff bytes may be missing from this reply; the dpmaster parser insists on them.
    QTest::newRow("no prefix") << "d\n" + two << true
                               << QByteArray("127.0.0.1:27500 10.1.2.3:27501");
    // A master that knows no servers has still answered, so the reply is valid with an empty list.
    QTest::newRow("none") << kFF + "d\n" << true << QByteArray();
    // A rest shorter than six bytes is dropped, and the complete entries before it are kept.
    QTest::newRow("cut-off entry")
        << kFF + "d\n" + two + "\x7f\x00" << true << QByteArray("127.0.0.1:27500 10.1.2.3:27501");
    QTest::newRow("not servers") << kFF + "d\n" + entry(0, 0, 0, 0, 1) + entry(1, 2, 3, 4, 0) +
                                        entry(224, 0, 0, 1, 5) + entry(255, 255, 255, 255, 5) +
                                        entry(127, 0, 0, 2, 5)
                                 << true << QByteArray("127.0.0.2:5");
    QTest::newRow("wrong tag") << kFF + "e\n" + two << false << QByteArray();
    // The tag is both bytes, "d" and the line end; half of it is not a reply.
    QTest::newRow("tag without line end") << kFF + "d" << false << QByteArray();
    QTest::newRow("prefix only") << kFF << false << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << QByteArray();
    QTest::newRow("dpmaster reply")
        << kFF + "getserversResponse\\" + entry(1, 2, 3, 4, 5) << false << QByteArray();
}

void TestLiveParsers::quakeWorldMasterReply()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    QFETCH(QByteArray, servers);
    const MasterProtocol::Reply reply = MasterProtocol::parseQuakeWorldReply(datagram);
    QCOMPARE(reply.valid, valid);
    QCOMPARE(texts(reply.servers), servers);
}

void TestLiveParsers::dpMasterReply_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("servers");
    QTest::addColumn<bool>("endOfList");
    // The header stops before the backslash because the backslash belongs to each entry. That way
    // the end mark can follow the header directly, as in an empty list.
    const QByteArray head = kFF + "getserversResponse";
    // The length is given because the mark ends in three NUL bytes, at which a plain C string
    // would stop.
    const QByteArray eot("\\EOT\0\0\0", 7);
    QTest::newRow("two") << head + '\\' + entry(127, 0, 0, 1, 26000) + '\\' +
                                entry(10, 0, 0, 2, 26001) + eot
                         << true << QByteArray("127.0.0.1:26000 10.0.0.2:26001") << true;
    // 92 is the backslash: an entry's bytes are read by count, not by mark.
    QTest::newRow("backslash bytes") << head + '\\' + entry(92, 92, 92, 92, 92 * 256 + 92) + eot
                                     << true << QByteArray("92.92.92.92:23644") << true;
    // The end mark says whether more datagrams may follow. A reply without it is valid but leaves
    // endOfList false.
    QTest::newRow("no end mark") << head + '\\' + entry(127, 0, 0, 1, 26000) << true
                                 << QByteArray("127.0.0.1:26000") << false;
    QTest::newRow("cut-off entry") << head + '\\' + entry(127, 0, 0, 1, 26000) + "\\\x7f\x00"
                                   << true << QByteArray("127.0.0.1:26000") << false;
    QTest::newRow("end mark only") << head + eot << true << QByteArray() << true;
    // Each entry must start with a backslash. At the "x" the parser has lost its place, so it
    // keeps what it has and reads no further.
    QTest::newRow("junk stops the list")
        << head + '\\' + entry(127, 0, 0, 1, 26000) + "x" + entry(127, 0, 0, 2, 26000) << true
        << QByteArray("127.0.0.1:26000") << false;
    // Both entries are unusable, one by its address starting with 0 and one by its port 0, yet the
    // end mark behind them is still seen.
    QTest::newRow("not servers") << head + '\\' + entry(0, 1, 2, 3, 4) + '\\' +
                                        entry(127, 0, 0, 3, 0) + eot
                                 << true << QByteArray() << true;
    QTest::newRow("no prefix") << QByteArray("getserversResponse\\") + entry(1, 2, 3, 4, 5) << false
                               << QByteArray() << false;
    QTest::newRow("other reply") << kFF + "getserversExtResponse\\" + entry(1, 2, 3, 4, 5) << false
                                 << QByteArray() << false;
    QTest::newRow("quakeworld reply")
        << kFF + "d\n" + entry(1, 2, 3, 4, 5) << false << QByteArray() << false;
}

void TestLiveParsers::dpMasterReply()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    QFETCH(QByteArray, servers);
    QFETCH(bool, endOfList);
    const MasterProtocol::Reply reply = MasterProtocol::parseDpMasterReply(datagram);
    QCOMPARE(reply.valid, valid);
    QCOMPARE(texts(reply.servers), servers);
    QCOMPARE(reply.endOfList, endOfList);
}

void TestLiveParsers::masterRepliesReadBack_data()
{
    QTest::addColumn<int>("servers");
    QTest::addColumn<int>("perDatagram");
    QTest::addColumn<int>("datagrams");
    // An empty list still takes one datagram, since something has to carry the tag or the end
    // mark.
    QTest::newRow("empty list") << 0 << 200 << 1;
    QTest::newRow("one datagram") << 200 << 200 << 1;
    // 401 servers at 200 a datagram make 200, 200 and 1.
    QTest::newRow("split") << 401 << 200 << 3;
}

// What the master double sends reads back as the list, in order, however
// it is split; only the last dpmaster reply carries the end mark.
void TestLiveParsers::masterRepliesReadBack()
{
    QFETCH(int, servers);
    QFETCH(int, perDatagram);
    QFETCH(int, datagrams);
    QList<Endpoint> list;
    for (int i = 0; i < servers; ++i)
        list.append(Endpoint{0x0a000000u + quint32(i) * 77, quint16(1 + i)});
    const QList<QByteArray> qw = MasterProtocol::quakeWorldReplies(list, perDatagram);
    const QList<QByteArray> dp = MasterProtocol::dpMasterReplies(list, perDatagram);
    QCOMPARE(qw.size(), datagrams);
    QCOMPARE(dp.size(), datagrams);
    QList<Endpoint> qwBack, dpBack;
    for (int i = 0; i < datagrams; ++i) {
        // Each datagram is parsed by itself, as it would arrive, so no entry may be split between
        // two of them.
        qwBack += MasterProtocol::parseQuakeWorldReply(qw.at(i)).servers;
        const MasterProtocol::Reply reply = MasterProtocol::parseDpMasterReply(dp.at(i));
        dpBack += reply.servers;
        QCOMPARE(reply.endOfList, i == datagrams - 1);
    }
    QCOMPARE(texts(qwBack), texts(list));
    QCOMPARE(texts(dpBack), texts(list));
}

void TestLiveParsers::queries()
{
    // The query includes the NUL, hence the explicit length of 3.
    QCOMPARE(MasterProtocol::quakeWorldQuery(), QByteArray("c\n\0", 3));
    QCOMPARE(MasterProtocol::dpMasterQuery(), kFF + "getservers DarkPlaces-Quake 3 empty full");
    QCOMPARE(StatusProtocol::quakeWorldQuery(false), kFF + "status 23\n");
    // Bit 32 adds the QTV streams to the same reply.
    QCOMPARE(StatusProtocol::quakeWorldQuery(), kFF + "status 55\n");
    // The length byte 0x0c is 12: four header bytes, the request byte, "QUAKE" with its NUL and
    // one last byte. The literal macro keeps the NUL bytes, which a conversion from a C string
    // would cut off.
    QCOMPARE(StatusProtocol::netQuakeQuery(), QByteArrayLiteral("\x80\x00\x00\x0c\x02QUAKE\0\x03"));
}

void TestLiveParsers::quakeWorldStatus_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<std::optional<ServerStatus>>("expected");
    // The comma in the host name must come back as a blank, because commas separate the fields of
    // the list file.
    const QByteArray info = "\\hostname\\Duel,Server\\map\\dm6\\maxclients\\16";
    const QByteArray player = "4 12 30 45 \"bob\" \"base\" 4 4 \"red\"\n";
    // The second client in this reply is a spectator, so one player is counted out of two lines.
    QTest::newRow("mvdsv") << kMvdsvReply << std::optional(ServerStatus{"Test QW", "test", 1, 8});
    QTest::newRow("no clients") << qwStatus(info)
                                << std::optional(ServerStatus{"Duel Server", "dm6", 0, 16});
    // Client lines without the last quoted field count as well, so its absence must not be taken
    // for a cut-off line.
    QTest::newRow("old status without teams")
        << qwStatus(info, "4 12 30 45 \"bob\" \"base\" 4 4\n5 0 1 20 \"amy\" \"\" 0 0\n")
        << std::optional(ServerStatus{"Duel Server", "dm6", 2, 16});
    // Each of the four added lines is a spectator by one sign only: "S" in the second field, a
    // negative ping, a name starting with "\s\", or -9999 in the second field. If one sign were
    // missed, the count would rise above 1.
    QTest::newRow("kinds of spectator")
        << qwStatus(info, player + "5 S 1 20 \"a\" \"\" 0 0 \"\"\n" +
                              "6 0 1 -20 \"b\" \"\" 0 0 \"\"\n" +
                              "7 0 1 20 \"\\s\\c\" \"\" 0 0 \"\"\n" +
                              "8 -9999 1 20 \"d\" \"\" 0 0 \"\"\n")
        << std::optional(ServerStatus{"Duel Server", "dm6", 1, 16});
    // Blanks inside quotes must not shift the fields, or the ping would be looked for in the wrong
    // place.
    QTest::newRow("blanks in names") << qwStatus(info, "4 0 0 10 \"a b c\" \"x y\" 0 0 \"t u\"\n")
                                     << std::optional(ServerStatus{"Duel Server", "dm6", 1, 16});
    // The last line has neither a closing quote nor a line end and does not count, while the
    // player before it still does.
    QTest::newRow("junk and a cut-off last line")
        << qwStatus(info, "\n  \nnot a client\n" + player + "9 1 2 3 \"cut")
        << std::optional(ServerStatus{"Duel Server", "dm6", 1, 16});
    // Missing keys give empty texts and zeros, but the server did answer, so there is a status.
    QTest::newRow("missing keys") << qwStatus("\\*gamedir\\qw")
                                  << std::optional(ServerStatus{"", "", 0, 0});
    QTest::newRow("empty info") << qwStatus("") << std::optional(ServerStatus{"", "", 0, 0});
    // A last key without a value is taken as empty, and the parser must not read past the end for
    // it.
    QTest::newRow("key at the end without value")
        << qwStatus("\\map\\e1m1\\hostname") << std::optional(ServerStatus{"", "e1m1", 0, 0});
    QTest::newRow("keys are case-sensitive") << qwStatus("\\HostName\\x\\Map\\y\\hostname\\z")
                                             << std::optional(ServerStatus{"z", "", 0, 0});
    // Commas and the carriage return turn into blanks and the ends are trimmed. "Two\r Words"
    // keeps two blanks, one for the return and one of its own. The client limit is cut to 999,
    // even from a number too large for an int.
    QTest::newRow("hostile texts")
        << qwStatus("\\hostname\\ ,, Two\r Words ,\\map\\,dm2,\\maxclients\\99999999999")
        << std::optional(ServerStatus{"Two  Words", "dm2", 0, 999});
    QTest::newRow("maxclients not a number")
        << qwStatus("\\maxclients\\-4") << std::optional(ServerStatus{"", "", 0, 0});
    // Only the value ends at the NUL; the map key after it is still read.
    QTest::newRow("NUL in the name ends it")
        << qwStatus("\\hostname\\ab" + QByteArray(1, '\0') + "cd\\map\\dm3")
        << std::optional(ServerStatus{"ab", "dm3", 0, 0});
    // A name is cut to 64 bytes, so a reply cannot fill the list with one long text.
    QTest::newRow("oversized name") << qwStatus("\\hostname\\" + QByteArray(5000, 'n'))
                                    << std::optional(ServerStatus{QByteArray(64, 'n'), "", 0, 0});
    // The player count has the same upper limit of 999 as the client limit: 1200 lines are counted
    // as 999.
    QTest::newRow("many clients") << qwStatus(info, player.repeated(1200))
                                  << std::optional(ServerStatus{"Duel Server", "dm6", 999, 16});
    // Replies may also have lines for QTV streams among the clients. They start with "qtv" instead
    // of a number and are skipped.
    QTest::newRow("streams are no players")
        << qwStatus(info, player + "qtv 1 \"LocalQTV\" \"3@127.0.0.1:28000\" 5\n")
        << std::optional(ServerStatus{"Duel Server", "dm6", 1, 16});
    // A QTV proxy's clients are its viewers, however they are marked.
    QTest::newRow("qtv proxy: viewers are its players")
        << qwStatus("\\hostname\\Proxy\\*version\\QTV 1.12\\maxclients\\100",
                    player + "5 -9999 1 -20 \"\\s\\v\" \"\" 0 0 \"\"\n")
        << std::optional(ServerStatus{"Proxy", "", 2, 100, true});
    // The "*qtv" key alone marks a proxy, with no version text needed. The last value in the
    // expected status is that mark.
    QTest::newRow("qtv proxy by its *qtv key")
        << qwStatus("\\*qtv\\1\\hostname\\P") << std::optional(ServerStatus{"P", "", 0, 0, true});
    // Without the line end nobody can tell whether the info was cut off, so the whole reply is
    // refused.
    QTest::newRow("no line end after the info")
        << kFF + "n" + info << std::optional<ServerStatus>();
    QTest::newRow("no prefix") << QByteArray("n" + info + "\n") << std::optional<ServerStatus>();
    QTest::newRow("wrong kind") << QByteArray(kFF + "m" + info + "\n")
                                << std::optional<ServerStatus>();
    QTest::newRow("prefix only") << kFF << std::optional<ServerStatus>();
    QTest::newRow("netquake reply") << kDarkplacesReply << std::optional<ServerStatus>();
}

void TestLiveParsers::quakeWorldStatus()
{
    QFETCH(QByteArray, datagram);
    QFETCH(std::optional<ServerStatus>, expected);
    compareStatus(StatusProtocol::parseQuakeWorldReply(datagram), expected);
}

// The list's player count and the details window's scoreboard read one
// reply alike, odd client lines included.
void TestLiveParsers::quakeWorldCountsAgreeWithTheDetails_data()
{
    QTest::addColumn<QByteArray>("clients");
    QTest::addColumn<int>("players");
    QTest::newRow("ping not a number") << QByteArray("1 0 3 x \"a\" \"\" 0 0\n") << 0;
    QTest::newRow("ping missing") << QByteArray("1 0 3\n") << 0;
    // A ping of "00" does not make a player, although it is a number in digits. What counts is
    // that both parsers decide alike.
    QTest::newRow("ping 00") << QByteArray("1 0 3 00 \"a\" \"\" 0 0\n") << 0;
    // A minus sign in front of the userid is accepted, whereas letters behind it, as in the next
    // row, make the line no client.
    QTest::newRow("negative userid") << QByteArray("-1 5 3 20 \"a\"\n") << 1;
    QTest::newRow("userid with letters") << QByteArray("1x 5 3 20 \"a\"\n") << 0;
    QTest::newRow("line cut off") << QByteArray("1 5 3 20 \"a\"\n2 5 3 20 \"b") << 1;
}

void TestLiveParsers::quakeWorldCountsAgreeWithTheDetails()
{
    QFETCH(QByteArray, clients);
    QFETCH(int, players);
    // Both parsers get the very same datagram, prefix included, so a difference can only come from
    // how they read client lines.
    const QByteArray datagram = qwStatus("\\maxclients\\8", clients);
    const std::optional<ServerStatus> status = StatusProtocol::parseQuakeWorldReply(datagram);
    const std::optional<ServerDetails> details = DetailsParsers::parseQuakeWorldStatus(datagram);
    // Both results are dereferenced below, so the test must stop here if either parser refused the
    // reply.
    QVERIFY(status && details);
    QCOMPARE(status->players, players);
    QCOMPARE(details->playerCount(), players);
}

void TestLiveParsers::netQuakeInfo_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<std::optional<ServerStatus>>("expected");
    // The literal is split after "\x83" because a hex escape takes in all hex digits that follow,
    // and the "1" of the address would become part of it. The counts at the end are 3 players and
    // 0x10, or 16, at most.
    const QByteArray body = QByteArrayLiteral("\x83"
                                              "1.2.3.4:26000\0My, Server \0e1m1\0\x03\x10\x03");
    QTest::newRow("darkplaces") << kDarkplacesReply
                                << std::optional(ServerStatus{"Test NQ", "test", 0, 8});
    QTest::newRow("comma in name")
        << nqInfo(body) << std::optional(ServerStatus{"My  Server", "e1m1", 3, 16});
    // Counts are single unsigned bytes: 0xff has to come out as 255 and not as -1.
    QTest::newRow("full counts") << nqInfo(QByteArrayLiteral("\x83"
                                                             "a\0b\0c\0\xff\xff\x03"))
                                 << std::optional(ServerStatus{"b", "c", 255, 255});
    // The carriage return and the line feed become one blank each, which leaves two between "x"
    // and "y".
    QTest::newRow("line ends in name") << nqInfo(QByteArrayLiteral("\x83"
                                                                   "a\0x\r\ny\0c\0\x01\x02\x03"))
                                       << std::optional(ServerStatus{"x  y", "c", 1, 2});
    // The announced length must equal the size of the datagram exactly; one byte more or less is
    // refused.
    QTest::newRow("length too long") << nqInfo(body, 1) << std::optional<ServerStatus>();
    QTest::newRow("length too short") << nqInfo(body, -1) << std::optional<ServerStatus>();
    QTest::newRow("not a control packet") << QByteArray("\x00\x00"
                                                        "\x00\x22",
                                                        4) +
                                                 body
                                          << std::optional<ServerStatus>();
    // Only the first byte of the body differs from an accepted reply. The kind is checked before
    // any of the texts is used.
    QTest::newRow("other control reply")
        << nqInfo(QByteArrayLiteral("\x84"
                                    "1.2.3.4:26000\0My Server\0e1m1\0\x03\x10\x03"))
        << std::optional<ServerStatus>();
    // Three bytes must follow the map and here there are two. The reply is refused whole instead
    // of being read in part.
    QTest::newRow("counts missing") << nqInfo(QByteArrayLiteral("\x83"
                                                                "a\0b\0c\0\x01\x02"))
                                    << std::optional<ServerStatus>();
    // Without its NUL the map could have been cut off, and no bytes would be left for the counts.
    QTest::newRow("map unended") << nqInfo(QByteArrayLiteral("\x83"
                                                             "a\0b\0cde"))
                                 << std::optional<ServerStatus>();
    // The length is right, but the body is empty, so the parser may not read the kind byte
    // unchecked.
    QTest::newRow("header only") << QByteArrayLiteral("\x80\x00\x00\x04")
                                 << std::optional<ServerStatus>();
    QTest::newRow("empty") << QByteArray() << std::optional<ServerStatus>();
    QTest::newRow("quakeworld reply") << kMvdsvReply << std::optional<ServerStatus>();
}

void TestLiveParsers::netQuakeInfo()
{
    QFETCH(QByteArray, datagram);
    QFETCH(std::optional<ServerStatus>, expected);
    compareStatus(StatusProtocol::parseNetQuakeReply(datagram), expected);
}

// The replies the status double sends read back as what it was told.
void TestLiveParsers::statusRepliesReadBack()
{
    // This writer takes the maximum before the players, so 16 and 3 read back as 3 of 16. The
    // NetQuake writer below takes the players first.
    const std::optional<ServerStatus> qw = StatusProtocol::parseQuakeWorldReply(
        StatusProtocol::quakeWorldReply("QW One", "dm4", 16, 3, 2));
    QVERIFY(qw);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(*qw, (ServerStatus{"QW One", "dm4", 3, 16}));
    const std::optional<ServerStatus> nq = StatusProtocol::parseNetQuakeReply(
        StatusProtocol::netQuakeReply("0.0.0.0:26000", "NQ One", "e1m1", 5, 8));
    QVERIFY(nq);
    QCOMPARE(*nq, (ServerStatus{"NQ One", "e1m1", 5, 8}));
}

void TestLiveParsers::listFile()
{
    // The three servers cover the choices made for a line: a plain one, one without a name, and a
    // QTV proxy. The last number of each is its ping.
    const QList<LiveServer> servers{
        {Endpoint{0x7f000001u, 27500}, Protocol::QuakeWorld, {"Test QW", "test", 1, 8}, 12},
        {Endpoint{0x0a000002u, 26000}, Protocol::NetQuake, {"", "e1m1", 0, 16}, 1},
        {Endpoint{0x7f000001u, 28000}, Protocol::QuakeWorld, {"Proxy", "", 3, 100, true}, 2},
    };
    // A proxy is listed as "QTV" although its protocol is QuakeWorld. Empty texts keep their place
    // between the commas, so each line has six fields, and each ends in CR LF.
    QCOMPARE(LiveList::listFile(servers),
             QByteArray("127.0.0.1:27500,QuakeWorld,Test QW,test,1,8\r\n"
                        "10.0.0.2:26000,NetQuake,,e1m1,0,16\r\n"
                        "127.0.0.1:28000,QTV,Proxy,,3,100\r\n"));
    // The ping is not written to the file; it is kept in the record as a text with its unit.
    QCOMPARE(LiveList::record(servers.at(0)).pingtext, QByteArray("12ms"));
    // No servers give an empty file, without even a line end.
    QCOMPARE(LiveList::listFile({}), QByteArray());
}

// Names from hostile servers still give one six-field line each.
void TestLiveParsers::listFileOfHostileTexts()
{
    QList<LiveServer> servers;
    for (const QByteArray &name :
         {QByteArray(",,,"), QByteArray("a\r\nb"), QByteArray(" x,y "), QByteArray(300, ',')}) {
        // The name goes into the packet as it is, and so does the map made from it. Cleaning is
        // left to the parser, on whose result the list file relies.
        const QByteArray reply = StatusProtocol::netQuakeReply("", name, name + ",map", 1, 2);
        const std::optional<ServerStatus> status = StatusProtocol::parseNetQuakeReply(reply);
        QVERIFY(status);
        servers.append({Endpoint{0x7f000001u, 26000}, Protocol::NetQuake, *status, 5});
    }
    const ListFile::Contents back = ListFile::parse(LiveList::listFile(servers));
    // A line end left in a name would split its record in two, and the sizes would no longer
    // agree.
    QCOMPARE(back.records.size(), servers.size());
    for (int i = 0; i < servers.size(); ++i) {
        // Five commas separate six fields. A comma left over from a name would make a sixth.
        QCOMPARE(ListFile::formatLine(back.records.at(i)).count(','), 5);
        QCOMPARE(back.records.at(i).name, servers.at(i).status.name);
    }
    // " x,y " loses its outer blanks and its comma turns into one. In the map the blank and the
    // comma before "map" leave two blanks, since inner ones are not merged.
    QCOMPARE(back.records.at(2).name, QByteArray("x y"));
    QCOMPARE(back.records.at(2).map, QByteArray("x y  map"));
}

void TestLiveParsers::heading_data()
{
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QTime>("at");
    QTest::addColumn<QString>("expected");
    // Seconds are cut off and not rounded, so 23:41:59 is shown as 23:41.
    QTest::newRow("late") << 14 << 15 << QTime(23, 41, 59)
                          << u"Live: 14 of 15 servers answered at 23:41"_s;
    // Hours get a leading zero, and a list with no servers at all still gives a proper sentence.
    QTest::newRow("early") << 0 << 0 << QTime(9, 5) << u"Live: 0 of 0 servers answered at 09:05"_s;
}

void TestLiveParsers::heading()
{
    QFETCH(int, answered);
    QFETCH(int, listed);
    QFETCH(QTime, at);
    QFETCH(QString, expected);
    QCOMPARE(LiveList::heading(answered, listed, at), expected);
}

QTEST_GUILESS_MAIN(TestLiveParsers)
#include "test_liveparsers.moc"
