#pragma once

#include <optional>

// Ping All's scrolling along: after the probe of record pingIndex, with
// the scroll bar at value with the given maximum and visibleRows rows,
// the new value of the scroll bar, or nothing when the record probed is
// above the last visible row. The list pages down so that the last row
// becomes the top row (moves by one with a single row), never past the
// maximum.
std::optional<int> scrollAlongValue(int pingIndex, int value, int visibleRows, int maximum);
