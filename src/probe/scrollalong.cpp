/*
 * Pure arithmetic on the scroll bar's numbers; it moves nothing itself.
 */
#include "probe/scrollalong.h"

std::optional<int> scrollAlongValue(int pingIndex, int value, int visibleRows, int maximum)
{
    const int lastRow = value + visibleRows - 1;
    if (pingIndex < lastRow)
        return std::nullopt;
    // With value 0, 10 rows and maximum 50, probing record 9 gives 9.
    if (value + visibleRows < maximum)
        return lastRow == value ? value + 1 : lastRow;
    return maximum;
}
