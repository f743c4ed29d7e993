// qw:// links: what is followed, and everything else refused.
#include "join/qwlink.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(JoinKind)

class TestQwLink : public QObject
{
    Q_OBJECT
private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void printable();
};

// Each row gives a link and the three parts it must come apart into; an empty stream means that
// the link names none.
void TestQwLink::accepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::addColumn<JoinKind>("kind");
    QTest::addColumn<QString>("stream");
    QTest::newRow("no path") << u"qw://127.0.0.1:27500"_s << u"127.0.0.1:27500"_s << JoinKind::Play
                             << QString();
    QTest::newRow("join") << u"qw://127.0.0.1:27500/join"_s << u"127.0.0.1:27500"_s
                          << JoinKind::Play << QString();
    // Port 1 is the lowest that is accepted and 65535, in the next row, the highest; the refused
    // rows have 0 and 65536 just outside.
    QTest::newRow("connect") << u"qw://localhost:1/connect"_s << u"localhost:1"_s << JoinKind::Play
                             << QString();
    QTest::newRow("observe") << u"qw://127.0.0.2:65535/observe"_s << u"127.0.0.2:65535"_s
                             << JoinKind::Observe << QString();
    QTest::newRow("spectate") << u"qw://game-1.example.org:28000/spectate"_s
                              << u"game-1.example.org:28000"_s << JoinKind::Observe << QString();
    QTest::newRow("qtv") << u"qw://127.0.0.1:28000/qtv"_s << u"127.0.0.1:28000"_s << JoinKind::Qtv
                         << QString();
    QTest::newRow("qtvplay") << u"qw://127.0.0.1:28000/qtvplay"_s << u"127.0.0.1:28000"_s
                             << JoinKind::Qtv << QString();
    // The part before the @ is the stream and stays out of the address. It is accepted only with
    // the two QTV paths; the refused rows have it with others.
    QTest::newRow("a stream to watch")
        << u"qw://3@127.0.0.1:28000/qtvplay"_s << u"127.0.0.1:28000"_s << JoinKind::Qtv << u"3"_s;
    QTest::newRow("a stream, /qtv") << u"qw://12@qtv.example.org:28000/qtv"_s
                                    << u"qtv.example.org:28000"_s << JoinKind::Qtv << u"12"_s;
    // Letter case is ignored in the scheme only; /JOIN is refused.
    QTest::newRow("scheme in capitals")
        << u"QW://127.0.0.1:27500"_s << u"127.0.0.1:27500"_s << JoinKind::Play << QString();
    QTest::newRow("zero octet") << u"qw://127.0.0.0:27500"_s << u"127.0.0.0:27500"_s
                                << JoinKind::Play << QString();
}

void TestQwLink::accepted()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(JoinKind, kind);
    QFETCH(QString, stream);
    const QwLink::Parsed parsed = QwLink::parse(text);
    // Checked first, with the parser's own reason as the message, since the parts mean little if
    // the link was refused.
    QVERIFY2(parsed.ok, qPrintable(parsed.problem));
    QCOMPARE(parsed.link.address(), address);
    QCOMPARE(parsed.link.kind, kind);
    QCOMPARE(parsed.link.stream, stream);
    // The join works from the request, so the stream and address must survive that step as well as
    // the parsing.
    QCOMPARE(parsed.link.request().stream, stream);
    QCOMPARE(parsed.link.request().address, address);
    QVERIFY(parsed.problem.isEmpty());
}

void TestQwLink::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("other scheme") << u"http://127.0.0.1:27500"_s;
    QTest::newRow("no port") << u"qw://127.0.0.1"_s;
    QTest::newRow("empty port") << u"qw://127.0.0.1:"_s;
    QTest::newRow("port 0") << u"qw://127.0.0.1:0"_s;
    QTest::newRow("port 65536") << u"qw://127.0.0.1:65536"_s;
    // Many number parsers take a sign or leading zeros; a port must be written in its one plain
    // form.
    QTest::newRow("port with sign") << u"qw://127.0.0.1:+27500"_s;
    QTest::newRow("port with leading zero") << u"qw://127.0.0.1:027500"_s;
    QTest::newRow("port too long") << u"qw://127.0.0.1:0000027500"_s;
    QTest::newRow("octet 256") << u"qw://127.0.0.256:27500"_s;
    QTest::newRow("three octets") << u"qw://127.0.1:27500"_s;
    QTest::newRow("octal-looking octet") << u"qw://127.0.0.01:27500"_s;
    QTest::newRow("no host") << u"qw://:27500"_s;
    // What stands before the @ has to be a stream, which a user name is not, whatever the path.
    QTest::newRow("user part") << u"qw://me@127.0.0.1:27500"_s;
    QTest::newRow("a stream to join") << u"qw://3@127.0.0.1:28000"_s;
    QTest::newRow("a stream to observe") << u"qw://3@127.0.0.1:28000/observe"_s;
    // In a Quake console a semicolon separates commands, so text after it would run by itself once
    // the link became a console line.
    QTest::newRow("command in the stream") << u"qw://3;quit@127.0.0.1:28000/qtvplay"_s;
    QTest::newRow("chained proxies") << u"qw://1@2@127.0.0.1:28000/qtvplay"_s;
    QTest::newRow("empty stream") << u"qw://@127.0.0.1:28000/qtvplay"_s;
    QTest::newRow("IPv6") << u"qw://[::1]:27500"_s;
    QTest::newRow("label starts with -") << u"qw://-x.example:27500"_s;
    QTest::newRow("empty label") << u"qw://a..b:27500"_s;
    QTest::newRow("trailing dot") << u"qw://localhost.:27500"_s;
    // A DNS label holds at most 63 characters; this one has 64.
    QTest::newRow("label too long") << u"qw://"_s + QString(64, u'a') + u":27500"_s;
    QTest::newRow("underscore") << u"qw://a_b:27500"_s;
    QTest::newRow("non-ASCII host") << u"qw://h\u00e9:27500"_s;
    QTest::newRow("semicolon") << u"qw://127.0.0.1:27500;quit"_s;
    QTest::newRow("semicolon in path") << u"qw://127.0.0.1:27500/join;quit"_s;
    QTest::newRow("blank") << u"qw://127.0.0.1:27500 /join"_s;
    QTest::newRow("newline") << u"qw://127.0.0.1:27500\nquit"_s;
    QTest::newRow("trailing slash") << u"qw://127.0.0.1:27500/"_s;
    QTest::newRow("unknown path") << u"qw://127.0.0.1:27500/play"_s;
    QTest::newRow("path in capitals") << u"qw://127.0.0.1:27500/JOIN"_s;
    QTest::newRow("qtv with password") << u"qw://127.0.0.1:27500/qtv/secret"_s;
    QTest::newRow("two paths") << u"qw://127.0.0.1:27500/join/observe"_s;
    QTest::newRow("query") << u"qw://127.0.0.1:27500/join?x=1"_s;
    QTest::newRow("fragment") << u"qw://127.0.0.1:27500#x"_s;
    // %6A is an escaped j, so decoding would turn the path into /join. Escapes are refused and not
    // decoded.
    QTest::newRow("percent escape") << u"qw://127.0.0.1:27500/%6Aoin"_s;
    QTest::newRow("too long") << u"qw://"_s + QString(300, u'a') + u":1"_s;
}

void TestQwLink::refused()
{
    QFETCH(QString, text);
    const QwLink::Parsed parsed = QwLink::parse(text);
    QVERIFY(!parsed.ok);
    // A refusal must come with a reason, just as an accepted link must come without one.
    QVERIFY(!parsed.problem.isEmpty());
}

void TestQwLink::printable()
{
    // The newline, the accented letter and the escape character each become one question mark, so
    // three of them follow the a.
    QCOMPARE(QwLink::printable(u"qw://a\n\u00e9\x1b"_s), u"qw://a???"_s);
    // Long text is cut to 80 characters and the three dots come on top, 83 in all.
    QCOMPARE(QwLink::printable(QString(100, u'x')), QString(80, u'x') + u"..."_s);
}

QTEST_GUILESS_MAIN(TestQwLink)
#include "test_qwlink.moc"
