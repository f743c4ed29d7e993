/*
 * Checks in memory how pingstatus datagrams are read and written and how a proxy is told by its
 * version, without any sockets. Replies are put together byte by byte, so the parser is held
 * against the wire format and not just against the module's own writer; a round trip then joins
 * the two. In the expected values an absent optional means that the datagram is no such reply,
 * while an empty list is a valid reply without a usable entry.
 */
#include "routes/pingstatus.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// addColumn() takes only types known to the meta-type system.
Q_DECLARE_METATYPE(std::optional<QList<ProxyPing>>)

namespace {
const QByteArray kHead("\xff\xff\xff\xffn", 5);

// One entry as a proxy writes it: address in network order, port and
// ping little-endian.
QByteArray entry(quint8 a, quint8 b, quint8 c, quint8 d, quint16 port, quint16 ms)
{
    // Each cast keeps the low byte, the shift fetches the high one: 300 ms is 0x012C and goes out
    // as 2C 01.
    const char bytes[8] = {char(a),    char(b),         char(c),  char(d),
                           char(port), char(port >> 8), char(ms), char(ms >> 8)};
    return QByteArray(bytes, 8);
}

ProxyPing ping(quint32 ip, quint16 port, int ms)
{
    return {Endpoint{ip, port}, ms};
}
} // namespace

class TestPingStatus : public QObject
{
    Q_OBJECT
private slots:
    void query();
    void replies_data();
    void replies();
    void atMostMaxEntries();
    void writtenRepliesReadBack();
    void proxies_data();
    void proxies();
};

void TestPingStatus::query()
{
    QCOMPARE(PingStatus::query(), QByteArray("\xff\xff\xff\xffpingstatus"));
}

void TestPingStatus::replies_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<std::optional<QList<ProxyPing>>>("pings");
    using Pings = std::optional<QList<ProxyPing>>;

    // 127.0.0.3:27500 = port 0x6B6C, 5 ms; 10.1.2.3:28501 = 0x6F55, 300 ms.
    const QByteArray two = kHead + entry(127, 0, 0, 3, 27500, 5) + entry(10, 1, 2, 3, 28501, 300);
    const QList<ProxyPing> both{ping(0x7f000003, 27500, 5), ping(0x0a010203, 28501, 300)};
    QTest::newRow("two servers") << two << Pings(both);
    QTest::newRow("no servers") << kHead << Pings(QList<ProxyPing>{});
    // 0xFFFF marks a server the proxy cannot reach; 0 ms is a real ping and stays.
    QTest::newRow("unreachable left out")
        << kHead + entry(127, 0, 0, 3, 27500, 0xFFFF) + entry(127, 0, 0, 4, 27500, 0)
        << Pings(QList<ProxyPing>{ping(0x7f000004, 27500, 0)});
    // Three bytes are too few for an eight-byte entry, but the whole entries before them still
    // count.
    QTest::newRow("cut-off entry left out") << two + QByteArray("\x7f\x00\x00", 3) << Pings(both);
    QTest::newRow("no server address left out")
        << kHead + entry(0, 0, 0, 0, 27500, 5) + entry(127, 0, 0, 3, 0, 5) +
               entry(239, 0, 0, 1, 27500, 5)
        << Pings(QList<ProxyPing>{});
    QTest::newRow("no prefix") << two.sliced(4) << Pings();
    QTest::newRow("another reply") << QByteArray("\xff\xff\xff\xffl", 5) << Pings();
    QTest::newRow("prefix alone") << QByteArray("\xff\xff\xff\xff", 4) << Pings();
    QTest::newRow("empty") << QByteArray() << Pings();
}

void TestPingStatus::replies()
{
    QFETCH(QByteArray, datagram);
    QTEST(PingStatus::parseReply(datagram), "pings");
}

void TestPingStatus::atMostMaxEntries()
{
    QByteArray datagram = kHead;
    for (int i = 0; i < PingStatus::kMaxEntries + 10; ++i)
        datagram += entry(127, 0, quint8(i >> 8), quint8(i), 27500, 1);
    QCOMPARE(PingStatus::parseReply(datagram)->size(), PingStatus::kMaxEntries);
}

void TestPingStatus::writtenRepliesReadBack()
{
    // 0xFFFE is the slowest ping that can be written, one below the unreachable mark. Cut to 16
    // bits, the 70000 below would come back as 4464 ms.
    const QList<ProxyPing> pings{ping(0x7f000003, 27500, 5), ping(0xc0a80001, 65535, 0xFFFE)};
    QCOMPARE(PingStatus::parseReply(PingStatus::reply(pings)), pings);
    // Too slow to count reads as unreachable.
    QCOMPARE(PingStatus::parseReply(PingStatus::reply({ping(0x7f000003, 27500, 70000)})),
             QList<ProxyPing>{});
}

void TestPingStatus::proxies_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("proxy");
    // The version has to begin with the name, in either case; the name further in does not count.
    QTest::newRow("qwfwd") << QByteArray("qwfwd 1.2.1") << true;
    QTest::newRow("upper case") << QByteArray("QWFWD 1.3") << true;
    QTest::newRow("mvdsv") << QByteArray("MVDSV 0.35") << false;
    QTest::newRow("inside") << QByteArray("mvdsv qwfwd") << false;
    QTest::newRow("none") << QByteArray() << false;
}

void TestPingStatus::proxies()
{
    QFETCH(QByteArray, version);
    ServerDetails d;
    d.rules = {{"hostname", "proxy"}};
    // The "none" row leaves the rule out altogether instead of adding an empty one.
    if (!version.isEmpty())
        d.rules.append({"*version", version});
    QTEST(PingStatus::isQwfwdProxy(d), "proxy");
}

QTEST_APPLESS_MAIN(TestPingStatus)
#include "test_pingstatus.moc"
