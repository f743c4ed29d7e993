#pragma once

#include <QtGlobal>

// How queries to masters and servers are paced, as the well-behaved
// server browsers do: a few tries each, a time-out per try, and a cap on
// how many queries a second go out.
struct QueryPacing
{
    int tries = 3;
    int tryTimeoutMs = 1000;
    int queriesPerSecond = 100;
};

// The rate at which every one of servers is first asked within windowMs:
// never below base.queriesPerSecond, never above ceiling (unless base is
// faster). A long list speeds up; a short one keeps the base pace.
inline QueryPacing pacingToReachAll(QueryPacing base, qint64 servers, int windowMs, int ceiling)
{
    const qint64 window = qMax(1, windowMs);
    const qint64 needed = (qMax<qint64>(servers, 0) * 1000 + window - 1) / window;
    const qint64 floor = qMax(1, base.queriesPerSecond);
    base.queriesPerSecond = int(qBound(floor, needed, qMax<qint64>(ceiling, floor)));
    return base;
}
