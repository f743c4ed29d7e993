#pragma once

#include "live/endpoint.h"
#include "live/statusprotocol.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

class QProcess;

// Real game servers and our doubles on loopback, for tests and demos.
// Every process runs under `timeout` with the rig's time limit and is
// stopped by its PID when the rig goes (or by stop()). Servers run in a
// tiny game world laid out in the rig's own temporary folder, which is
// also their HOME, so nothing is written elsewhere.
class GameRig
{
public:
    explicit GameRig(int secondsLimit = 120);
    ~GameRig();
    GameRig(const GameRig &) = delete;
    GameRig &operator=(const GameRig &) = delete;

    // Why the last start failed.
    QString error() const { return m_error; }
    // The game world's folder, laid out on first use.
    std::optional<QString> world();

    // An mvdsv with KTX on 127.0.0.1:port (0: a free port, another one
    // when that is taken before the server binds it); with a master,
    // it registers there by heartbeat. Returns its address once it answers
    // a status query.
    // settings: more "+command value" arguments before the map loads.
    std::optional<Endpoint> startQuakeWorld(const QString &hostname,
                                            const std::optional<Endpoint> &master = {},
                                            quint16 port = 0, const QStringList &settings = {});
    // The same, also taking QTV proxies over TCP on its own port number
    // (qtv_streamport), so that a proxy can register with it.
    std::optional<Endpoint> startStreamingQuakeWorld(const QString &hostname,
                                                     const std::optional<Endpoint> &master = {},
                                                     const QStringList &settings = {});
    // A darkplaces-server speaking NetQuake, once it answers a server-info
    // request; port as above.
    std::optional<Endpoint> startNetQuake(const QString &hostname, quint16 port = 0);

    // The master double with these arguments (after the time limit); its
    // address once it listens.
    std::optional<Endpoint> startMaster(const QStringList &args = {});
    // Waits until the last started master double says it registered server.
    bool waitForRegistration(const Endpoint &server, int timeoutMs = 5000);

    // The stand-in QTV proxy (tools/qtvd) with these arguments after the
    // rig's time limit; its address, TCP and UDP, once it listens.
    std::optional<Endpoint> startQtv(const QStringList &args = {});
    // The next line the last started QTV stand-in prints that begins with
    // prefix ("registered ", "watch "), within timeoutMs.
    std::optional<QByteArray> waitForQtvLine(const QByteArray &prefix, int timeoutMs = 5000);

    // The status double with these arguments; the ports it serves by kind.
    struct StatusPorts
    {
        QList<Endpoint> quakeWorld, netQuake, mute, raw;
    };
    std::optional<StatusPorts> startStatus(const QStringList &args);

    // Stops the process serving address (a game server or double).
    void stop(const Endpoint &address);
    void stopAll();

    // A command for the server's console over its remote console (a
    // server started with "+sv_crypt_rcon 0 +rcon_password PASSWORD");
    // true once the server has answered it.
    static bool rcon(const Endpoint &server, const QByteArray &password, const QByteArray &command,
                     int timeoutMs = 1000);

    // One status query, waiting up to timeoutMs for a reply from server.
    static std::optional<ServerStatus> askStatus(const Endpoint &server, Protocol protocol,
                                                 int timeoutMs = 300);

    static QString mvdsvProgram();
    static QString darkplacesProgram();
    static QString toolProgram(const QString &name); // a double built with the project

private:
    struct Child
    {
        std::unique_ptr<QProcess> process;
        Endpoint address;
    };
    QProcess *launch(const QString &program, const QStringList &args, const QString &log);
    std::optional<Endpoint> startQuakeWorldOn(quint16 port, const QString &hostname,
                                              const std::optional<Endpoint> &master,
                                              const QStringList &settings);
    std::optional<Endpoint> startNetQuakeOn(quint16 port, const QString &hostname);
    // The server's address once it answers by hostname; otherwise (it
    // ended, or another server holds the port) nothing, the server stopped.
    std::optional<Endpoint> waitUntilAnswering(QProcess *process, const Endpoint &address,
                                               Protocol protocol, const QString &hostname);
    void stopChild(QProcess *process);
    // A double of tools/ that prints "listening on ADDRESS" first; the
    // process once it did, its address kept as the child's.
    QProcess *startListening(const QString &tool, const QStringList &args);
    std::optional<QByteArray> readLine(QProcess *process, int timeoutMs);

    int m_seconds;
    QTemporaryDir m_dir;
    bool m_worldMade = false;
    QString m_error;
    std::vector<Child> m_children;
    QProcess *m_master = nullptr;
    QProcess *m_qtv = nullptr;
};
