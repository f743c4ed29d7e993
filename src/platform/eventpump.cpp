/*
 * Runs pending Qt events, or blocks the calling thread for positive durations.
 */
#include "platform/eventpump.h"

#include <QCoreApplication>
#include <QThread>

void QtEventPump::yield()
{
    QCoreApplication::processEvents();
}

void QtEventPump::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}
