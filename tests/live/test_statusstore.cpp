// The store of full statuses: replies kept and read back, cut when huge,
// NetQuake replies gathered.
#include "live/statusstore.h"

#include <QTest>

namespace {

const Endpoint kServer{0x7f000001u, 27500};

// The userid follows from the slot: two players made for slot 0 both get userid 1 and differ only
// in name.
DetailsParsers::NetQuakePlayer player(int slot, const QByteArray &name)
{
    DetailsParsers::NetQuakePlayer p;
    p.slot = slot;
    p.client.userid = slot + 1;
    p.client.name = name;
    return p;
}

} // namespace

// Each slot builds its own stores and shares only constants, so the tests can run alone or in any
// order.
class TestStatusStore : public QObject
{
    Q_OBJECT
private slots:
    void keepsAndReadsReplies();
    void hugeReplyCutAfterALine();
    void gathersNetQuake();
    void streamsOfAServer();
    void repliesStayPackedAndCopiesApart();
    void thousandsArePacked();
};

void TestStatusStore::keepsAndReadsReplies()
{
    StatusStore store;
    QVERIFY(!store.details(kServer));
    // The escape \xff ends before the n, which is no hex digit; a letter from a to f in its place
    // would be read as part of the escape.
    store.keepReply(kServer, StatusStore::Kind::QuakeWorld,
                    "\xff\xff\xff\xffn\\map\\dm2\n1 5 1 20 \"a\"\n");
    QCOMPARE(store.details(kServer)->rule("map"), QByteArray("dm2"));
    QCOMPARE(store.details(kServer)->clients.size(), 1);
    // The same server answering as DarkPlaces replaces what it said.
    store.keepReply(kServer, StatusStore::Kind::DarkPlaces,
                    "\xff\xff\xff\xffstatusResponse\n\\mapname\\e1m1\n");
    QCOMPARE(store.details(kServer)->rule("mapname"), QByteArray("e1m1"));
    QVERIFY(store.details(kServer)->clients.isEmpty());
    // A reply that does not read keeps nothing readable.
    store.keepReply(kServer, StatusStore::Kind::QuakeWorld, "junk");
    QVERIFY(!store.details(kServer));
    StatusStore other;
    const Endpoint second{0x7f000001u, 27501};
    other.keepReply(second, StatusStore::Kind::QuakeWorld, "\xff\xff\xff\xffn\\map\\x\n");
    store.merge(other);
    // The unreadable reply still holds its entry: that one and the merged server make two, though
    // details() gives nothing for the first.
    QCOMPARE(store.size(), 2);
    store.remove(second);
    QVERIFY(!store.contains(second));
}

void TestStatusStore::streamsOfAServer()
{
    StatusStore store;
    QVERIFY(store.streams(kServer).isEmpty());
    store.keepReply(kServer, StatusStore::Kind::QuakeWorld,
                    "\xff\xff\xff\xffn\\map\\dm2\n1 5 1 20 \"a\"\n"
                    "qtv 2 \"LocalQTV\" \"3@127.0.0.1:28000\" 4\n");
    // The fields stand in the order of the qtv line: 2, the name, the address, 4.
    const QList<QtvStream> expected{{2, "LocalQTV", "3@127.0.0.1:28000", 4}};
    QCOMPARE(store.streams(kServer), expected);
    QCOMPARE(store.streamsOfListed("127.0.0.1"), expected);
    QCOMPARE(store.details(kServer)->streams, expected);
    // A later status without streams says the match is no longer streamed.
    store.keepReply(kServer, StatusStore::Kind::QuakeWorld, "\xff\xff\xff\xffn\\map\\dm2\n");
    QVERIFY(store.streams(kServer).isEmpty());
    // A NetQuake player kept for a server last heard as QuakeWorld must not bring the earlier
    // stream back.
    store.keepNetQuakePlayer(kServer, player(0, "a"));
    QVERIFY(store.streams(kServer).isEmpty());
}

void TestStatusStore::hugeReplyCutAfterALine()
{
    QByteArray reply = "\xff\xff\xff\xffn\\map\\dm2\n";
    // The number is both userid and name, so a shortened name shows up below. The lines come to
    // about 248,000 bytes.
    for (int i = 0; i < 10000; ++i)
        reply += QByteArray::number(i) + " 1 2 30 \"player" + QByteArray::number(i) + "\"\n";
    StatusStore store;
    store.keepReply(kServer, StatusStore::Kind::QuakeWorld, reply);
    const std::optional<ServerDetails> d = store.details(kServer);
    QVERIFY(d);
    // The exact count also demands that the cut leaves at least kMaxClients whole lines.
    QCOMPARE(d->clients.size(), DetailsLimits::kMaxClients);
    // Every kept client is whole: its name was not cut by the cut.
    for (const ClientInfo &c : d->clients)
        QCOMPARE(c.name, "player" + QByteArray::number(c.userid));
}

void TestStatusStore::gathersNetQuake()
{
    StatusStore store;
    store.keepNetQuakePlayer(kServer, player(0, "one"));
    store.keepNetQuakePlayer(kServer, player(1, "two"));
    store.keepNetQuakePlayer(kServer, player(0, "renamed")); // the slot again
    // For rules the first value stays and a repeated name returns false, the reverse of players,
    // where the later one takes the slot.
    QVERIFY(store.keepNetQuakeRule(kServer, "sv_gravity", "800"));
    QVERIFY(!store.keepNetQuakeRule(kServer, "sv_gravity", "100"));
    const std::optional<ServerDetails> d = store.details(kServer);
    QVERIFY(d);
    QCOMPARE(d->clients.size(), 2);
    QCOMPARE(d->clients.at(0).name, QByteArray("renamed"));
    QCOMPARE(d->rule("sv_gravity"), QByteArray("800"));
}

// Servers answering again and again (Ping All after Ping All) do not
// make the store grow; a copy keeps what it held when the other changes.
void TestStatusStore::repliesStayPackedAndCopiesApart()
{
    // The round goes into the map name and the server into the hostname, so a value read back
    // tells which reply it came from.
    const auto reply = [](int server, int round) -> QByteArray {
        return "\xff\xff\xff\xffn\\map\\m" + QByteArray::number(round) + "\\hostname\\s" +
               QByteArray::number(server) + "\n1 5 1 20 \"player\"\n";
    };
    StatusStore store;
    for (int s = 0; s < 500; ++s)
        store.keepReply({0x7f000001u, quint16(30000 + s)}, StatusStore::Kind::QuakeWorld,
                        reply(s, 0));
    // Taken after round 0 and before the others, so it must go on reading m0 while the original
    // reaches m50.
    const StatusStore copy = store;
    const qsizetype once = store.replyBytesHeld();
    for (int round = 1; round <= 50; ++round)
        for (int s = 0; s < 500; ++s)
            store.keepReply({0x7f000001u, quint16(30000 + s)}, StatusStore::Kind::QuakeWorld,
                            reply(s, round));
    // A first reply is 43 to 45 bytes, so 500 of them take about 23,000 and the bound is near
    // 111,000. Keeping all 51 rounds would take over 1.1 million.
    QVERIFY2(store.replyBytesHeld() <= 2 * once + 64 * 1024,
             qPrintable(QString::number(store.replyBytesHeld())));
    const Endpoint last{0x7f000001u, 30499};
    QCOMPARE(store.details(last)->rule("map"), QByteArray("m50"));
    QCOMPARE(store.details(last)->rule("hostname"), QByteArray("s499"));
    QCOMPARE(copy.details(last)->rule("map"), QByteArray("m0"));
    QCOMPARE(copy.details(last)->clients.size(), 1);
    StatusStore merged;
    merged.merge(store);
    // Cleared before merged is read, so merged has to hold the replies by itself.
    store.clear();
    QCOMPARE(merged.details(last)->rule("map"), QByteArray("m50"));
}

// A few hundred replies are kept as they came; past a thousand servers
// every reply is packed, those kept before too, and each reads as it came.
void TestStatusStore::thousandsArePacked()
{
    const auto reply = [](int server) -> QByteArray {
        QByteArray out = "\xff\xff\xff\xffn\\maxclients\\16\\map\\e1m1\\hostname\\Quake Server " +
                         QByteArray::number(server) + "\\*gamedir\\qw\n";
        for (int i = 1; i <= 4; ++i)
            out += QByteArray::number(i) + " 0 3 12 \"player" + QByteArray::number(i) +
                   "\" \"\" 4 4 \"\"\n";
        return out;
    };
    StatusStore store;
    qsizetype raw = 0;
    for (int s = 0; s < 400; ++s) {
        store.keepReply({0x7f000001u, quint16(30000 + s)}, StatusStore::Kind::QuakeWorld, reply(s));
        raw += reply(s).size();
    }
    // Below the packing threshold a reply costs its own length and one byte more, hence the 400
    // for 400 servers.
    QCOMPARE(store.replyBytesHeld(), raw + 400);
    for (int s = 400; s < 3000; ++s) {
        store.keepReply({0x7f000001u, quint16(30000 + s)}, StatusStore::Kind::QuakeWorld, reply(s));
        raw += reply(s).size();
    }
    // The replies come to about 551,000 bytes unpacked, so the store must hold less than about
    // 275,000.
    QVERIFY2(store.replyBytesHeld() < raw / 2,
             qPrintable(QStringLiteral("%1 of %2 bytes").arg(store.replyBytesHeld()).arg(raw)));
    // Servers 0 and 399 were kept before the first measurement, 1024 and 2999 after it, so both
    // groups are read back from the packed store.
    for (int s : {0, 399, 1024, 2999}) {
        const auto details = store.details({0x7f000001u, quint16(30000 + s)});
        QVERIFY(details);
        QCOMPARE(details->rule("hostname"), "Quake Server " + QByteArray::number(s));
        QCOMPARE(details->clients.size(), 4);
    }
}

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestStatusStore)
#include "test_statusstore.moc"
