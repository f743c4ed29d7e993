/*
 * Waits by running a nested event loop: waitFor() ties a signal to a WaitWake, and
 * waitUntilWoken() returns when that wake or the time limit quits the loop.
 */
#include "platform/eventpump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <utility>

void WaitWake::wake()
{
    if (std::exchange(m_woken, true))
        return;
    emit woke();
}

void QtEventPump::yield()
{
    QCoreApplication::processEvents();
}

void QtEventPump::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

bool QtEventPump::waitUntilWoken(WaitWake &wake, int ms)
{
    if (wake.isWoken())
        return true;
    QEventLoop loop;
    QObject::connect(&wake, &WaitWake::woke, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (ms >= 0)
        limit.start(ms);
    loop.exec();
    // The flag, not the loop's end, tells a wake from a timeout.
    return wake.isWoken();
}
