// The system calls behind CommandPipe, kept apart from the plain logic.
#include "join/commandpipe.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CommandPipe {

namespace {
// Whether st describes a FIFO of this user, as the game makes it.
bool isOwnPipe(const struct stat &st)
{
    return S_ISFIFO(st.st_mode) && st.st_uid == getuid();
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A reader that goes away between the open and the write would end this
// program with SIGPIPE: the signal is held back for the write, and one
// that came is taken off again.
ssize_t writeWithoutSigpipe(int fd, const QByteArray &bytes)
{
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    ssize_t written = -1;
    do {
        written = write(fd, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    const int writeError = errno;
    if (written < 0 && writeError == EPIPE && !sigismember(&previous, SIGPIPE)) {
        const timespec noWait{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = writeError;
    return written;
}
} // namespace

QString loginName()
{
    const char *name = getlogin();
    return name ? QString::fromLocal8Bit(name) : QString();
}

Result writeToPipe(const QString &path, const QByteArray &bytes)
{
    // Up to PIPE_BUF bytes go into a pipe at once or not at all, so the
    // game never reads half a line.
    if (bytes.isEmpty() || bytes.size() > PIPE_BUF)
        return Result::Failed;
    const QByteArray name = QFile::encodeName(path);
    struct stat before
    {
    };
    if (lstat(name.constData(), &before) != 0 || !isOwnPipe(before))
        return Result::NoPipe;
    // O_NOFOLLOW: a link put there after the check is not followed;
    // O_NONBLOCK: without a reader the open fails at once (ENXIO) instead
    // of waiting for one.
    Descriptor fd(open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENXIO                        ? Result::NoReader
               : (errno == ELOOP || errno == ENOENT) ? Result::NoPipe
                                                     : Result::Failed;
    // The file opened must be the pipe checked, not one swapped in between.
    struct stat opened
    {
    };
    if (fstat(fd.get(), &opened) != 0 || !isOwnPipe(opened) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino)
        return Result::NoPipe;
    const ssize_t written = writeWithoutSigpipe(fd.get(), bytes);
    if (written == bytes.size())
        return Result::Written;
    if (written < 0 && errno == EAGAIN)
        return Result::Full;
    return written < 0 && errno == EPIPE ? Result::NoReader : Result::Failed;
}

} // namespace CommandPipe
