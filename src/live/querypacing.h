#pragma once

// How queries to masters and servers are paced, as the well-behaved
// server browsers do: a few tries each, a time-out per try, and a cap on
// how many queries a second go out.
struct QueryPacing
{
    int tries = 3;
    int tryTimeoutMs = 1000;
    int queriesPerSecond = 100;
};
