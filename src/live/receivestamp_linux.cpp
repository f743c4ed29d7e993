// The kernel's receive stamps, read through SIOCGSTAMPNS: after a socket
// has asked for it once, the kernel stamps every datagram as it arrives
// and keeps the stamp of the one read last.
#include "live/receivestamp.h"

#include <ctime>
#include <sys/ioctl.h>
#include <sys/socket.h>
#if __has_include(<linux/sockios.h>)
#include <linux/sockios.h>
#endif

namespace ReceiveStamp {

#ifdef SIOCGSTAMPNS

namespace {
// A stamp older than this is not believed: the wall clock was set since.
constexpr qint64 kMostAgeNs = qint64(60) * 1000 * 1000 * 1000;

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000 * 1000 * 1000 + t.tv_nsec;
}

void askForStamps(int socket)
{
    // The first ask turns stamping on; it fails, as nothing has come yet.
    timespec stamp{};
    ioctl(socket, SIOCGSTAMPNS, &stamp);
}
} // namespace

void turnOn()
{
    // The kernel turns stamping on for the whole system a little later
    // when no socket had it on; one socket kept open for the program's
    // life keeps it on, so the sockets of later queries stamp at once.
    static const int keeper = [] {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd >= 0)
            askForStamps(fd);
        return fd;
    }();
    Q_UNUSED(keeper);
}

void enable(qintptr socket)
{
    turnOn();
    askForStamps(int(socket));
}

qint64 ageOfLastRead(qintptr socket)
{
    timespec stamp{};
    timespec now{};
    if (socket < 0 || ioctl(int(socket), SIOCGSTAMPNS, &stamp) != 0 ||
        clock_gettime(CLOCK_REALTIME, &now) != 0)
        return 0;
    const qint64 age = nanoseconds(now) - nanoseconds(stamp);
    return age > 0 && age < kMostAgeNs ? age : 0;
}

#else

void turnOn() {}

void enable(qintptr) {}

qint64 ageOfLastRead(qintptr)
{
    return 0;
}

#endif

} // namespace ReceiveStamp
