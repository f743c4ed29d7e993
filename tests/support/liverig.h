#pragma once

#include "gamerig.h"

#include <QList>
#include <QString>
#include <QStringList>

// The live rig the list and window tests play against: the master double,
// real QuakeWorld servers (mvdsv with KTX) that register with it by
// heartbeat, and when asked a NetQuake server (darkplaces-server) and a
// silent entry that the master lists beside them. Everything runs under
// the rig's time limit and ends with it.
class LiveRig
{
public:
    struct Plan
    {
        QStringList quakeWorldNames; // one server each, started in this order
        QStringList serverSettings;  // "+command value" for each QuakeWorld server
        QString netQuakeName = {};   // empty: no NetQuake server
        bool silentEntry = false;    // a listed address that never answers
    };

    explicit LiveRig(int secondsLimit = 120) : m_seconds(secondsLimit), m_rig(secondsLimit) {}

    // Starts what plan asks for; false, with error() telling what did not
    // start, when anything failed.
    bool start(const Plan &plan);
    // Before start(): the first servers QuakeWorld servers stream their
    // match to the stand-in QTV proxy (started with qtvArgs besides),
    // which the master lists too.
    void streamFirst(int servers, const QStringList &qtvArgs = {})
    {
        m_streamed = servers;
        m_qtvArgs = qtvArgs;
    }
    QString error() const { return m_error; }
    GameRig &rig() { return m_rig; }

    Endpoint master;
    QList<Endpoint> quakeWorld; // registered with the master, in plan's order
    Endpoint netQuake;
    Endpoint silent;
    Endpoint qtv; // the stand-in QTV proxy, when servers stream

private:
    bool fail(const QString &what);
    bool startQtv();

    int m_seconds;
    GameRig m_rig;
    QString m_error;
    int m_streamed = 0;
    QStringList m_qtvArgs;
};
