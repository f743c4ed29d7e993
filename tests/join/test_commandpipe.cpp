// The game's command pipe, with real FIFOs, files and links: only the
// user's own FIFO with a reader is ever written.
#include "fifo.h"
#include "join/commandpipe.h"

#include <QtTest>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using CommandPipe::Result;

// Checks each step by which command lines reach a running game: the names the pipe may have, the
// text made of the lines, the write itself, and the send that joins them. The pipe tests build
// their own temporary folder, put a FIFO or something else under the expected name, and compare
// both the returned result and what a reader on the other end received. The reader has to be open
// before the write, since its absence is a result of its own. The tests share no state, so they
// can run in any order.
Q_DECLARE_METATYPE(CommandPipe::Result)

namespace {
// The POSIX calls here take bytes, so the path goes through the encoding Qt itself uses for file
// names.
QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

// The bytes of a regular file (a pipe would block the read).
QByteArray fileBytes(const QString &path)
{
    // QFileInfo follows links, so a link to a file yields the target's bytes, while a pipe, a
    // directory or a missing path yields an empty array.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestCommandPipe : public QObject
{
    Q_OBJECT
private slots:
    void candidatePaths_data();
    void candidatePaths();
    void pipeText();
    void writesWholeLinesToOwnPipe();
    void noReaderMeansNoGame();
    void fullPipeTakesNothing();
    void neverWritten_data();
    void neverWritten();
    void sendLinesFindsTheNullNamedPipe();
};

void TestCommandPipe::candidatePaths_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("login") << u"alice"_s
                           << QStringList{u"/d/ezquake_fifo_alice"_s, u"/d/ezquake_fifo_(null)"_s};
    QTest::newRow("no login") << QString() << QStringList{u"/d/ezquake_fifo_(null)"_s};
    // Joined into the name, this login would lead out of the folder, so only the fixed name is
    // left.
    QTest::newRow("slash in login") << u"../etc/x"_s << QStringList{u"/d/ezquake_fifo_(null)"_s};
    QTest::newRow("dot dot") << u".."_s << QStringList{u"/d/ezquake_fifo_(null)"_s};
}

void TestCommandPipe::candidatePaths()
{
    QFETCH(QString, login);
    QFETCH(QStringList, paths);
    QCOMPARE(CommandPipe::candidatePaths(u"/d"_s, login), paths);
}

void TestCommandPipe::pipeText()
{
    QCOMPARE(CommandPipe::pipeText({u"password \"x\""_s, u"connect 127.0.0.1:27500"_s}),
             QByteArray("password \"x\"\nconnect 127.0.0.1:27500\n"));
    // One bad line empties the whole text: a line end inside it would start a second command for
    // the game.
    QVERIFY(CommandPipe::pipeText({u"connect a\nquit"_s}).isEmpty());
    QVERIFY(CommandPipe::pipeText({u"connect a\r"_s}).isEmpty());
    QVERIFY(CommandPipe::pipeText({u"connect a"_s, QString()}).isEmpty());
}

void TestCommandPipe::writesWholeLinesToOwnPipe()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ezquake_fifo_me"_s);
    QVERIFY(makeFifo(path));
    FifoReader game(path);
    QVERIFY(game.isOpen());
    const QByteArray text = "spectator \"s\"\nobserve 127.0.0.1:27500\n";
    QCOMPARE(CommandPipe::writeToPipe(path, text), Result::Written);
    QCOMPARE(game.readAll(), text);
}

void TestCommandPipe::noReaderMeansNoGame()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ezquake_fifo_me"_s);
    QVERIFY(makeFifo(path));
    // The FIFO exists and is the user's own, so the result differs from NoPipe. A blocking open
    // would hang here until a reader came.
    QCOMPARE(CommandPipe::writeToPipe(path, "connect 127.0.0.1:27500\n"), Result::NoReader);
}

// A game that stopped reading: the line goes in whole or not at all, and
// the program does not wait for room.
void TestCommandPipe::fullPipeTakesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ezquake_fifo_me"_s);
    QVERIFY(makeFifo(path));
    FifoReader game(path);
    // A non-blocking open for writing fails on a FIFO without a reader, so this must come after
    // the reader is opened.
    const int filler = open(nativeName(path).constData(), O_WRONLY | O_NONBLOCK);
    QVERIFY(filler >= 0);
    const QByteArray block(1000, 'x');
    qint64 filled = 0;
    ssize_t n = 0;
    // Small non-blocking writes go in whole or not at all, so this loop can stop with up to 999
    // bytes still free.
    while ((n = write(filler, block.constData(), size_t(block.size()))) > 0)
        filled += n;
    // Single bytes use up that rest; otherwise the 24 bytes of the line might still fit.
    while ((n = write(filler, "y", 1)) > 0)
        filled += n;
    const QByteArray line = "connect 127.0.0.1:27500\n";
    QCOMPARE(CommandPipe::writeToPipe(path, line), Result::Full);
    const QByteArray inPipe = game.readAll();
    // An exact count also rules out a part of the line having gone in.
    QCOMPARE(qint64(inPipe.size()), filled);
    QVERIFY(!inPipe.contains("connect"));
    close(filler);
}

void TestCommandPipe::neverWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("regular file") << u"file"_s;
    QTest::newRow("link to own pipe") << u"linkToPipe"_s;
    QTest::newRow("link to a file") << u"linkToFile"_s;
    QTest::newRow("another user's pipe") << u"othersPipe"_s;
    QTest::newRow("directory") << u"directory"_s;
    QTest::newRow("missing") << u"missing"_s;
}

void TestCommandPipe::neverWritten()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ezquake_fifo_me"_s);
    const QString pipe = dir.filePath(u"real_pipe"_s);
    const QString file = dir.filePath(u"precious.txt"_s);
    QVERIFY(makeFifo(pipe));
    // With a reader on the real pipe, a write through the link would succeed, so the refusal must
    // come from the link itself.
    FifoReader game(pipe);
    {
        // The inner scope closes the file, so its bytes are on disk before it is copied or
        // compared.
        QFile precious(file);
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.write("keep me\n");
    }
    if (kind == u"file"_s) {
        QVERIFY(QFile::copy(file, path));
    } else if (kind == u"linkToPipe"_s) {
        QVERIFY(QFile::link(pipe, path));
    } else if (kind == u"linkToFile"_s) {
        QVERIFY(QFile::link(file, path));
    } else if (kind == u"othersPipe"_s) {
        // Only root may give a file away, and root could also write to the pipe afterwards, so
        // permissions alone would not stop the write.
        if (getuid() != 0)
            QSKIP("Giving a pipe to another user needs root");
        const passwd *nobody = getpwnam("nobody");
        QVERIFY(nobody);
        QVERIFY(makeFifo(path));
        QCOMPARE(chown(nativeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        // Its reader: the pipe works, it is just not ours.
        FifoReader othersGame(path);
        QVERIFY(othersGame.isOpen());
        QCOMPARE(CommandPipe::writeToPipe(path, "connect 127.0.0.1:27500\n"), Result::NoPipe);
        QVERIFY(othersGame.readAll().isEmpty());
        // The reader lives only in this branch, so its checks are made here and the common ones
        // are skipped.
        return;
    } else if (kind == u"directory"_s) {
        QVERIFY(QDir(dir.path()).mkdir(u"ezquake_fifo_me"_s));
    }
    const QByteArray before = fileBytes(path);
    // The "missing" row matches no branch above and arrives here with nothing at the path.
    QCOMPARE(CommandPipe::writeToPipe(path, "connect 127.0.0.1:27500\n"), Result::NoPipe);
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(fileBytes(file), QByteArray("keep me\n"));
    QVERIFY(game.readAll().isEmpty());
}

void TestCommandPipe::sendLinesFindsTheNullNamedPipe()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ezquake_fifo_(null)"_s);
    // The same call is repeated as the folder changes: no pipe, then a pipe without a reader, then
    // one with a reader.
    QCOMPARE(CommandPipe::sendLines({u"connect 127.0.0.1:27500"_s}, dir.path()), Result::NoPipe);
    QVERIFY(makeFifo(path));
    QCOMPARE(CommandPipe::sendLines({u"connect 127.0.0.1:27500"_s}, dir.path()), Result::NoReader);
    FifoReader game(path);
    QCOMPARE(CommandPipe::sendLines({u"connect 127.0.0.1:27500"_s}, dir.path()), Result::Written);
    QCOMPARE(game.readAll(), QByteArray("connect 127.0.0.1:27500\n"));
    // A line that could carry a second command is not sent at all.
    QCOMPARE(CommandPipe::sendLines({u"connect 1\nquit"_s}, dir.path()), Result::Failed);
    // The reader is still open, so the text caused the failure, and not even its first line was
    // sent.
    QVERIFY(game.readAll().isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandPipe)
#include "test_commandpipe.moc"
