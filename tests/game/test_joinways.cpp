// How Connect and Observe reach the game: the window titled "quake", then
// ezQuake's command pipe, then typing into a known client, then the offer
// to start the game; and the password a server asks for.
#include "fifo.h"
#include "game/gamecontrol.h"
#include "windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Sends join requests through a window's GameControl to a fake game and checks which way each one
// took. A request leaves its trace in the bytes read from the command pipe, the fake's list of
// calls, the clipboard, the started processes or the dialogs shown. init gives every test a new
// fixture with a running client but no window titled "quake"; a test then changes those flags, and
// opens a pipe reader where needed, before it joins.
const QString kServer = u"127.0.0.1:27500"_s;

// ezQuake's command pipe in the test's pipe folder.
QString commandPipe(const QString &folder)
{
    return folder + u"/ezquake_fifo_(null)"_s;
}

// The same, made as a FIFO, for a reader to open.
QString madeCommandPipe(const QString &folder)
{
    const QString path = commandPipe(folder);
    // The program stops here because QVERIFY returns without a value and so cannot be used in a
    // function that returns a path.
    if (!makeFifo(path))
        qFatal("cannot make the command pipe");
    return path;
}
} // namespace

class TestJoinWays : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pipeBeforeTyping();
    void typingWhenNoGameReadsThePipe();
    void windowTitledQuakeFirst();
    void onlyTheStartedGamesWindowIsPastedInto();
    void observeWithPassword();
    void unsendablePasswordAskedAgain();
    void cancelledPasswordSendsNothing();
    void passwordNeverPasted();
    void startAndObserve();
    void startWithPasswordPutsNoPasswordOnTheCommandLine();
    void routeGoesThroughThePipeNotThePaste();
    void routeWithABadProxySendsNothing();

private:
    GameControl &game() const { return f->window->game(); }
    QStringList texts() const;
    void setUpQuakeDir();
    std::optional<WindowFixture> f;
};

void TestJoinWays::init()
{
    f.emplace();
    // With these two flags and no pipe reader, a join ends in typing. Tests for the other ways
    // change one of them or open a reader.
    f->test.game.windowExists = false;
    f->test.game.clientExists = true;
    // A known text, so that a test can show that a join left the clipboard alone.
    QGuiApplication::clipboard()->setText(u"before"_s);
}

void TestJoinWays::cleanup()
{
    f.reset();
}

// Gives the texts of questions, messages and password prompts alike, in the order shown, so a test
// can check both their number and their sequence.
QStringList TestJoinWays::texts() const
{
    QStringList all;
    for (const auto &shown : f->test.dialogs.shown)
        all.append(shown.text);
    return all;
}

// Gives the window a Quake directory that holds the start script. Tests that start the game call
// it first; the directory is typed as a relative path and lies under the fixture's own folder.
void TestJoinWays::setUpQuakeDir()
{
    QVERIFY(QDir(f->dir.path()).mkpath(u"quake"_s));
    f->dir.write(u"quake/q95.bat"_s, "exit 0\n");
    f->textBox(u"quakeDirEdit"_s)->setText(u"quake\\"_s);
}

void TestJoinWays::pipeBeforeTyping()
{
    // The reader must be open before the join: a pipe that nobody reads is passed over, as the
    // next test shows.
    FifoReader ezquake(madeCommandPipe(f->test.pipeFolder.path()));
    game().connectTo(kServer, JoinKind::Play, 0, true);
    // Password, spectator and proxy are set even when empty, so that values from an earlier join
    // do not reach this server. They come before connect, which uses them.
    QCOMPARE(
        ezquake.readAll(),
        QByteArray("password \"\"\nspectator \"\"\ncl_proxyaddr \"\"\nconnect 127.0.0.1:27500\n"));
    // The window is tried first and not found. No "activateClient" follows, so nothing was typed
    // as well.
    QCOMPARE(f->test.game.calls, QStringList{u"activate quake"_s});
    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
    QCOMPARE(game().recentList().first(), kServer);
}

// A pipe left by a game that ended: no reader, so the client is typed to.
void TestJoinWays::typingWhenNoGameReadsThePipe()
{
    QVERIFY(makeFifo(commandPipe(f->test.pipeFolder.path())));
    game().connectTo(kServer, JoinKind::Observe, 0, true);
    // The same settings as through the pipe, one typed line each, with the join itself last.
    QCOMPARE(f->test.game.calls,
             (QStringList{u"activate quake"_s, u"activateClient"_s, u"type password \"\""_s,
                          u"type spectator \"\""_s, u"type cl_proxyaddr \"\""_s,
                          u"type observe 127.0.0.1:27500"_s}));
}

void TestJoinWays::windowTitledQuakeFirst()
{
    // The reader is there to prove that a paste does not also write to a usable pipe.
    FifoReader ezquake(madeCommandPipe(f->test.pipeFolder.path()));
    f->test.game.windowExists = true;
    game().connectTo(kServer, JoinKind::Observe, 0, true);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"observe 127.0.0.1:27500\r"_s);
    QCOMPARE(f->test.game.calls, (QStringList{u"activate quake"_s, u"keys % ep"_s, u"keys % r"_s}));
    QVERIFY(ezquake.readAll().isEmpty());
}

// The window titled "quake" must be one the game Quake! started made:
// the link is told which process that was.
void TestJoinWays::onlyTheStartedGamesWindowIsPastedInto()
{
    f->test.game.windowExists = true;
    game().connectTo(kServer, JoinKind::Play, 0, true);
    // No game has been started from this window yet, so the set of accepted processes is empty.
    QCOMPARE(f->test.game.gameStarts, QSet<qint64>());
    setUpQuakeDir();
    f->checkBox(u"showStartBoxCheck"_s)->setChecked(false);
    f->button(u"startGameButton"_s)->click();
    QCOMPARE(f->test.processes.started.size(), 1);
    game().connectTo(kServer, JoinKind::Play, 0, true);
    // The set now holds the process id that the fake launcher gave out for the click above.
    QCOMPARE(f->test.game.gameStarts, QSet<qint64>{RecordingLauncher::kFirstFakePid});
}

void TestJoinWays::observeWithPassword()
{
    FifoReader ezquake(madeCommandPipe(f->test.pipeFolder.path()));
    f->test.dialogs.passwords = {u"open sesame"_s};
    // The third argument says who needs a password: with 2 an observer is asked and a player is
    // not, with 1 a player is asked.
    game().connectTo(kServer, JoinKind::Observe, 2, true);
    QCOMPARE(texts(), QStringList{u"This server asks spectators for a password. Password:"_s});
    // A spectator password goes into "spectator", and "password" stays empty. The last line is
    // then connect, not observe, because the spectator value already makes the client a watcher.
    QCOMPARE(ezquake.readAll(), QByteArray("password \"\"\nspectator \"open sesame\"\ncl_proxyaddr "
                                           "\"\"\nconnect 127.0.0.1:27500\n"));
    // Playing on a server that asks only spectators needs none.
    f->test.dialogs.shown.clear();
    game().connectTo(kServer, JoinKind::Play, 2, true);
    QVERIFY(texts().isEmpty());
    // The spectator value is empty again: the password of the join before is not sent along.
    QCOMPARE(
        ezquake.readAll(),
        QByteArray("password \"\"\nspectator \"\"\ncl_proxyaddr \"\"\nconnect 127.0.0.1:27500\n"));
}

void TestJoinWays::unsendablePasswordAskedAgain()
{
    FifoReader ezquake(madeCommandPipe(f->test.pipeFolder.path()));
    f->test.dialogs.passwords = {u"a;quit"_s, u"ok"_s};
    game().connectTo(kServer, JoinKind::Play, 1, true);
    const QStringList shown = texts();
    // Prompt, message, prompt: the semicolon in "a;quit" is refused, then "ok" is taken.
    QCOMPARE(shown.size(), 3);
    QVERIFY(shown.at(1).contains(u"would end or split"_s));
    QCOMPARE(ezquake.readAll(),
             QByteArray(
                 "password \"ok\"\nspectator \"\"\ncl_proxyaddr \"\"\nconnect 127.0.0.1:27500\n"));
}

void TestJoinWays::cancelledPasswordSendsNothing()
{
    FifoReader ezquake(madeCommandPipe(f->test.pipeFolder.path()));
    // No password is queued in the fake dialogs, which counts as a cancelled prompt.
    game().connectTo(kServer, JoinKind::Play, 1, true);
    QVERIFY(ezquake.readAll().isEmpty());
    // Not even "activate quake" is there: the password is asked before any way to the game is
    // tried.
    QCOMPARE(f->test.game.calls, QStringList());
    // "-1" is the empty entry, so a cancelled join is not remembered.
    QCOMPARE(game().recentList().first(), u"-1"_s);
    QCOMPARE(f->test.processes.started.size(), 0);
}

// The clipboard is open to every program: a join with a password skips
// the pasting way and types into the client instead.
void TestJoinWays::passwordNeverPasted()
{
    f->test.game.windowExists = true;
    f->test.dialogs.passwords = {u"s3cret"_s};
    game().connectTo(kServer, JoinKind::Play, 1, true);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
    // The list starts with "activateClient": the window titled "quake" exists but is not even
    // activated.
    QCOMPARE(f->test.game.calls, (QStringList{u"activateClient"_s, u"type password \"s3cret\""_s,
                                              u"type spectator \"\""_s, u"type cl_proxyaddr \"\""_s,
                                              u"type connect 127.0.0.1:27500"_s}));
    // Closed before the settings file is read, so that the search also covers what closing writes.
    f->window->close();
    QFile settings(f->test.settings.fileName());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(!settings.readAll().contains("s3cret"));
}

void TestJoinWays::startAndObserve()
{
    // With no window, no pipe and no client, the offer to start the game is what remains.
    f->test.game.clientExists = false;
    f->test.dialogs.nextAnswer = true;
    setUpQuakeDir();
    game().connectTo(kServer, JoinKind::Observe, 0, true);
    QCOMPARE(texts(), QStringList{u"Quake is not running. Start it and watch 127.0.0.1:27500?"_s});
    QCOMPARE(f->test.processes.started.size(), 1);
    // The first argument is skipped; the join follows it as +observe and the address.
    QCOMPARE(f->test.processes.started.first().args.mid(1), (QStringList{u"+observe"_s, kServer}));
}

void TestJoinWays::startWithPasswordPutsNoPasswordOnTheCommandLine()
{
    f->test.game.clientExists = false;
    f->test.dialogs.nextAnswer = true;
    f->test.dialogs.passwords = {u"s3cret"_s};
    setUpQuakeDir();
    game().connectTo(kServer, JoinKind::Play, 1, true);
    QCOMPARE(f->test.processes.started.size(), 1);
    // One argument means that the address is left out too, not just the password. The player is
    // told to join again once the game runs.
    QCOMPARE(f->test.processes.started.first().args.size(), 1);
    QVERIFY(texts().last().contains(u"join again"_s));
}

// Pasting takes one line; a route through proxies needs two, so it goes
// through the pipe (or typing) even when a window titled "quake" is there.
void TestJoinWays::routeGoesThroughThePipeNotThePaste()
{
    FifoReader ezquake(madeCommandPipe(f->test.pipeFolder.path()));
    f->test.game.windowExists = true;
    JoinRequest request(kServer);
    request.proxies = QStringList{u"127.0.0.2:30000"_s, u"127.0.0.4:30000"_s};
    game().join(request, 0, true);
    // The proxies are joined with "@" in the order of the route, and the server itself stays in
    // the connect line.
    QCOMPARE(ezquake.readAll(), QByteArray("password \"\"\nspectator \"\"\n"
                                           "cl_proxyaddr \"127.0.0.2:30000@127.0.0.4:30000\"\n"
                                           "connect 127.0.0.1:27500\n"));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
}

void TestJoinWays::routeWithABadProxySendsNothing()
{
    FifoReader ezquake(madeCommandPipe(f->test.pipeFolder.path()));
    // A command separator, two addresses in one entry, quotes and an empty entry: each would
    // change the proxy line or the route.
    for (const QString &bad : {u"127.0.0.2:30000;quit"_s, u"127.0.0.2:30000@127.0.0.4"_s,
                               u"\"127.0.0.2\""_s, QString()}) {
        JoinRequest request(kServer);
        // The bad entry comes second, so checking the first proxy alone would not be enough.
        request.proxies = QStringList{u"127.0.0.4:30000"_s, bad};
        game().join(request, 0, true);
    }
    QVERIFY(ezquake.readAll().isEmpty());
    // One message for each of the four requests, the empty proxy included.
    QCOMPARE(texts().size(), 4);
    QVERIFY(texts().first().startsWith(u"A proxy on the route is not a server address"_s));
    QCOMPARE(game().recentList().first(), u"-1"_s);
}

QTEST_MAIN(TestJoinWays)
#include "test_joinways.moc"
