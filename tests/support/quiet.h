#pragma once

// Checks that something does not happen. The span to watch is measured
// from the event that could cause it (a query sent, a cancel), not from
// the moment of the check, so a busy machine that runs the check late
// does not shorten it.
#include <QDeadlineTimer>
#include <QTest>
#include <functional>

// Runs the event loop (at least once) until `until` has passed; false as
// soon as happened() holds.
inline bool staysQuiet(const std::function<bool()> &happened, const QDeadlineTimer &until)
{
    return !QTest::qWaitFor(happened, int(qMax<qint64>(0, until.remainingTime())));
}
