#pragma once

// Ports on 127.0.0.1 for the tests' servers, and for addresses where
// nothing listens.
#include <QtGlobal>

// A UDP or TCP port that nothing uses right now: bound, then let go.
// Another process may take it before the caller does.
quint16 freeUdpPort();
quint16 freeTcpPort();

// Runs start(port) with a UDP port free a moment ago. When the port was
// taken in between, start's program cannot have it and start answers
// nothing (an empty optional or pointer, or false); start runs again with
// a new port, up to tries times in all. Answers the last start's answer.
template <typename Start>
auto onFreeUdpPort(Start start, int tries = 3) -> decltype(start(quint16()))
{
    for (int attempt = 1;; ++attempt) {
        auto started = start(freeUdpPort());
        if (started || attempt >= tries)
            return started;
    }
}
