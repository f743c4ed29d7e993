// The QTV streams a server's status lists, who watches them, and how a
// QTV proxy is told from a game server: as mvdsv sends them and as
// hostile servers might.
#include "status/detailsparsers.h"
#include "status/qtvstreams.h"

#include <QTest>

using namespace DetailsLimits;
using namespace Qt::Literals::StringLiterals;

namespace {

// Four 0xff bytes open a connectionless Quake packet, which sets it apart from the numbered
// packets of a running game.
const QByteArray kFF("\xff\xff\xff\xff");

// mvdsv 0.35 asked "status 55" with one player and a registered QTV.
const QByteArray kMvdsvReply =
    kFF + "n\\*version\\MVDSV 0.35\\hostname\\Exp\\maxclients\\8\\map\\test\n" +
    "3 12 4 25 \"bob\" \"\" 4 11 \"red\"\n" + "qtv 1 \"LocalQTV\" \"3@127.0.0.1:28000\" 2\n" +
    QByteArray(1, '\0');

} // namespace

// Declared for the element type; Qt derives QList<Viewers> from it, which viewers_data() uses as a
// column.
Q_DECLARE_METATYPE(QtvStreams::Viewers)

class TestQtvStreams : public QObject
{
    Q_OBJECT
private slots:
    void statusReplyKeepsClientsAndStreams();
    void streamLines_data();
    void streamLines();
    void streamsPerServerBounded();
    void captionsShowNamesAsTheyAre();
    void viewers_data();
    void viewers();
    void proxies_data();
    void proxies();
};

void TestQtvStreams::statusReplyKeepsClientsAndStreams()
{
    const std::optional<ServerDetails> d = DetailsParsers::parseQuakeWorldStatus(kMvdsvReply);
    QVERIFY(d);
    // The qtv line stands among the client lines, so a count of 1 shows that it was not taken for
    // a second player.
    QCOMPARE(d->clients.size(), 1);
    QCOMPARE(d->clients.front().name, QByteArray("bob"));
    QCOMPARE(d->streams, (QList<QtvStream>{{1, "LocalQTV", "3@127.0.0.1:28000", 2}}));
    // The full parser and the one for streams alone must agree on the same reply.
    QCOMPARE(QtvStreams::fromStatusReply(kMvdsvReply), d->streams);
    // Another kind of packet gives no value at all, which differs from a status reply without
    // streams: that one gives an empty list.
    QVERIFY(!QtvStreams::fromStatusReply("\xff\xff\xff\xffprint\n"));
    // A reply cut inside the stream line keeps no half stream.
    QVERIFY(QtvStreams::fromStatusReply(kMvdsvReply.first(kMvdsvReply.size() - 10))->isEmpty());
}

void TestQtvStreams::streamLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("viewers");
    // Both long texts must stay longer than their limits. QByteArray::first() below also requires
    // kMaxNameLength to be no more than 200.
    const QByteArray longName(200, 'n');
    const QByteArray longAddress = "3@" + QByteArray(200, 'a') + ":28000";
    QTest::newRow("mvdsv") << QByteArray("qtv 2 \"LocalQTV\" \"3@127.0.0.1:28000\" 0") << true
                           << QByteArray("LocalQTV") << QByteArray("3@127.0.0.1:28000") << 0;
    // The line is still read as a stream; its empty address is what says there is nothing to
    // watch.
    QTest::newRow("no userinfo: nothing to watch")
        << QByteArray("qtv 1 \"\" \"\" 0") << true << QByteArray() << QByteArray() << 0;
    QTest::newRow("viewers") << QByteArray("qtv 1 \"a\" \"1@h:1\" 17") << true << QByteArray("a")
                             << QByteArray("1@h:1") << 17;
    // The count may be left out and then reads as 0, while the quoted fields and the number in
    // front are required.
    QTest::newRow("viewers missing") << QByteArray("qtv 1 \"a\" \"1@h:1\"") << true
                                     << QByteArray("a") << QByteArray("1@h:1") << 0;
    // 99999999999 does not fit a 32-bit int (at most 2147483647), so it must be capped at
    // kMaxNumber, neither wrapping nor failing the line.
    QTest::newRow("viewers bounded") << QByteArray("qtv 1 \"a\" \"1@h:1\" 99999999999") << true
                                     << QByteArray("a") << QByteArray("1@h:1") << kMaxNumber;
    QTest::newRow("negative viewers") << QByteArray("qtv 1 \"a\" \"1@h:1\" -5") << true
                                      << QByteArray("a") << QByteArray("1@h:1") << 0;
    QTest::newRow("long name cut") << "qtv 1 \"" + longName + "\" \"1@h:1\" 0" << true
                                   << longName.first(kMaxNameLength) << QByteArray("1@h:1") << 0;
    // A name can be shortened and still be shown, but a shortened address would lead elsewhere, so
    // it is emptied as a whole.
    QTest::newRow("long address is none")
        << "qtv 1 \"a\" \"" + longAddress + "\" 0" << true << QByteArray("a") << QByteArray() << 0;
    // The part before the blank is not kept either: an address with a blank in it is dropped
    // entirely, and the stream stays under its name.
    QTest::newRow("blank in address is none") << QByteArray("qtv 1 \"a\" \"1@h:1 ;quit\" 0") << true
                                              << QByteArray("a") << QByteArray() << 0;
    QTest::newRow("control byte in address is none")
        << QByteArray("qtv 1 \"a\" \"1@h:1\x01\" 0") << true << QByteArray("a") << QByteArray()
        << 0;
    // Without quotes there is no telling where a name ends, so the line gives no stream.
    QTest::newRow("not quoted") << QByteArray("qtv 1 a 1@h:1 0") << false << QByteArray()
                                << QByteArray() << 0;
    QTest::newRow("number missing")
        << QByteArray("qtv \"a\" \"1@h:1\" 0") << false << QByteArray() << QByteArray() << 0;
    QTest::newRow("a client line")
        << QByteArray("3 12 4 25 \"bob\" \"\" 4 11") << false << QByteArray() << QByteArray() << 0;
}

void TestQtvStreams::streamLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, read);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, address);
    QFETCH(int, viewers);
    const std::optional<QtvStream> s = QtvStreams::parseLine(line);
    QCOMPARE(bool(s), read);
    // Rows that expect no stream carry empty fillers in the other columns; leaving here also
    // avoids reading an empty optional.
    if (!s)
        return;
    QCOMPARE(s->name, name);
    QCOMPARE(s->address, address);
    QCOMPARE(s->viewers, viewers);
}

void TestQtvStreams::streamsPerServerBounded()
{
    QByteArray lines;
    // A thousand lines must exceed kMaxStreams. They are numbered from 1 with one viewer each, so
    // if the first kMaxStreams are kept, the last number and the sum of viewers both equal that
    // limit.
    for (int i = 1; i <= 1000; ++i)
        lines += "qtv " + QByteArray::number(i) + " \"a\" \"1@h:1\" 1\n";
    const QList<QtvStream> streams = QtvStreams::fromStatusLines(lines);
    QCOMPARE(streams.size(), kMaxStreams);
    QCOMPARE(streams.back().number, kMaxStreams);
    QCOMPARE(QtvStreams::viewersOf(streams), kMaxStreams);
}

void TestQtvStreams::captionsShowNamesAsTheyAre()
{
    // The name holds place markers of its own. If it were put in with arg() before the count, the
    // next arg() would write 7 over the "%1" in the name. The tag must also come through
    // unescaped.
    QCOMPARE(QtvStreams::caption({1, "%1 %2 <b>", "1@h:1", 7}), u"%1 %2 <b> \u2014 7 watching"_s);
    // A stream the proxy did not name is called by where it is watched.
    QCOMPARE(QtvStreams::caption({1, "", "1@h:1", 0}), u"1@h:1 \u2014 0 watching"_s);
    // With neither name nor address the caption falls back to a fixed word.
    QCOMPARE(QtvStreams::caption({1, "", "", 0}), u"QTV \u2014 0 watching"_s);
}

void TestQtvStreams::viewers_data()
{
    using QtvStreams::Viewers;
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QList<Viewers>>("viewers");
    // 500 names must be more than kMaxViewerNames; the first ones are expected to survive, in
    // order, as built in kept.
    QByteArray many = kFF + "nqtvusers 1";
    for (int i = 0; i < 500; ++i)
        many += " \"v" + QByteArray::number(i) + '"';
    QList<QByteArray> kept;
    for (int i = 0; i < kMaxViewerNames; ++i)
        kept << "v" + QByteArray::number(i);
    // A proxy without viewers still gets an entry, with its number and no names. The NUL after the
    // newline is not taken for another line.
    QTest::newRow("mvdsv, nobody watching")
        << kFF + "nqtvusers 2\n" + '\0' << true << QList<Viewers>{{2, {}}};
    QTest::newRow("names") << kFF + "nqtvusers 1 \"anna\" \"\" \"b c\"\n" + '\0' << true
                           << QList<Viewers>{{1, {"anna", "", "b c"}}};
    // The "n" belongs to the packet and stands before the first line alone; the second starts
    // straight with qtvusers.
    QTest::newRow("two proxies") << kFF + "nqtvusers 1 \"a\"\nqtvusers 4 \"b\"\n"
                                 << true << QList<Viewers>{{1, {"a"}}, {4, {"b"}}};
    QTest::newRow("names bounded") << many + '\n' << true << QList<Viewers>{{1, kept}};
    // A last line without its newline may have been cut short, so it is left out, yet the datagram
    // still counts as a viewers reply.
    QTest::newRow("line without end") << kFF + "nqtvusers 1 \"a\"" << true << QList<Viewers>{};
    // A bad line costs that line and not the reply: the result is an empty list, not an empty
    // optional.
    QTest::newRow("no number") << kFF + "nqtvusers x\n" << true << QList<Viewers>{};
    // A status reply also begins with 0xff bytes and "n", so what follows the "n" has to be looked
    // at to turn it away.
    QTest::newRow("a status reply") << kMvdsvReply << false << QList<Viewers>{};
    QTest::newRow("no prefix") << QByteArray("nqtvusers 1\n") << false << QList<Viewers>{};
}

void TestQtvStreams::viewers()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, read);
    QFETCH(QList<QtvStreams::Viewers>, viewers);
    const std::optional<QList<QtvStreams::Viewers>> got = QtvStreams::parseViewersReply(datagram);
    QCOMPARE(bool(got), read);
    if (got)
        QCOMPARE(*got, viewers);
}

void TestQtvStreams::proxies_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<bool>("proxy");
    QTest::newRow("mvdsv") << QByteArray("\\*version\\MVDSV 0.35\\hostname\\x") << false;
    QTest::newRow("C QTV") << QByteArray("\\*version\\QTV 1.12\\hostname\\x") << true;
    QTest::newRow("QTVGO") << QByteArray("\\*version\\QTVGO 1.0") << true;
    // The key is enough by itself, whatever the version says.
    QTest::newRow("*qtv key") << QByteArray("\\*qtv\\1\\*version\\something") << true;
    // Owners choose the hostname freely, so it is no evidence of a proxy.
    QTest::newRow("qtv in the name only") << QByteArray("\\hostname\\QTV 1") << false;
}

void TestQtvStreams::proxies()
{
    QFETCH(QByteArray, info);
    QFETCH(bool, proxy);
    // The shortest reply that parses: prefix, "n", the rules and a newline, with no client lines.
    const std::optional<ServerDetails> d =
        DetailsParsers::parseQuakeWorldStatus(QByteArray(kFF + 'n' + info + '\n'));
    QVERIFY(d);
    QCOMPARE(QtvStreams::isProxy(*d), proxy);
}

QTEST_GUILESS_MAIN(TestQtvStreams)
#include "test_qtvstreams.moc"
