// The local listener: a socket file only this user can use, connections
// of this user handed over, another user's dropped, and what it finds at
// its path taken over or left alone.
#include "net/locallistener.h"
#include "net/streamsocket.h"
#include "otheruser.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

sockaddr_un addressOf(const QString &path)
{
    // Zeroed first, so the bytes after the copied name are zero and end the path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// A socket bound at path and closed, as a run that crashed leaves it.
bool leaveStaleSocket(const QString &path)
{
    const sockaddr_un address = addressOf(path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    // Closing a bound socket leaves its file behind. Nobody listens there, so a later connect to
    // the path is refused.
    close(fd);
    return bound;
}

// Connects to path and writes a line without waiting for anything back:
// "sent", or "refused" when the connection was not let in.
QByteArray connectAndSend(const QString &path)
{
    const sockaddr_un address = addressOf(path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // A connect succeeds as soon as the kernel queues it for the listener, before any accept, so
    // "sent" does not mean the connection was handed over. All 6 bytes must go out in the one
    // write.
    const bool sent =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
        ::write(fd, "hello\n", 6) == 6;
    close(fd);
    return sent ? "sent" : "refused";
}

mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    // lstat does not follow a link, so a link at path shows as a link. 0 stands for nothing there
    // and fails any S_ISSOCK test.
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

bool setMode(const QString &path, mode_t mode)
{
    // chmod takes no notice of the umask, so the file ends up with just this mode.
    return chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class TestLocalListener : public QObject
{
    Q_OBJECT
private slots:
    void handsOverOwnConnections();
    void otherUserKeptOut_data();
    void otherUserKeptOut();
    void staleSocketReplaced();
    void whatIsNotOursLeftAlone_data();
    void whatIsNotOursLeftAlone();
    void closeRemovesOnlyItsOwnFile();
};

void TestLocalListener::handsOverOwnConnections()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"app.socket"_s);
    LocalListener listener;
    QVERIFY(listener.listen(path));
    QVERIFY(listener.isListening());
    QVERIFY(S_ISSOCK(modeOf(path)));
    // The mask drops the file type bits tested above and leaves the permissions: read and write
    // for the owner, nothing for anyone else.
    QCOMPARE(modeOf(path) & 07777, mode_t(0600));

    QSignalSpy handed(&listener, &LocalListener::newConnection);
    StreamSocket client;
    client.connectToPath(path);
    QVERIFY(handed.wait(2000));
    auto *accepted = handed.first().first().value<StreamSocket *>();
    QVERIFY(accepted->isConnected());
    // The listener owns what it hands over: the connection outlives close(), but not the listener
    // itself.
    QCOMPARE(accepted->parent(), &listener);
    QVERIFY(client.write("to the listener\n"));
    QTRY_VERIFY(accepted->canReadLine());
    QCOMPARE(accepted->readAll(), QByteArray("to the listener\n"));
    QVERIFY(accepted->write("back\n"));
    QTRY_VERIFY(client.canReadLine());
    QCOMPARE(client.readAll(), QByteArray("back\n"));

    listener.close();
    QVERIFY(!listener.isListening());
    QVERIFY(!QFileInfo::exists(path));
    // The connection lives on without the listener.
    QVERIFY(accepted->write("still here\n"));
    QTRY_VERIFY(client.canReadLine());
}

void TestLocalListener::otherUserKeptOut_data()
{
    QTest::addColumn<mode_t>("socketMode");
    QTest::addColumn<QByteArray>("theirConnection");
    // 0 leaves the mode as listen() set it. Connecting needs write permission on the socket file,
    // which 0600 denies another user.
    QTest::newRow("as the listener made it") << mode_t(0) << QByteArray("refused");
    // Even with the file opened to all, their connection is dropped unread.
    QTest::newRow("file opened to all") << mode_t(0666) << QByteArray("sent");
}

void TestLocalListener::otherUserKeptOut()
{
    QFETCH(mode_t, socketMode);
    QFETCH(QByteArray, theirConnection);
    if (!OtherUser::available())
        QSKIP("acting as another user needs root");
    QTemporaryDir dir;
    // QTemporaryDir makes a folder for its owner alone. Without 0755 the other user could not
    // reach the path at all, and "refused" would say nothing about the socket file's own mode.
    QVERIFY(setMode(dir.path(), 0755));
    const QString path = dir.filePath(u"app.socket"_s);
    LocalListener listener;
    QVERIFY(listener.listen(path));
    if (socketMode != 0)
        QVERIFY(setMode(path, socketMode));
    QSignalSpy handed(&listener, &LocalListener::newConnection);
    // The time runs from before their attempt: if that takes 100 ms, the wait below lasts 600.
    const QDeadlineTimer sentAt(700);
    QCOMPARE(OtherUser::runAsNobody([&] { return connectAndSend(path); }),
             std::optional(theirConnection));
    QVERIFY(!QTest::qWaitFor([&] { return !handed.isEmpty(); }, int(sentAt.remainingTime())));
    // This user's connection still gets through, and the count of 1 after it also shows that
    // theirs was not handed over late.
    QCOMPARE(connectAndSend(path), QByteArray("sent"));
    QVERIFY(handed.wait(2000));
    QCOMPARE(handed.size(), 1);
}

void TestLocalListener::staleSocketReplaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"app.socket"_s);
    // bind() fails on a path that exists, so listen() can succeed here only by getting the old
    // file out of the way.
    QVERIFY(leaveStaleSocket(path));
    LocalListener listener;
    QVERIFY(listener.listen(path));
    QCOMPARE(modeOf(path) & 07777, mode_t(0600));
    QSignalSpy handed(&listener, &LocalListener::newConnection);
    QCOMPARE(connectAndSend(path), QByteArray("sent"));
    QVERIFY(handed.wait(2000));
}

void TestLocalListener::whatIsNotOursLeftAlone_data()
{
    QTest::addColumn<QString>("found");
    QTest::newRow("a file") << u"file"_s;
    QTest::newRow("a link to a stale socket") << u"link"_s;
    QTest::newRow("a listener that answers") << u"listener"_s;
    QTest::newRow("another user's stale socket") << u"theirs"_s;
}

void TestLocalListener::whatIsNotOursLeftAlone()
{
    QFETCH(QString, found);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"app.socket"_s);
    LocalListener first;
    if (found == u"file"_s) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
    } else if (found == u"link"_s) {
        // The target by itself would be a stale socket to replace; the link at path is what must
        // make listen() refuse.
        QVERIFY(leaveStaleSocket(dir.filePath(u"elsewhere.socket"_s)));
        QVERIFY(QFile::link(dir.filePath(u"elsewhere.socket"_s), path));
    } else if (found == u"listener"_s) {
        QVERIFY(first.listen(path));
    } else {
        if (!OtherUser::available())
            QSKIP("acting as another user needs root");
        // The other user has to create a file in this folder. This process runs as root and could
        // remove it, so permissions alone would not stop the listener.
        QVERIFY(setMode(dir.path(), 0777));
        const auto bound =
            OtherUser::runAsNobody([&] { return QByteArray(leaveStaleSocket(path) ? "y" : "n"); });
        QCOMPARE(bound, std::optional(QByteArray("y")));
    }
    // This mode carries the file type too, so a file, link or socket swapped for another type
    // would show.
    const mode_t before = modeOf(path);
    LocalListener listener;
    QVERIFY(!listener.listen(path));
    QVERIFY(!listener.isListening());
    QCOMPARE(modeOf(path), before);
    if (found == u"file"_s) {
        // An unchanged mode would not reveal a file emptied or rewritten, so the content is
        // compared as well.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine"));
    } else if (found == u"listener"_s) {
        // The first listener must still take connections after the second one's failed attempt on
        // its path.
        QSignalSpy handed(&first, &LocalListener::newConnection);
        QCOMPARE(connectAndSend(path), QByteArray("sent"));
        QVERIFY(handed.wait(2000));
    }
}

// A later run that took the path over keeps its socket file.
void TestLocalListener::closeRemovesOnlyItsOwnFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"app.socket"_s);
    LocalListener listener;
    QVERIFY(listener.listen(path));
    // With a new socket file under the same name, a close() that went by the path alone would
    // delete the wrong one.
    QVERIFY(QFile::remove(path));
    QVERIFY(leaveStaleSocket(path));
    listener.close();
    // A missing file fails here as well, since modeOf() then gives 0.
    QVERIFY(S_ISSOCK(modeOf(path)));
}

QTEST_GUILESS_MAIN(TestLocalListener)
#include "test_locallistener.moc"
