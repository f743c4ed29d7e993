// Where a match is watched on QTV: the targets ezQuake's qtvplay takes,
// read strictly, and the ones a hostile server or proxy might hand out.
#include "join/watchtarget.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks WatchTarget::parse with a table of texts, each either refused or split into a source
// before the "@" and a proxy address after it. An accepted target must also turn back into the
// very text it came from. The last test goes the other way and builds targets from a proxy with a
// demo name or a stream number, which must meet the same kind of rules.
class TestWatchTarget : public QObject
{
    Q_OBJECT
private slots:
    void targets_data();
    void targets();
    void demosAndStreamsOnAProxy();
};

void TestWatchTarget::targets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("proxy");
    // An accepted row also names both halves; a refused one leaves them empty, as targets()
    // returns before it compares them.
    const auto ok = [](const char *name, const QString &text, const QString &source,
                       const QString &proxy) {
        QTest::newRow(name) << text << true << source << proxy;
    };
    const auto refused = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << false << QString() << QString();
    };
    ok("stream", u"3@127.0.0.1:28000"_s, u"3"_s, u"127.0.0.1:28000"_s);
    // Without an "@" the whole text is the proxy and the source stays empty.
    ok("first stream", u"qtv.example.org:28000"_s, QString(), u"qtv.example.org:28000"_s);
    ok("demo", u"file:duel_a_vs_b[dm6]-01.mvd@qtv.example.org:28000"_s,
       u"file:duel_a_vs_b[dm6]-01.mvd"_s, u"qtv.example.org:28000"_s);
    refused("command after the port", u"3@127.0.0.1:28000;quit"_s);
    refused("command in the stream", u"3;quit@127.0.0.1:28000"_s);
    refused("blank in the host", u"3@host name:28000"_s);
    refused("quote", u"3@127.0.0.1:28000\" +exec x"_s);
    // An "@" with nothing before it is refused, although a text with no "@" at all is accepted
    // with an empty source.
    refused("empty stream", u"@127.0.0.1:28000"_s);
    refused("stream no number", u"x@127.0.0.1:28000"_s);
    // This stream number has ten digits.
    refused("stream too long", u"1234567890@127.0.0.1:28000"_s);
    refused("chained proxies", u"1@2@127.0.0.1:28000"_s);
    refused("no port", u"3@127.0.0.1"_s);
    refused("port 0", u"3@127.0.0.1:0"_s);
    refused("port too big", u"3@127.0.0.1:65536"_s);
    refused("port leading zero", u"3@127.0.0.1:028000"_s);
    refused("not an address", u"3@256.1.1.1:28000"_s);
    refused("demo up a folder", u"file:../config.cfg@127.0.0.1:28000"_s);
    refused("demo with a blank", u"file:match one.mvd@127.0.0.1:28000"_s);
    refused("demo with no name", u"file:@127.0.0.1:28000"_s);
    refused("control character", u"3@127.0.0.1:28000\n"_s);
    refused("empty", QString());
}

void TestWatchTarget::targets()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, source);
    QFETCH(QString, proxy);
    const std::optional<WatchTarget::Target> t = WatchTarget::parse(text);
    QCOMPARE(bool(t), ok);
    if (!t)
        return;
    QCOMPARE(t->source, source);
    QCOMPARE(t->proxy(), proxy);
    // The round trip shows that parsing neither drops nor rewrites anything.
    QCOMPARE(t->text(), text);
}

void TestWatchTarget::demosAndStreamsOnAProxy()
{
    QCOMPARE(WatchTarget::demoOn(u"127.0.0.1:28000"_s, u"final.mvd"_s)->text(),
             u"file:final.mvd@127.0.0.1:28000"_s);
    // A name starting with a dot is refused, and so, in the next check, is a proxy without a port.
    QVERIFY(!WatchTarget::demoOn(u"127.0.0.1:28000"_s, u".hidden"_s));
    QVERIFY(!WatchTarget::demoOn(u"127.0.0.1"_s, u"final.mvd"_s));
    QCOMPARE(WatchTarget::streamOn(u"127.0.0.1:28000"_s, 7)->text(), u"7@127.0.0.1:28000"_s);
    QVERIFY(!WatchTarget::streamOn(u"127.0.0.1:28000"_s, -1));
    // The longest allowed name and one a character longer pin the limit, whatever value the
    // constant has.
    QVERIFY(WatchTarget::isDemoName(QString(WatchTarget::kMaxDemoNameLength, u'd')));
    QVERIFY(!WatchTarget::isDemoName(QString(WatchTarget::kMaxDemoNameLength + 1, u'd')));
}

QTEST_GUILESS_MAIN(TestWatchTarget)
#include "test_watchtarget.moc"
