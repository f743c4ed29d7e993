/*
 * Derives control heights and scroll limits by integer arithmetic, each inner height from the one
 * around it.
 */
#include "display/listlayout.h"

#include <algorithm>

namespace ListLayout {

Heights heightsFor(int windowHeight)
{
    Heights h;
    h.window = std::max(windowHeight, kMinWindowHeight);
    h.tab = h.window - kTabTop - 650;
    h.frame = h.tab - 400;
    h.scrollBar = h.frame - 350;
    h.progressTop = h.window - 600;
    return h;
}

int visibleRows(int frameHeight, int serverCount)
{
    // At the minimum window height the frame is 3120, and (3120 - 240) / 555 fits 5 whole rows.
    const int fit = std::max(0, (frameHeight - kRowTop) / kRowPitch);
    return std::clamp(fit, 0, std::max(0, serverCount));
}

int scrollMaximum(int serverCount, int rows)
{
    return std::max(0, serverCount - rows);
}

} // namespace ListLayout
