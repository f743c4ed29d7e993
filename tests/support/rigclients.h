#pragma once

#include "live/endpoint.h"

#include <QByteArray>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

// Game clients of our own for the rig: each joins a real server by the
// game's handshake and stays on it, sending a packet that does nothing
// every second, until it is destroyed. Nothing is drawn or played; the
// server lists the client in its status.
class RigClient
{
public:
    virtual ~RigClient() = default;
    RigClient(const RigClient &) = delete;
    RigClient &operator=(const RigClient &) = delete;

    // A QuakeWorld client: getchallenge, then connect with a userinfo
    // holding name (Quake's character set, sent as bytes), spectator and
    // team.
    static std::unique_ptr<RigClient> joinQuakeWorld(const Endpoint &server, const QByteArray &name,
                                                     bool spectator = false,
                                                     const QByteArray &team = {});
    // A NetQuake client: CCREQ_CONNECT, then the name as a console command
    // over the connection the server accepted.
    static std::unique_ptr<RigClient> joinNetQuake(const Endpoint &server, const QByteArray &name);

    // Leaves the server as a game does when it quits, so that the place
    // is free at once (a client that just goes silent holds it until the
    // server times it out); it then sends nothing more.
    virtual void leave() {}

protected:
    RigClient();
    // The first reply from server that passes accept, within timeoutMs.
    QByteArray exchange(const QByteArray &request,
                        const std::function<bool(const QByteArray &)> &accept,
                        int timeoutMs = 3000);
    void keepAlive(std::function<QByteArray()> packet);
    void stopKeepingAlive();

    QUdpSocket m_socket;
    Endpoint m_server;

private:
    QTimer m_keepAlive;
};
