#pragma once

#include <functional>

// Until the Recent page has its own ping, Ping All's Recent branch calls
// this stand-in; tests set it to see the calls. The Recent page's
// rping_Click replaces recentping_placeholder.cpp when it arrives.
inline std::function<void(int)> recentPingPlaceholder;
