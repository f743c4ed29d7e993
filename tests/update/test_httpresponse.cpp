// Reading the head of an HTTP response as it arrives from a server that
// may send anything: what the fetch needs from a good head, and the heads
// it must refuse.
#include "update/httpresponse.h"

#include <QtTest>
#include <limits>

using HttpResponse::Outcome;

Q_DECLARE_METATYPE(HttpResponse::Outcome)

namespace {

const QByteArray kOk = "HTTP/1.1 200 OK\r\n";

// A head of exactly size bytes: a status line, one header padded out, the
// blank line.
QByteArray headOfSize(qsizetype size)
{
    const QByteArray start = kOk + "X-Padding: ";
    const QByteArray end = "\r\n\r\n";
    return start + QByteArray(size - start.size() - end.size(), 'x') + end;
}

} // namespace

class TestHttpResponse : public QObject
{
    Q_OBJECT
private slots:
    void readsTheHead_data();
    void readsTheHead();
    void refusesAMalformedHead_data();
    void refusesAMalformedHead();
    void headArrivingByteByByte();
};

void TestHttpResponse::readsTheHead_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<int>("statusCode");
    QTest::addColumn<qint64>("contentLength");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<bool>("transferEncoded");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("page with a length")
        << kOk + "Content-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello" << 200 << qint64(5)
        << QByteArray() << false << QByteArray("hello");
    QTest::newRow("LF line ends, no length: the body runs to the close")
        << QByteArray("HTTP/1.0 200 OK\nServer: x\n\nline one\r\n\r\nline two") << 200 << qint64(-1)
        << QByteArray() << false << QByteArray("line one\r\n\r\nline two");
    QTest::newRow("status line without a reason")
        << QByteArray("HTTP/1.0 204\r\n\r\n") << 204 << qint64(-1) << QByteArray() << false
        << QByteArray();
    QTest::newRow("redirect: names in any case, blanks around the value")
        << QByteArray("HTTP/1.1 301 Moved\r\nlOcAtIoN: \t/moved.plan \r\n\r\n") << 301 << qint64(-1)
        << QByteArray("/moved.plan") << false << QByteArray();
    QTest::newRow("error page")
        << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 10\r\n\r\nNot found.") << 404
        << qint64(10) << QByteArray() << false << QByteArray("Not found.");
    QTest::newRow("chunked body") << kOk +
                                         "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"
                                  << 200 << qint64(-1) << QByteArray() << true
                                  << QByteArray("5\r\nhello\r\n0\r\n\r\n");
    QTest::newRow("the same length twice")
        << kOk + "Content-Length: 3\r\nContent-Length: 003\r\n\r\nabc" << 200 << qint64(3)
        << QByteArray() << false << QByteArray("abc");
    QTest::newRow("largest length")
        << kOk + "Content-Length: 9223372036854775807\r\n\r\n"
        << 200 << std::numeric_limits<qint64>::max() << QByteArray() << false << QByteArray();
    QTest::newRow("head of the largest size")
        << headOfSize(HttpResponse::kMaxHeadSize) + "body" << 200 << qint64(-1) << QByteArray()
        << false << QByteArray("body");
}

void TestHttpResponse::readsTheHead()
{
    QFETCH(QByteArray, received);
    QFETCH(int, statusCode);
    QFETCH(qint64, contentLength);
    QFETCH(QByteArray, location);
    QFETCH(bool, transferEncoded);
    QFETCH(QByteArray, body);

    const HttpResponse::Reading reading = HttpResponse::readHead(received);

    QCOMPARE(reading.outcome, Outcome::Complete);
    QCOMPARE(reading.head.statusCode, statusCode);
    QCOMPARE(reading.head.contentLength, contentLength);
    QCOMPARE(reading.head.location, location);
    QCOMPARE(reading.head.transferEncoded, transferEncoded);
    QCOMPARE(received.sliced(reading.head.size), body);
}

void TestHttpResponse::refusesAMalformedHead_data()
{
    QTest::addColumn<QByteArray>("received");

    QTest::newRow("head one byte too long") << headOfSize(HttpResponse::kMaxHeadSize + 1);
    QTest::newRow("a line that never ends")
        << kOk + "X-Endless: " + QByteArray(HttpResponse::kMaxHeadSize, 'x');
    QTest::newRow("status line never ends") << QByteArray(HttpResponse::kMaxHeadSize, 'H');

    QTest::newRow("HTTP/0.9: no status line") << QByteArray("<html>\r\n\r\n");
    QTest::newRow("blank line first") << "\r\n" + kOk + "\r\n";
    QTest::newRow("HTTP/2") << QByteArray("HTTP/2 200 OK\r\n\r\n");
    QTest::newRow("version in lower case") << QByteArray("http/1.1 200 OK\r\n\r\n");
    QTest::newRow("two-digit status") << QByteArray("HTTP/1.1 20 OK\r\n\r\n");
    QTest::newRow("four-digit status") << QByteArray("HTTP/1.1 2000 OK\r\n\r\n");
    QTest::newRow("status 600") << QByteArray("HTTP/1.1 600 Odd\r\n\r\n");
    QTest::newRow("status 099") << QByteArray("HTTP/1.1 099 Odd\r\n\r\n");
    QTest::newRow("two blanks before the status") << QByteArray("HTTP/1.1  200 OK\r\n\r\n");
    QTest::newRow("other protocol") << QByteArray("ICY 200 OK\r\n\r\n");

    QTest::newRow("negative length") << kOk + "Content-Length: -1\r\n\r\n";
    QTest::newRow("length with a sign") << kOk + "Content-Length: +5\r\n\r\n";
    QTest::newRow("length in hex") << kOk + "Content-Length: 0x10\r\n\r\n";
    QTest::newRow("length with an exponent") << kOk + "Content-Length: 1e3\r\n\r\n";
    QTest::newRow("length as a list") << kOk + "Content-Length: 5, 5\r\n\r\n";
    QTest::newRow("two numbers") << kOk + "Content-Length: 5 5\r\n\r\n";
    QTest::newRow("empty length") << kOk + "Content-Length:\r\n\r\n";
    QTest::newRow("length past 64 bits") << kOk + "Content-Length: 9223372036854775808\r\n\r\n";
    QTest::newRow("length far past 64 bits")
        << kOk + "Content-Length: 99999999999999999999999999\r\n\r\n";
    QTest::newRow("two different lengths")
        << kOk + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd";
    QTest::newRow("two locations") << QByteArray("HTTP/1.1 302 Found\r\nLocation: /a\r\n"
                                                 "Location: /b\r\n\r\n");

    QTest::newRow("header without a colon") << kOk + "Content-Length 5\r\n\r\n";
    QTest::newRow("blank before the colon") << kOk + "Content-Length : 5\r\n\r\n";
    QTest::newRow("empty name") << kOk + ": 5\r\n\r\n";
    QTest::newRow("folded line") << kOk + "Location: /a\r\n /b\r\n\r\n";
    QTest::newRow("NUL in a value") << kOk + QByteArray("Location: /a\0b\r\n\r\n", 19);
    QTest::newRow("CR inside a line") << kOk + "Location: /a\rContent-Length: 1\r\n\r\n";
    QTest::newRow("CR line ends") << QByteArray("HTTP/1.1 200 OK\rServer: x\r\r\n\r\n");
}

void TestHttpResponse::refusesAMalformedHead()
{
    QFETCH(QByteArray, received);
    QCOMPARE(HttpResponse::readHead(received).outcome, Outcome::Malformed);
}

// The fetch reads the head again each time bytes arrive: a head cut
// anywhere before its blank line is only incomplete, never refused.
void TestHttpResponse::headArrivingByteByByte()
{
    const QByteArray head =
        "HTTP/1.1 302 Found\r\nLocation: /moved.plan\nContent-Length: 0\r\n\r\n";
    for (qsizetype size = 0; size < head.size(); ++size)
        QVERIFY2(HttpResponse::readHead(head.first(size)).outcome == Outcome::Incomplete,
                 qPrintable(QString::number(size)));
    const HttpResponse::Reading reading = HttpResponse::readHead(head);
    QCOMPARE(reading.outcome, Outcome::Complete);
    QCOMPARE(reading.head.size, head.size());
}

QTEST_APPLESS_MAIN(TestHttpResponse)
#include "test_httpresponse.moc"
