// What the program and its page fetcher say to each other: the command
// line one way, the report line the other. Both are read from another
// process, so whatever is not exactly the form is refused.
#include "fetch/fetchprotocol.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using FetchProtocol::Outcome;
using FetchProtocol::Report;
using FetchProtocol::Request;

// Lets reports_data() have a column that holds either a report or nothing, nothing meaning that
// the line is refused.
Q_DECLARE_METATYPE(std::optional<Report>)

namespace {
// The values come as texts, not numbers, so that a row can pass "10ms" or a number too large for
// its type. The result has six entries, name and value in turn, and the mid() calls in the rows
// below count on that order.
QStringList options(const QString &connect, const QString &receive, const QString &cap)
{
    return {u"--connect-ms"_s, connect, u"--receive-ms"_s, receive, u"--size-cap"_s, cap};
}
} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data has added.
class TestFetchProtocol : public QObject
{
    Q_OBJECT
private slots:
    void requestsGoThroughTheCommandLine_data();
    void requestsGoThroughTheCommandLine();
    void badCommandLinesAreRefused_data();
    void badCommandLinesAreRefused();
    void reports_data();
    void reports();
};

void TestFetchProtocol::requestsGoThroughTheCommandLine_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QUrl>("sent");
    const QUrl plan(u"http://127.0.0.1:27950/.plan"_s);
    QTest::newRow("http") << plan << u"/tmp/a/servers.tmp"_s << plan;
    // A path or URL that looks like an option stays what it is.
    const QUrl odd(u"https://127.0.0.1/a%20b/.plan?x=--size-cap&y=%23"_s);
    QTest::newRow("odd path and query") << odd << u"--connect-ms 5/my folder/servers.tmp"_s << odd;
    // The fragment starts at the first #, so "a#b" is lost as a whole on the round trip. The row
    // above has %23 in its query, which is an encoded # and has to come back.
    QTest::newRow("a fragment stays behind")
        << QUrl(u"http://127.0.0.1/.plan#a#b"_s) << u"x"_s << QUrl(u"http://127.0.0.1/.plan"_s);
}

void TestFetchProtocol::requestsGoThroughTheCommandLine()
{
    QFETCH(QUrl, url);
    QFETCH(QString, file);
    QFETCH(QUrl, sent);
    // The cap is 4294967296, one more than 32 bits can hold, so a cap cut down to 32 bits on the
    // way would show. The qint64 on the first factor makes the whole product 64 bits wide; in
    // plain int it would overflow.
    const Request request{url, file, 10000, 15000, qint64(4) * 1024 * 1024 * 1024};
    QString problem;
    // Goes through arguments() and straight back through parseArguments(), so the test holds the
    // two to each other and not to a fixed spelling of the command line.
    const std::optional<Request> read =
        FetchProtocol::parseArguments(FetchProtocol::arguments(request), &problem);
    QVERIFY2(read.has_value(), qPrintable(problem));
    // Compared with sent, not with url, since the two differ when the URL has a fragment.
    QCOMPARE(read->url, sent);
    QCOMPARE(read->filePath, file);
    QCOMPARE(read->connectMs, request.connectMs);
    QCOMPARE(read->receiveMs, request.receiveMs);
    QCOMPARE(read->sizeCap, request.sizeCap);
}

void TestFetchProtocol::badCommandLinesAreRefused_data()
{
    QTest::addColumn<QStringList>("args");
    // The rows are cut and joined from two pieces: good holds the three options with their values,
    // tail the end-of-options mark, the URL and the file.
    const QStringList good = options(u"10"_s, u"20"_s, u"30"_s);
    const QStringList tail{u"--"_s, u"http://127.0.0.1/.plan"_s, u"/tmp/f"_s};
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("no options") << tail;
    // The first four entries are the connect and receive options with their values, so only the
    // size cap is left out.
    QTest::newRow("no size cap") << good.mid(0, 4) + tail;
    QTest::newRow("unknown option") << good + QStringList{u"--proxy"_s, u"1"_s} + tail;
    // Adds --connect-ms 10 a second time. Even the same value given twice is refused.
    QTest::newRow("repeated option") << good + good.mid(0, 2) + tail;
    QTest::newRow("zero") << options(u"0"_s, u"20"_s, u"30"_s) + tail;
    QTest::newRow("negative") << options(u"10"_s, u"-20"_s, u"30"_s) + tail;
    QTest::newRow("with a unit") << options(u"10ms"_s, u"20"_s, u"30"_s) + tail;
    // 2147483648 is one above the largest 32-bit int, so it must be refused and not wrap round to
    // a negative time.
    QTest::newRow("time past int") << options(u"2147483648"_s, u"20"_s, u"30"_s) + tail;
    // The largest signed 64-bit number is 9223372036854775807, which has 19 digits; this one has
    // 20.
    QTest::newRow("cap past 64 bits") << options(u"1"_s, u"2"_s, u"99999999999999999999"_s) + tail;
    // Without the first entry of tail, the -- is gone and the URL follows the options directly.
    QTest::newRow("no end of options") << good + tail.mid(1);
    QTest::newRow("no file") << good + tail.mid(0, 2);
    QTest::newRow("empty file") << good + tail.mid(0, 2) + QStringList{QString()};
    QTest::newRow("one more argument") << good + tail + QStringList{u"x"_s};
    // The round trip above passes http and https; ftp here and file in the next row are refused
    // even though both URLs are well formed.
    QTest::newRow("ftp") << good + QStringList{u"--"_s, u"ftp://127.0.0.1/.plan"_s, u"f"_s};
    QTest::newRow("a file URL") << good + QStringList{u"--"_s, u"file:///etc/passwd"_s, u"f"_s};
    // Three slashes leave the host empty, so there is nothing to connect to.
    QTest::newRow("no host") << good + QStringList{u"--"_s, u"http:///.plan"_s, u"f"_s};
    QTest::newRow("not a URL") << good + QStringList{u"--"_s, u"http://a b/"_s, u"f"_s};
}

void TestFetchProtocol::badCommandLinesAreRefused()
{
    QFETCH(QStringList, args);
    QString problem;
    QVERIFY(!FetchProtocol::parseArguments(args, &problem).has_value());
    // A refusal has to come with a reason, so that the caller has something to tell.
    QVERIFY(!problem.isEmpty());
}

void TestFetchProtocol::reports_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<std::optional<Report>>("report");
    // The rows that hold a report are also written back by reports(), so their text has to be
    // exactly what reportLine() makes, newline included.
    QTest::newRow("done") << QByteArray("done 200\n") << std::optional(Report{Outcome::Done, 200});
    QTest::newRow("http error") << QByteArray("http-error 404\n")
                                << std::optional(Report{Outcome::HttpError, 404});
    QTest::newRow("too large") << QByteArray("too-large 200\n")
                               << std::optional(Report{Outcome::TooLarge, 200});
    QTest::newRow("timed out") << QByteArray("timed-out 0\n")
                               << std::optional(Report{Outcome::TimedOut, 0});
    QTest::newRow("failed") << QByteArray("failed 0\n")
                            << std::optional(Report{Outcome::Failed, 0});
    const std::optional<Report> none;
    QTest::newRow("nothing") << QByteArray() << none;
    // Without the newline at the end this may be the front part of "done 200", so it is refused
    // and not read as status 20.
    QTest::newRow("cut short") << QByteArray("done 20") << none;
    QTest::newRow("two lines") << QByteArray("failed 0\ndone 200\n") << none;
    QTest::newRow("an empty line after") << QByteArray("done 200\n\n") << none;
    QTest::newRow("another word") << QByteArray("Done 200\n") << none;
    QTest::newRow("no status") << QByteArray("done\n") << none;
    QTest::newRow("status not a number") << QByteArray("done 2x0\n") << none;
    QTest::newRow("negative status") << QByteArray("done -1\n") << none;
    QTest::newRow("four digits") << QByteArray("done 2000\n") << none;
    // Read as a plain number, 004 would pass for 4 and could not be written back the same.
    QTest::newRow("leading zero") << QByteArray("http-error 004\n") << none;
    QTest::newRow("two spaces") << QByteArray("done  200\n") << none;
    QTest::newRow("CR LF") << QByteArray("done 200\r\n") << none;
    // 49 bytes in all: a good line but for the 40 blanks before its newline.
    QTest::newRow("long") << QByteArray("failed 0" + QByteArray(40, ' ') + "\n") << none;
}

void TestFetchProtocol::reports()
{
    QFETCH(QByteArray, output);
    QFETCH(std::optional<Report>, report);
    // Two optionals are equal when both are empty or both hold equal reports, so this one line
    // covers accepted and refused rows.
    QVERIFY(FetchProtocol::parseReport(output) == report);
    // Refused rows have no report to write. For the others, reading and writing must undo each
    // other byte for byte.
    if (report)
        QCOMPARE(FetchProtocol::reportLine(*report), output);
}

QTEST_APPLESS_MAIN(TestFetchProtocol)
#include "test_fetchprotocol.moc"
