// The kernel's receive stamps, read through SIOCGSTAMPNS: after a socket
// has asked for it once, the kernel stamps every datagram as it arrives
// and keeps the stamp of the one read last.
#include "live/receivestamp.h"

#include <ctime>
#include <sys/ioctl.h>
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
} // namespace

void enable(qintptr socket)
{
    // The first ask turns stamping on; it fails, as nothing has come yet.
    timespec stamp{};
    ioctl(int(socket), SIOCGSTAMPNS, &stamp);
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

void enable(qintptr) {}

qint64 ageOfLastRead(qintptr)
{
    return 0;
}

#endif

} // namespace ReceiveStamp
