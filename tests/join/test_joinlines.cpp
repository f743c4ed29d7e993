// The console lines that join a server, and the passwords that may go in.
#include "join/joinlines.h"
#include "join/watchtarget.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(JoinKind)
Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {
// A join of the test's server as kind, with password.
JoinRequest withPassword(JoinKind kind, const QString &password)
{
    JoinRequest request(u"127.0.0.1:27500"_s, kind);
    request.password = password;
    return request;
}
} // namespace

class TestJoinLines : public QObject
{
    Q_OBJECT
private slots:
    void needsPassword_data();
    void needsPassword();
    void passwordRefused_data();
    void passwordRefused();
    void lines_data();
    void lines();
    void startArgumentsHoldNoPassword();
    void routes_data();
    void routes();
    void startArgumentsWithARoute();
    void watchAStreamOrADemo();
};

// needPass works as two bits here: 1 locks players, 2 locks spectators, 3 both. Play looks at the
// first bit and Observe at the second, so 1 with Observe needs no password; Qtv needs none even at
// 3.
void TestJoinLines::needsPassword_data()
{
    QTest::addColumn<int>("needPass");
    QTest::addColumn<JoinKind>("kind");
    QTest::addColumn<bool>("needed");
    QTest::newRow("open, play") << 0 << JoinKind::Play << false;
    QTest::newRow("players, play") << 1 << JoinKind::Play << true;
    QTest::newRow("players, observe") << 1 << JoinKind::Observe << false;
    QTest::newRow("spectators, play") << 2 << JoinKind::Play << false;
    QTest::newRow("spectators, observe") << 2 << JoinKind::Observe << true;
    QTest::newRow("both, observe") << 3 << JoinKind::Observe << true;
    QTest::newRow("both, qtv") << 3 << JoinKind::Qtv << false;
}

void TestJoinLines::needsPassword()
{
    QFETCH(int, needPass);
    QFETCH(JoinKind, kind);
    QFETCH(bool, needed);
    QCOMPARE(JoinLines::needsPassword(needPass, kind), needed);
}

// Several of these characters could end the quoted text or start a new command on the console,
// such as the quote, the semicolon and the newline. Other control characters and non-ASCII letters
// are refused as well.
void TestJoinLines::passwordRefused_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("empty") << QString();
    QTest::newRow("semicolon") << u"a;quit"_s;
    QTest::newRow("quote") << u"a\"b"_s;
    QTest::newRow("backslash") << u"a\\b"_s;
    QTest::newRow("newline") << u"a\nquit"_s;
    QTest::newRow("carriage return") << u"a\rquit"_s;
    QTest::newRow("tab") << u"a\tb"_s;
    QTest::newRow("delete") << u"a\x7f"_s;
    QTest::newRow("accent") << u"caf\u00e9"_s;
    // One past the limit: lines_data has 63 characters going through.
    QTest::newRow("64 characters") << QString(64, u'x');
}

void TestJoinLines::passwordRefused()
{
    QFETCH(QString, password);
    QVERIFY(!JoinLines::passwordProblem(password).isEmpty());
    QVERIFY(JoinLines::passwordLine(JoinKind::Play, password).isEmpty());
    // Nothing of a refused password reaches the console.
    const QStringList lines = JoinLines::consoleLines(withPassword(JoinKind::Play, password));
    QCOMPARE(lines, (QStringList{u"password \"\""_s, u"spectator \"\""_s, u"cl_proxyaddr \"\""_s,
                                 u"connect 127.0.0.1:27500"_s}));
}

// A QuakeWorld client sends its password and spectator settings to every
// server it joins: each join sets both, so that a password set for one
// server never reaches the next, and a client that watched before plays
// on connect.
void TestJoinLines::lines_data()
{
    QTest::addColumn<JoinKind>("kind");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("expected");
    const QString clearPassword = u"password \"\""_s;
    const QString clearSpectator = u"spectator \"\""_s;
    // A direct join also clears a route an earlier join may have left.
    const QString direct = u"cl_proxyaddr \"\""_s;
    QTest::newRow("play clears both")
        << JoinKind::Play << QString()
        << QStringList{clearPassword, clearSpectator, direct, u"connect 127.0.0.1:27500"_s};
    QTest::newRow("observe clears both")
        << JoinKind::Observe << QString()
        << QStringList{clearPassword, clearSpectator, direct, u"observe 127.0.0.1:27500"_s};
    QTest::newRow("qtv") << JoinKind::Qtv << QString() << QStringList{u"qtvplay 127.0.0.1:27500"_s};
    QTest::newRow("play, password with blank")
        << JoinKind::Play << u"open sesame"_s
        << QStringList{u"password \"open sesame\""_s, clearSpectator, direct,
                       u"connect 127.0.0.1:27500"_s};
    QTest::newRow("observe, password: the player's is cleared")
        << JoinKind::Observe << u"w4tch!$'"_s
        << QStringList{clearPassword, u"spectator \"w4tch!$'\""_s, direct,
                       u"connect 127.0.0.1:27500"_s};
    QTest::newRow("qtv ignores a password")
        << JoinKind::Qtv << u"x"_s << QStringList{u"qtvplay 127.0.0.1:27500"_s};
    QTest::newRow("63 characters")
        << JoinKind::Play << QString(63, u'p')
        << QStringList{u"password \""_s + QString(63, u'p') + u'"', clearSpectator, direct,
                       u"connect 127.0.0.1:27500"_s};
}

void TestJoinLines::lines()
{
    QFETCH(JoinKind, kind);
    QFETCH(QString, password);
    QFETCH(QStringList, expected);
    QCOMPARE(JoinLines::consoleLines(withPassword(kind, password)), expected);
}

// A stream of a QTV proxy, or a demo it keeps, is named before the proxy
// wherever the join goes: the console, the pipe, the command line.
void TestJoinLines::watchAStreamOrADemo()
{
    const JoinRequest stream = WatchTarget::request(*WatchTarget::parse(u"3@127.0.0.1:28000"_s));
    QCOMPARE(stream.address, u"127.0.0.1:28000"_s);
    QCOMPARE(JoinLines::consoleLines(stream), QStringList{u"qtvplay 3@127.0.0.1:28000"_s});
    QCOMPARE(JoinLines::startArguments(stream),
             (QStringList{u"+qtvplay"_s, u"3@127.0.0.1:28000"_s}));
    const JoinRequest demo =
        WatchTarget::request(*WatchTarget::parse(u"file:final.mvd@127.0.0.1:28000"_s));
    QCOMPARE(JoinLines::joinCommand(demo), u"qtvplay file:final.mvd@127.0.0.1:28000"_s);
    // A stream means nothing to a join that plays.
    JoinRequest play(u"127.0.0.1:27500"_s);
    play.stream = u"3"_s;
    QCOMPARE(JoinLines::joinCommand(play), u"connect 127.0.0.1:27500"_s);
}

void TestJoinLines::startArgumentsHoldNoPassword()
{
    QCOMPARE(JoinLines::startArguments(JoinRequest(u"127.0.0.1:27500"_s, JoinKind::Play)),
             (QStringList{u"+connect"_s, u"127.0.0.1:27500"_s}));
    QCOMPARE(JoinLines::startArguments(JoinRequest(u"127.0.0.1:27500"_s, JoinKind::Observe)),
             (QStringList{u"+observe"_s, u"127.0.0.1:27500"_s}));
}

// The route goes in just before the join; a request with no word on
// proxies (a server that does not speak QuakeWorld) sets none.
void TestJoinLines::routes_data()
{
    QTest::addColumn<JoinKind>("kind");
    QTest::addColumn<std::optional<QStringList>>("proxies");
    QTest::addColumn<QStringList>("expected");
    const QString two = u"cl_proxyaddr \"127.0.0.2:30000@127.0.0.4:30000\""_s;
    const QStringList route{u"127.0.0.2:30000"_s, u"127.0.0.4:30000"_s};
    QTest::newRow("two proxies") << JoinKind::Play << std::optional(route)
                                 << QStringList{two, u"connect 127.0.0.3:27500"_s};
    QTest::newRow("one proxy") << JoinKind::Play << std::optional(QStringList{u"10.0.0.1:30000"_s})
                               << QStringList{u"cl_proxyaddr \"10.0.0.1:30000\""_s,
                                              u"connect 127.0.0.3:27500"_s};
    QTest::newRow("observe") << JoinKind::Observe << std::optional(route)
                             << QStringList{two, u"observe 127.0.0.3:27500"_s};
    QTest::newRow("no word on proxies") << JoinKind::Play << std::optional<QStringList>()
                                        << QStringList{u"connect 127.0.0.3:27500"_s};
    QTest::newRow("a stream never")
        << JoinKind::Qtv << std::optional(route) << QStringList{u"qtvplay 127.0.0.3:27500"_s};
}

void TestJoinLines::routes()
{
    QFETCH(JoinKind, kind);
    QFETCH(std::optional<QStringList>, proxies);
    QFETCH(QStringList, expected);
    JoinRequest request(u"127.0.0.3:27500"_s, kind);
    request.proxies = proxies;
    if (kind == JoinKind::Play)
        request.password = u"pw"_s;
    const QStringList lines = JoinLines::consoleLines(request);
    // After the password and spectator settings.
    QCOMPARE(lines.mid(lines.size() - expected.size()), expected);
}

void TestJoinLines::startArgumentsWithARoute()
{
    JoinRequest request(u"127.0.0.3:27500"_s);
    request.proxies = QStringList{u"127.0.0.2:30000"_s, u"127.0.0.4:30000"_s};
    QCOMPARE(JoinLines::startArguments(request),
             (QStringList{u"+cl_proxyaddr"_s, u"127.0.0.2:30000@127.0.0.4:30000"_s, u"+connect"_s,
                          u"127.0.0.3:27500"_s}));
    // A game just started holds no route to clear.
    request.proxies = QStringList{};
    QCOMPARE(JoinLines::startArguments(request),
             (QStringList{u"+connect"_s, u"127.0.0.3:27500"_s}));
}

QTEST_GUILESS_MAIN(TestJoinLines)
#include "test_joinlines.moc"
