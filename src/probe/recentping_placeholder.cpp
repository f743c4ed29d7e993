/*
 * Passes the ping on to a settable callback; calling an empty std::function would throw.
 */
#include "probe/recentping_placeholder.h"

#include "ui/quake.h"

void Quake::rping_Click(int index)
{
    if (recentPingPlaceholder)
        recentPingPlaceholder(index);
}
