// What a QTV proxy lists over TCP, as the proxies write it and as a
// hostile one might.
#include "qtv/qtvlists.h"

#include <QTest>

using namespace QtvLists;
using State = Reply::State;

// addColumn and QFETCH carry values in a QVariant, so the enum has to be known to Qt's meta-type
// system. The macro belongs at global scope, hence the full name despite the using lines above.
Q_DECLARE_METATYPE(QtvLists::Reply::State)

class TestQtvLists : public QObject
{
    Q_OBJECT
private slots:
    void requests();
    void sources_data();
    void sources();
    void demos_data();
    void demos();
    void replyStates_data();
    void replyStates();
    void hostileRepliesStayBounded();
};

void TestQtvLists::requests()
{
    QCOMPARE(request(Kind::Sources), QByteArray("QTV\nVERSION: 1\nSOURCELIST\n\n"));
    QCOMPARE(request(Kind::Demos), QByteArray("QTV\nVERSION: 1\nDEMOLIST\n\n"));
}

// Every row is one line of a reply with the list it must yield. An empty list means the line is
// dropped while the reply as a whole still counts, since sources() expects Complete for each row.
void TestQtvLists::sources_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<Source>>("sources");
    QTest::newRow("plain") << QByteArray("ASOURCE: 3: 127.0.0.1:27500: Duel Server")
                           << QList<Source>{{3, "127.0.0.1:27500", "Duel Server"}};
    // Both proxies pad the server and host name to fifteen characters.
    QTest::newRow("padded") << QByteArray("ASOURCE: 1:    10.0.0.1:27500:          x")
                            << QList<Source>{{1, "10.0.0.1:27500", "x"}};
    // A colon followed by a blank separates the fields, a bare colon does not: after the id 12 the
    // server runs up to ":27500", and the rest, with its own ": ", stays whole as the host name.
    QTest::newRow("tcp: prefix, colons in the name")
        << QByteArray("ASOURCE: 12: tcp:qw.example.org:27500: Big: Match")
        << QList<Source>{{12, "tcp:qw.example.org:27500", "Big: Match"}};
    // With no further separator the whole rest is the server, and the host name stays empty.
    QTest::newRow("no host name") << QByteArray("ASOURCE: 2: demo:final.mvd")
                                  << QList<Source>{{2, "demo:final.mvd", ""}};
    QTest::newRow("id no number") << QByteArray("ASOURCE: x: 1.2.3.4:1: a") << QList<Source>{};
    // Eleven digits exceed 2147483647, the largest 32-bit signed integer; the entry must vanish,
    // not turn up under a wrapped id.
    QTest::newRow("id too big") << QByteArray("ASOURCE: 12345678901: 1.2.3.4:1: a")
                                << QList<Source>{};
    // Display texts are shortened, not refused. The row can pass only while kMaxTextLength is at
    // most 300.
    QTest::newRow("long texts cut")
        << "ASOURCE: 4: " + QByteArray(300, 's') + ": " + QByteArray(300, 'h')
        << QList<Source>{{4, QByteArray(kMaxTextLength, 's'), QByteArray(kMaxTextLength, 'h')}};
    QTest::newRow("another key") << QByteArray("PRINT: 1: 2: 3") << QList<Source>{};
}

void TestQtvLists::sources()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<Source>, sources);
    // The empty line ends the reply, so it is complete although the connection is still open
    // (closed is false).
    const Reply r = parse(QByteArray("QTVSV 1\n" + line + "\n\n"), false);
    QCOMPARE(r.state, State::Complete);
    QCOMPARE(r.sources, sources);
    QVERIFY(r.demos.isEmpty());
}

void TestQtvLists::demos_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<Demo>>("demos");
    QTest::newRow("go proxy") << QByteArray("ADEMO: 1234567:   duel_a_vs_b.mvd")
                              << QList<Demo>{{1234567, "duel_a_vs_b.mvd"}};
    QTest::newRow("blank in the name")
        << QByteArray("ADEMO: 10: match one.mvd") << QList<Demo>{{10, "match one.mvd"}};
    QTest::newRow("no size") << QByteArray("ADEMO: big: x.mvd") << QList<Demo>{};
    // Padding alone leaves an empty name once trimmed, and the entry is dropped.
    QTest::newRow("no name") << QByteArray("ADEMO: 10:   ") << QList<Demo>{};
    // Unlike the texts of a source, a file name is not cut: a shortened one would name a different
    // file.
    QTest::newRow("name too long is left out")
        << "ADEMO: 10: " + QByteArray(kMaxFileNameLength + 1, 'd') << QList<Demo>{};
    QTest::newRow("carriage return")
        << QByteArray("ADEMO: 5: a.mvd\r") << QList<Demo>{{5, "a.mvd"}};
}

void TestQtvLists::demos()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<Demo>, demos);
    const Reply r = parse(QByteArray("QTVSV 1\n" + line + "\n\n"), false);
    QCOMPARE(r.state, State::Complete);
    QCOMPARE(r.demos, demos);
}

void TestQtvLists::replyStates_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QByteArray>("error");
    // Both lines end in a newline but no empty line follows, so each row below decides how the
    // reply goes on or ends.
    const QByteArray two = "QTVSV 1\nADEMO: 1: a\nADEMO: 2: b\n";
    QTest::newRow("nothing yet") << QByteArray() << false << State::Incomplete << 0 << QByteArray();
    // These three bytes could still grow into "QTVSV", so the answer stays open; the HTTP row
    // differs at its first byte and is rejected without waiting for the close.
    QTest::newRow("part of the tag")
        << QByteArray("QTV") << false << State::Incomplete << 0 << QByteArray();
    QTest::newRow("closed before answering")
        << QByteArray() << true << State::NotQtv << 0 << QByteArray();
    QTest::newRow("an HTTP server")
        << QByteArray("HTTP/1.0 400 Bad\r\n") << false << State::NotQtv << 0 << QByteArray();
    // Entries are available before the reply is complete.
    QTest::newRow("lines still coming") << two << false << State::Incomplete << 2 << QByteArray();
    QTest::newRow("empty line ends") << two + '\n' << false << State::Complete << 2 << QByteArray();
    QTest::newRow("closing ends") << two << true << State::Complete << 2 << QByteArray();
    // Without its newline the third line may have been cut anywhere, so closing completes the
    // reply with two entries, not three.
    QTest::newRow("cut last line left out")
        << two + "ADEMO: 3: c" << true << State::Complete << 2 << QByteArray();
    QTest::newRow("nothing after the empty line") << two + "\nADEMO: 3: c\n"
                                                  << false << State::Complete << 2 << QByteArray();
    QTest::newRow("refused") << QByteArray("QTVSV 1\nPERROR: no demos currently available\n\n")
                             << false << State::Complete << 0
                             << QByteArray("no demos currently available");
    QTest::newRow("go proxy's other error") << QByteArray("QTVSV 1\nERROR: busy\n\n") << false
                                            << State::Complete << 0 << QByteArray("busy");
}

void TestQtvLists::replyStates()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, closed);
    QFETCH(State, state);
    QFETCH(int, entries);
    QFETCH(QByteArray, error);
    const Reply r = parse(bytes, closed);
    QCOMPARE(r.state, state);
    // Just the demos are counted, which is why the rows list ADEMO lines and no ASOURCE lines.
    QCOMPARE(r.demos.size(), entries);
    QCOMPARE(r.error, error);
}

void TestQtvLists::hostileRepliesStayBounded()
{
    // The 5000 rounds of 35 to 38 bytes each, plus the 8-byte header, make 188898 bytes.
    // kMaxReplyBytes must lie below that, yet leave room for kMaxEntries of both kinds, or the
    // size checks fail.
    QByteArray many = "QTVSV 1\n";
    for (int i = 0; i < 5000; ++i)
        many += "ASOURCE: " + QByteArray::number(i) + ": h:1: n\nADEMO: 1: d.mvd\n";
    const Reply r = parse(QByteArray(many + '\n'), false);
    QCOMPARE(r.sources.size(), kMaxEntries);
    QCOMPARE(r.demos.size(), kMaxEntries);
    // Past the bytes read of one reply nothing counts, not even its end.
    QVERIFY(many.size() > kMaxReplyBytes);
    QCOMPARE(r.state, State::Incomplete);
    // Closing still completes a reply that outgrew the limit, so a caller is not left waiting for
    // an end that was never read.
    QCOMPARE(parse(many, true).state, State::Complete);
    const Reply error =
        parse(QByteArray("QTVSV 1\nPERROR: " + QByteArray(1000, 'e') + "\n\n"), false);
    // An error text may be twice as long as a source's text; the 1000 bytes sent must be no fewer
    // than that for the cut to show.
    QCOMPARE(error.error.size(), 2 * kMaxTextLength);
}

QTEST_GUILESS_MAIN(TestQtvLists)
#include "test_qtvlists.moc"
