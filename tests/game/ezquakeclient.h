#pragma once

#include "live/endpoint.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Debian's ezQuake for tests that drive a real client: made-up client data
// and the rig's map in a temporary base folder (also its HOME), a small
// window, 30 frames a second without using a whole core, its console
// written to qw/qconsole.log, and no contact with the Internet. It runs
// under `timeout` with the given limit and is stopped by its PID. The
// command pipe the client makes in /tmp is removed once it has ended,
// unless the pipe was there before it started.
class EzQuakeClient
{
public:
    static QString program();
    static bool isInstalled();

    explicit EzQuakeClient(int secondsLimit);
    ~EzQuakeClient();
    EzQuakeClient(const EzQuakeClient &) = delete;
    EzQuakeClient &operator=(const EzQuakeClient &) = delete;

    // Lays out the base folder and starts the client on the X server named
    // by DISPLAY; true once its console says it has started. On false,
    // error() says why.
    bool start();
    // Ends the client (SIGTERM, which timeout passes on, then SIGKILL).
    void stop();

    QString consoleLog() const;
    // The end of the console log, for a failure message.
    QString consoleTail() const { return consoleLog().right(1500); }
    QString error() const { return m_error; }
    bool isRunning() const;

private:
    QString layOut();

    int m_seconds;
    QTemporaryDir m_base;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
    QString m_pipeMade; // the client's command pipe, when it was not there before
};

// Who is on a QuakeWorld server by its status reply; -1 for both when it
// does not answer within half a second. A spectator shows frags "S" or
// -9999, or a negative ping.
struct WhoIsOn
{
    int players = 0;
    int spectators = 0;
};
WhoIsOn whoIsOn(const Endpoint &server);
