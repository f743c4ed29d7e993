#pragma once

#include "gamerig.h"
#include "standins.h"

#include <memory>

// Distance on loopback for the route tests, each loopback address a place
// of its own: a real mvdsv (saying countrycode "se" itself) behind a relay
// at 127.0.0.3 that makes it 100 ms from this machine (127.0.0.1), 60 ms
// from the near proxy (127.0.0.2) and 5 ms from the far one (127.0.0.4);
// the far proxy is 100 ms from this machine, the near one 5 ms; the near
// proxy pings the far one and the relay, the far one the relay. A master
// double lists the relay and both proxies. So the fastest way to the
// server goes through the near proxy, then the far one: about 10 ms.
class RouteRig
{
public:
    explicit RouteRig(int secondsLimit = 120);

    // False, with error() telling what did not start, when anything failed.
    // Returns once the proxies have pinged what they ping.
    bool start();
    QString error() const { return m_error; }

    GameRig &rig() { return m_rig; }
    StandIns &standIns() { return m_standIns; }

    Endpoint server;    // the mvdsv itself
    Endpoint relay;     // where the list has it
    Endpoint nearProxy; // "Near proxy"
    Endpoint farProxy;  // "Far proxy"
    Endpoint master;

private:
    bool fail(const QString &what, const QString &why);

    int m_seconds;
    GameRig m_rig;
    StandIns m_standIns;
    QString m_error;
};
