// One instance per user: the hand-over of a link over the local socket,
// and what the channel refuses.
#include "app/instancechannel.h"

#include <QtTest>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Checks InstanceChannel over real Unix sockets, each test in a temporary folder of its own. A
// channel listens on a path, handOver or the forked sender in sendAs delivers a line to it, and a
// QSignalSpy on textReceived shows whether the line got through. The other tests look at what
// listen does when something already stands at the path, and at which folders defaultPath accepts.
// Spies are set up before anything is sent, since the signal arrives through the event loop.
const QString kLink = u"qw://127.0.0.1:27500/observe"_s;

// Connects to path as the user uid in a child process and sends text; the
// child's exit status: 0 sent, 1 could not connect, 2 could not become uid.
int sendAs(uid_t uid, gid_t gid, const QString &path, const QByteArray &text)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        // The group changes first: once the user id is no longer root's, the process may not
        // change its group.
        if (setgid(gid) != 0 || setuid(uid) != 0)
            _exit(2);
        // Zeroed, so the path copied in below is followed by a zero byte.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            _exit(1);
        const ssize_t n = write(fd, text.constData(), size_t(text.size()));
        // A short or failed write also counts as 1. _exit skips the exit handlers and buffered
        // output that the child inherited from the test process.
        _exit(n == text.size() ? 0 : 1);
    }
    int status = 0;
    // The test's event loop stands still while it waits. The kernel queues the connection and
    // keeps the bytes, and the channel reads them once the caller waits on its spy.
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which is none of its own codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

class TestInstanceChannel : public QObject
{
    Q_OBJECT
private slots:
    void handsOverTheLink();
    void secondListenerRefused();
    void staleSocketReplaced();
    void foreignFileLeftAlone();
    void otherUserIgnored();
    void defaultPathNeedsPrivateFolder();
};

void TestInstanceChannel::handsOverTheLink()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dravimor.socket"_s);
    InstanceChannel running;
    QVERIFY(running.listen(path));
    struct stat st
    {
    };
    // lstat does not follow links, so the path itself has to be the socket.
    QCOMPARE(lstat(QFile::encodeName(path).constData(), &st), 0);
    QVERIFY(S_ISSOCK(st.st_mode));
    // Read and write for the owner, nothing for group or others.
    QCOMPARE(st.st_mode & 0777, 0600u);
    QSignalSpy received(&running, &InstanceChannel::textReceived);
    QVERIFY(InstanceChannel::handOver(path, kLink));
    // wait() counts only signals that arrive while it runs, so the text must come after handOver
    // has returned.
    QVERIFY(received.wait(2000));
    QCOMPARE(received.first().first().toString(), kLink);
    // A text of more than one line or too long never leaves.
    QVERIFY(!InstanceChannel::handOver(path, kLink + u"\nquit"_s));
    // A text of exactly kMaxText characters is already too long.
    QVERIFY(!InstanceChannel::handOver(path, QString(InstanceChannel::kMaxText, u'x')));
    // Nothing listens: the hand-over fails at once.
    QVERIFY(!InstanceChannel::handOver(dir.filePath(u"none"_s), kLink));
}

void TestInstanceChannel::secondListenerRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dravimor.socket"_s);
    InstanceChannel first;
    QVERIFY(first.listen(path));
    InstanceChannel second;
    QVERIFY(!second.listen(path));
    // The refused attempt must leave the first listener working.
    QVERIFY(first.isListening());
}

void TestInstanceChannel::staleSocketReplaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dravimor.socket"_s);
    {
        // A socket bound and closed, as a run that crashed leaves it.
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        // bind creates the file and close does not remove it. As nobody listens behind it,
        // connections are refused, unlike in secondListenerRefused.
        QCOMPARE(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        close(fd);
    }
    QVERIFY(QFileInfo::exists(path));
    InstanceChannel channel;
    QVERIFY(channel.listen(path));
    QSignalSpy received(&channel, &InstanceChannel::textReceived);
    // A full hand-over shows that the new socket is reachable, not just that listen returned true.
    QVERIFY(InstanceChannel::handOver(path, kLink));
    QVERIFY(received.wait(2000));
}

void TestInstanceChannel::foreignFileLeftAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dravimor.socket"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    InstanceChannel channel;
    // An ordinary file is no leftover socket: listen must fail and the content must survive.
    QVERIFY(!channel.listen(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("mine"));
}

// Even where another user can reach the socket, a line from them is
// dropped; the same line from this user arrives.
void TestInstanceChannel::otherUserIgnored()
{
    if (getuid() != 0)
        QSKIP("Acting as another user needs root");
    const passwd *nobody = getpwnam("nobody");
    QVERIFY(nobody);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dravimor.socket"_s);
    InstanceChannel channel;
    QVERIFY(channel.listen(path));
    QSignalSpy received(&channel, &InstanceChannel::textReceived);
    // QTemporaryDir makes its folder for the owner only; the other user must be able to pass
    // through it to reach the socket.
    QCOMPARE(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0666), 0);
    // Exit status 0 means the line was delivered, so the silence that follows is the channel's
    // doing and not that of the file permissions.
    QCOMPARE(sendAs(nobody->pw_uid, nobody->pw_gid, path, kLink.toUtf8() + '\n'), 0);
    QVERIFY(!received.wait(700));
    QCOMPARE(sendAs(getuid(), getgid(), path, kLink.toUtf8() + '\n'), 0);
    QVERIFY(received.wait(2000));
    // Still one: the other user's line has not turned up late.
    QCOMPARE(received.size(), 1);
}

void TestInstanceChannel::defaultPathNeedsPrivateFolder()
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir dir;
    QCOMPARE(chmod(QFile::encodeName(dir.path()).constData(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    QCOMPARE(InstanceChannel::defaultPath(), dir.filePath(u"dravimor.socket"_s));
    QCOMPARE(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    QVERIFY(InstanceChannel::defaultPath().isEmpty());
    qputenv("XDG_RUNTIME_DIR", "relative/dir");
    QVERIFY(InstanceChannel::defaultPath().isEmpty());
    qunsetenv("XDG_RUNTIME_DIR");
    QVERIFY(InstanceChannel::defaultPath().isEmpty());
    // A null value means the variable was not set, and it then stays unset; an empty value is put
    // back as empty.
    if (!saved.isNull())
        qputenv("XDG_RUNTIME_DIR", saved);
}

// No widgets are used, so the test runs without a display.
QTEST_GUILESS_MAIN(TestInstanceChannel)
#include "test_instancechannel.moc"
