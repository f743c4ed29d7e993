/*
 * Builds a small network with distances on loopback, one process after another. The order follows
 * the addresses: the relay needs the server's, the far proxy the relay's, the near proxy both of
 * those, and the master lists all but the server itself. The first failure ends start() with its
 * reason in error().
 */
#include "routerig.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
QString text(const Endpoint &e)
{
    return QString::fromLatin1(e.text());
}
} // namespace

RouteRig::RouteRig(int secondsLimit)
    : m_seconds(secondsLimit), m_rig(secondsLimit), m_standIns(secondsLimit)
{
}

bool RouteRig::fail(const QString &what, const QString &why)
{
    m_error = what + u": "_s + why;
    return false;
}

bool RouteRig::start()
{
    const auto mvdsv = m_rig.startQuakeWorld(u"Distant server"_s, {}, 0,
                                             {u"+serverinfo"_s, u"countrycode"_s, u"se"_s});
    if (!mvdsv)
        return fail(u"mvdsv"_s, m_rig.error());
    server = *mvdsv;
    const auto relayed = m_standIns.startRelay(
        u"127.0.0.3"_s, server, {u"127.0.0.1=100"_s, u"127.0.0.2=60"_s, u"127.0.0.4=5"_s});
    if (!relayed)
        return fail(u"the relay"_s, m_standIns.error());
    relay = *relayed;
    const auto far =
        m_standIns.startProxy({u"--bind"_s, u"127.0.0.4"_s, u"--name"_s, u"Far proxy"_s,
                               u"--ping"_s, text(relay), u"--delay"_s, u"127.0.0.1=100"_s});
    if (!far)
        return fail(u"the far proxy"_s, m_standIns.error());
    farProxy = *far;
    const auto near = m_standIns.startProxy({u"--bind"_s, u"127.0.0.2"_s, u"--name"_s,
                                             u"Near proxy"_s, u"--ping"_s, text(relay), u"--ping"_s,
                                             text(farProxy), u"--delay"_s, u"127.0.0.1=5"_s});
    if (!near)
        return fail(u"the near proxy"_s, m_standIns.error());
    nearProxy = *near;
    const auto listing = m_rig.startMaster({QString::number(m_seconds), u"--qw"_s, text(relay),
                                            u"--qw"_s, text(nearProxy), u"--qw"_s, text(farProxy)});
    if (!listing)
        return fail(u"the master double"_s, m_rig.error());
    master = *listing;
    // The proxies ping every half second.
    QTest::qWait(1200);
    return true;
}
