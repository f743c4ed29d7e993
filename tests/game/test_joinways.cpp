// How Connect and Observe reach the game: the window titled "quake", then
// ezQuake's command pipe, then typing into a known client, then the offer
// to start the game; and the password a server asks for.
#include "game/gamecontrol.h"
#include "windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kServer = u"127.0.0.1:27500"_s;

// ezQuake's end of the command pipe, in the test's pipe folder.
class PipeReader
{
public:
    explicit PipeReader(const QString &folder)
    {
        const QByteArray path = QFile::encodeName(folder + u"/ezquake_fifo_(null)"_s);
        mkfifo(path.constData(), 0600);
        m_fd = open(path.constData(), O_RDONLY | O_NONBLOCK);
    }
    ~PipeReader()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    QByteArray readAll() const
    {
        QByteArray all;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(m_fd, buffer, sizeof buffer)) > 0)
            all.append(buffer, qsizetype(n));
        return all;
    }

private:
    int m_fd = -1;
};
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
    void observeWithPassword();
    void unsendablePasswordAskedAgain();
    void cancelledPasswordSendsNothing();
    void passwordNeverPasted();
    void startAndObserve();
    void startWithPasswordPutsNoPasswordOnTheCommandLine();

private:
    GameControl &game() const { return f->window->game(); }
    QStringList texts() const;
    void setUpQuakeDir();
    WindowFixture *f = nullptr;
};

void TestJoinWays::init()
{
    f = new WindowFixture;
    f->test.game.windowExists = false;
    f->test.game.clientExists = true;
    QGuiApplication::clipboard()->setText(u"before"_s);
}

void TestJoinWays::cleanup()
{
    delete f;
}

QStringList TestJoinWays::texts() const
{
    QStringList all;
    for (const auto &shown : f->test.dialogs.shown)
        all.append(shown.text);
    return all;
}

void TestJoinWays::setUpQuakeDir()
{
    QVERIFY(QDir(f->dir.path()).mkpath(u"quake"_s));
    f->dir.write(u"quake/q95.bat"_s, "exit 0\n");
    f->textBox(u"quakeDirEdit"_s)->setText(u"quake\\"_s);
}

void TestJoinWays::pipeBeforeTyping()
{
    PipeReader ezquake(f->test.pipeFolder.path());
    game().connectTo(kServer, JoinKind::Play, 0, true);
    QCOMPARE(ezquake.readAll(), QByteArray("spectator \"\"\nconnect 127.0.0.1:27500\n"));
    QCOMPARE(f->test.game.calls, QStringList{u"activate quake"_s});
    QCOMPARE(game().recentList().first(), kServer);
}

// A pipe left by a game that ended: no reader, so the client is typed to.
void TestJoinWays::typingWhenNoGameReadsThePipe()
{
    const QByteArray path = QFile::encodeName(f->test.pipeFolder.filePath(u"ezquake_fifo_(null)"_s));
    QCOMPARE(mkfifo(path.constData(), 0600), 0);
    game().connectTo(kServer, JoinKind::Observe, 0, true);
    QCOMPARE(f->test.game.calls, (QStringList{u"activate quake"_s, u"activateClient"_s,
                                              u"type observe 127.0.0.1:27500"_s}));
}

void TestJoinWays::windowTitledQuakeFirst()
{
    PipeReader ezquake(f->test.pipeFolder.path());
    f->test.game.windowExists = true;
    game().connectTo(kServer, JoinKind::Observe, 0, true);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"observe 127.0.0.1:27500\r"_s);
    QCOMPARE(f->test.game.calls,
             (QStringList{u"activate quake"_s, u"keys % ep"_s, u"keys % r"_s}));
    QVERIFY(ezquake.readAll().isEmpty());
}

void TestJoinWays::observeWithPassword()
{
    PipeReader ezquake(f->test.pipeFolder.path());
    f->test.dialogs.passwords = {u"open sesame"_s};
    game().connectTo(kServer, JoinKind::Observe, 2, true);
    QCOMPARE(texts(), QStringList{u"This server asks spectators for a password. Password:"_s});
    QCOMPARE(ezquake.readAll(),
             QByteArray("spectator \"open sesame\"\nconnect 127.0.0.1:27500\n"));
    // Playing on a server that asks only spectators needs none.
    f->test.dialogs.shown.clear();
    game().connectTo(kServer, JoinKind::Play, 2, true);
    QVERIFY(texts().isEmpty());
    QCOMPARE(ezquake.readAll(), QByteArray("spectator \"\"\nconnect 127.0.0.1:27500\n"));
}

void TestJoinWays::unsendablePasswordAskedAgain()
{
    PipeReader ezquake(f->test.pipeFolder.path());
    f->test.dialogs.passwords = {u"a;quit"_s, u"ok"_s};
    game().connectTo(kServer, JoinKind::Play, 1, true);
    const QStringList shown = texts();
    QCOMPARE(shown.size(), 3);
    QVERIFY(shown.at(1).contains(u"would end or split"_s));
    QCOMPARE(ezquake.readAll(),
             QByteArray("password \"ok\"\nspectator \"\"\nconnect 127.0.0.1:27500\n"));
}

void TestJoinWays::cancelledPasswordSendsNothing()
{
    PipeReader ezquake(f->test.pipeFolder.path());
    game().connectTo(kServer, JoinKind::Play, 1, true);
    QVERIFY(ezquake.readAll().isEmpty());
    QCOMPARE(f->test.game.calls, QStringList());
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
    QCOMPARE(f->test.game.calls,
             (QStringList{u"activateClient"_s, u"type password \"s3cret\""_s,
                          u"type connect 127.0.0.1:27500"_s}));
    f->window->close();
    QFile settings(f->test.settings.fileName());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(!settings.readAll().contains("s3cret"));
}

void TestJoinWays::startAndObserve()
{
    f->test.game.clientExists = false;
    f->test.dialogs.nextAnswer = true;
    setUpQuakeDir();
    game().connectTo(kServer, JoinKind::Observe, 0, true);
    QCOMPARE(texts(), QStringList{u"Quake is not running. Start it and watch 127.0.0.1:27500?"_s});
    QCOMPARE(f->test.processes.started.size(), 1);
    QCOMPARE(f->test.processes.started.first().args.mid(1),
             (QStringList{u"+observe"_s, kServer}));
}

void TestJoinWays::startWithPasswordPutsNoPasswordOnTheCommandLine()
{
    f->test.game.clientExists = false;
    f->test.dialogs.nextAnswer = true;
    f->test.dialogs.passwords = {u"s3cret"_s};
    setUpQuakeDir();
    game().connectTo(kServer, JoinKind::Play, 1, true);
    QCOMPARE(f->test.processes.started.size(), 1);
    QCOMPARE(f->test.processes.started.first().args.size(), 1);
    QVERIFY(texts().last().contains(u"join again"_s));
}

QTEST_MAIN(TestJoinWays)
#include "test_joinways.moc"
