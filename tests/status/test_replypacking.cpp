// Status replies packed for keeping: each comes back byte for byte, the
// common ones shrink, and bytes that do not unpack whole give nothing.
#include "status/replypacking.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Typed qsizetype to match the maxSize column; QFETCH needs the type in the row and in the test to
// be the same.
constexpr qsizetype kMax = 8192;

QByteArray quakeWorldReply(int clients)
{
    // The hostname holds high bytes, so packing has to keep all 8 bits and not plain ASCII alone.
    QByteArray out = "\xff\xff\xff\xffn\\*version\\MVDSV 0.36\\*z_ext\\511\\*admin\\admin"
                     "\\ktxver\\1.42\\sv_antilag\\2\\maxfps\\77\\pm_ktjump\\1\\*progs\\so"
                     "\\*gamedir\\qw\\timelimit\\10\\deathmatch\\3\\teamplay\\2\\maxclients\\8"
                     "\\maxspectators\\4\\map\\dm3\\hostname\\\xc4\xf2\xe1\xf6 server"
                     "\\status\\Standby\\mode\\2on2\\fraglimit\\0\\watervis\\1\n";
    for (int i = 1; i <= clients; ++i)
        out += QByteArray::number(i) + " " + QByteArray::number(i * 3) + " 15 25 \"player" +
               QByteArray::number(i) + "\" \"ktpro\" 4 4 \"" + (i % 2 ? "red" : "blue") + "\"\n";
    // Appending the char adds a real NUL as the last byte, which has to survive packing as well.
    return out + '\0';
}

QByteArray noise(qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes in each run, so the size limits cannot pass one day and
    // fail the next.
    QRandomGenerator generator(35);
    for (char &c : out)
        c = char(generator.bounded(256));
    return out;
}

} // namespace

class TestReplyPacking : public QObject
{
    Q_OBJECT
private slots:
    void comesBackWhole_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // At most this share of the reply's size once packed.
        QTest::addColumn<double>("share");
        QTest::newRow("nothing") << QByteArray() << 1.0;
        // The explicit length keeps the NUL as data. A share of 2.0 allows 2 bytes, one more than
        // the reply itself.
        QTest::newRow("one byte") << QByteArray("\0", 1) << 2.0;
        QTest::newRow("a small server")
            << QByteArray(
                   QByteArray(
                       "\xff\xff\xff\xffn\\maxclients\\16\\map\\e1m1\\hostname\\Quake Server 27500"
                       "\\*gamedir\\qw\n1 0 3 12 \"player1\" \"\" 4 4 \"\"\n"
                       "2 0 3 12 \"player2\" \"\" 4 4 \"\"\n") +
                   '\0')
            << 0.5;
        QTest::newRow("a match of eight") << quakeWorldReply(8) << 0.5;
        QTest::newRow("thirty-two clients") << quakeWorldReply(32) << 0.5;
        // A single player line leaves less repetition to use, so the limit is looser than for the
        // larger replies.
        QTest::newRow("a DarkPlaces server")
            << QByteArray("\xff\xff\xff\xffstatusResponse\n\\gamename\\DarkPlaces-Quake"
                          "\\modname\\id1\\protocol\\3\\clients\\1\\sv_maxclients\\8\\mapname\\e1m1"
                          "\\hostname\\loopback\n12 40 \"Ranger\" 1\n")
            << 0.8;
        // Random bytes do not shrink, so this limits the overhead: 300 * 1.01 = 303, at most 3
        // bytes on top.
        QTest::newRow("noise is kept as it came") << noise(300) << 1.01;
        // The reply is exactly kMax long and must still unpack with that bound, so the bound is
        // inclusive.
        QTest::newRow("as long as a kept reply may be") << noise(kMax) << 1.01;
    }
    void comesBackWhole()
    {
        QFETCH(QByteArray, reply);
        QFETCH(double, share);
        const QByteArray packed = ReplyPacking::pack(reply);
        QCOMPARE(ReplyPacking::unpack(packed, kMax), reply);
        // The floor of 1.0 is for the empty reply, whose share is 0 bytes but which may still pack
        // into one.
        QVERIFY2(
            packed.size() <= qMax(1.0, share * double(reply.size())),
            qPrintable(
                QStringLiteral("%1 bytes packed into %2").arg(reply.size()).arg(packed.size())));
    }

    void brokenBytesGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("packed");
        QTest::addColumn<qsizetype>("maxSize");
        const QByteArray good = ReplyPacking::pack(quakeWorldReply(8));
        QTest::newRow("nothing") << QByteArray() << kMax;
        QTest::newRow("an unknown form") << QByteArray("\x07hello") << kMax;
        QTest::newRow("cut short") << good.first(good.size() / 2) << kMax;
        // Data that unpacks well but is followed by more bytes is refused as a whole, not trimmed.
        QTest::newRow("bytes after the end") << good + "more" << kMax;
        QByteArray flipped = good;
        // XOR with a nonzero value is sure to change the byte. Index 4 requires the packed form to
        // have at least 5 bytes.
        flipped[4] = char(flipped[4] ^ 0x5a);
        QTest::newRow("a byte changed") << flipped << kMax;
        // The reply is well over 100 bytes, so unpacking must give up and not return the first
        // 100.
        QTest::newRow("unpacks past the bound") << good << qsizetype(100);
        // One byte past the bound: 300 against 299. Data that did not shrink is held to the same
        // limit.
        QTest::newRow("kept as it came, past the bound")
            << ReplyPacking::pack(noise(300)) << qsizetype(299);
    }
    void brokenBytesGiveNothing()
    {
        QFETCH(QByteArray, packed);
        QFETCH(qsizetype, maxSize);
        // Failure and a packed empty reply both give an empty array, so a caller cannot tell them
        // apart by the result.
        QCOMPARE(ReplyPacking::unpack(packed, maxSize), QByteArray());
    }
};

// No application object is created, so these tests must not depend on an event loop.
QTEST_APPLESS_MAIN(TestReplyPacking)
#include "test_replypacking.moc"
