#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <functional>

// The probe as the pages see it, without the system's ping: the record
// shown in list row `row` gets "***", then the answer set for its address
// ("Error" when none), and the rows are refilled.
struct FakeProbe
{
    struct Call
    {
        int offset;
        int row;
        QByteArray address;
    };
    QHash<QByteArray, QByteArray> answers;
    QList<Call> calls;
    // Runs while the probe waits, as other handlers would.
    std::function<void()> whileWaiting;

    static FakeProbe &instance();
};
