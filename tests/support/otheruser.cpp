/*
 * Runs a function as the user nobody in a forked child, which sends the resulting bytes back
 * through a pipe and reports success by its exit status. uid() and gid() need available() to hold
 * first.
 */
#include "otheruser.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OtherUser {

namespace {
const passwd *nobody()
{
    return getpwnam("nobody");
}
} // namespace

bool available()
{
    return getuid() == 0 && nobody() != nullptr;
}

uid_t uid()
{
    return nobody()->pw_uid;
}

gid_t gid()
{
    return nobody()->pw_gid;
}

std::optional<QByteArray> runAsNobody(const std::function<QByteArray()> &body)
{
    if (!available())
        return std::nullopt;
    const uid_t u = uid();
    const gid_t g = gid();
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The groups go before the user: after setuid the child may no longer change them.
        if (setgroups(0, nullptr) != 0 || setgid(g) != 0 || setuid(u) != 0)
            _exit(2);
        const QByteArray out = body();
        const ssize_t n = write(fds[1], out.constData(), size_t(out.size()));
        _exit(n == out.size() ? 0 : 1);
    }
    // While the parent held this end open, read would never see the end of the data.
    close(fds[1]);
    QByteArray out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

} // namespace OtherUser
