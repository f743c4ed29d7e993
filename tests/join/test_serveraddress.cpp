// The one reading of a server address, which the console, qw:// links and
// the live list share.
#include "join/qwlink.h"
#include "join/serveraddress.h"
#include "live/endpoint.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Runs one table of address texts through ServerAddress::isValid and gives the same texts to the
// link parser and to the live list's listedEndpoint, so a rule changed in one reader but not in
// the others fails here. A second test checks what the parser makes of accepted texts: the host,
// the port and the IPv4 number.
class TestServerAddress : public QObject
{
    Q_OBJECT
private slots:
    void serverAddress_data();
    void serverAddress();
    void parts();
};

void TestServerAddress::serverAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ip") << u"127.0.0.5"_s << true;
    QTest::newRow("ip and port") << u"127.0.0.5:26001"_s << true;
    QTest::newRow("host name") << u"quake.example-1.local"_s << true;
    QTest::newRow("host and port") << u"localhost:26000"_s << true;
    QTest::newRow("placeholder") << u"IP Address"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("second command") << u"127.0.0.5;quit"_s << false;
    QTest::newRow("blank") << u"127.0.0.5 x"_s << false;
    QTest::newRow("quote") << u"\"127.0.0.5\""_s << false;
    QTest::newRow("line break") << u"127.0.0.5\rquit"_s << false;
    QTest::newRow("control character") << u"127.0.0.5\x01"_s << false;
    QTest::newRow("empty port") << u"127.0.0.5:"_s << false;
    QTest::newRow("port 0") << u"127.0.0.5:0"_s << false;
    QTest::newRow("port too big") << u"127.0.0.5:65536"_s << false;
    QTest::newRow("port with letters") << u"127.0.0.5:26a"_s << false;
    QTest::newRow("two colons") << u"127.0.0.5:1:2"_s << false;
    // A leading dash is refused for the whole address as well as for a label, so no address can
    // look like an option.
    QTest::newRow("leading dash") << u"-quit"_s << false;
    QTest::newRow("label ending in a dash") << u"quake-.example:1"_s << false;
    QTest::newRow("empty label") << u"a..b:27500"_s << false;
    QTest::newRow("trailing dot") << u"localhost.:27500"_s << false;
    QTest::newRow("underscore") << u"a_b:27500"_s << false;
    // A DNS label may have 63 characters; this row and the next sit on either side of that limit.
    QTest::newRow("label of 63") << QString(63, u'a') + u":1"_s << true;
    QTest::newRow("label of 64") << QString(64, u'a') + u":1"_s << false;
    QTest::newRow("octet 255") << u"255.255.255.255:65535"_s << true;
    // A host that looks like dotted numbers must be a valid IPv4 address; it does not pass as a
    // host name instead.
    QTest::newRow("octet 256") << u"127.0.0.256:27500"_s << false;
    QTest::newRow("digits only, not four numbers") << u"1.2.3:27500"_s << false;
    QTest::newRow("octal-looking octet") << u"127.0.0.01:27500"_s << false;
    QTest::newRow("port with a leading zero") << u"127.0.0.1:027500"_s << false;
    QTest::newRow("port with a sign") << u"127.0.0.1:+27500"_s << false;
    QTest::newRow("IPv6") << u"[::1]:27500"_s << false;
    QTest::newRow("not ASCII") << u"h\u00e9:27500"_s << false;
}

void TestServerAddress::serverAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QCOMPARE(ServerAddress::isValid(address), accepted);
    // Every reader of an address takes the same ones: a qw:// link with
    // the address, and a listed server with a dotted IPv4 one.
    if (address.contains(u':'))
        QCOMPARE(QwLink::parse(u"qw://"_s + address).ok, accepted);
    // Host names such as localhost:26000 are valid addresses but not endpoints, so only texts
    // starting with a digit are compared. The empty row has no front() to look at.
    if (!address.isEmpty() && address.front().isDigit())
        QCOMPARE(listedEndpoint(address.toLatin1()).has_value(), accepted);
}

void TestServerAddress::parts()
{
    const std::optional<ServerAddress::Parts> withPort =
        ServerAddress::parse(u"quake.example:26001"_s);
    QVERIFY(withPort);
    QCOMPARE(withPort->host, u"quake.example"_s);
    QCOMPARE(withPort->port, quint16(26001));
    // Port 0 means that none was given. It is unambiguous because a written ":0" is refused.
    QCOMPARE(ServerAddress::parse(u"127.0.0.5"_s)->port, quint16(0));
    // The first octet is the highest byte: 127 is 0x7f and 5 is 0x05, giving 0x7f000005.
    QCOMPARE(ServerAddress::readIpv4(QByteArrayView("127.0.0.5")),
             std::optional<quint32>(0x7f000005));
}

QTEST_GUILESS_MAIN(TestServerAddress)
#include "test_serveraddress.moc"
