#pragma once

#include "live/endpoint.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// Our stand-ins for what Debian does not package, on loopback: QuakeWorld
// proxies (dravimor-proxyd) and relays that give a server distance
// (dravimor-distanced). Each runs under `timeout` with the given limit
// and is stopped by its PID when this goes.
class StandIns
{
public:
    explicit StandIns(int secondsLimit = 120) : m_seconds(secondsLimit) {}
    ~StandIns();
    StandIns(const StandIns &) = delete;
    StandIns &operator=(const StandIns &) = delete;

    QString error() const { return m_error; }

    // A stand-in proxy with these arguments (see dravimor-proxyd); its
    // address once it listens.
    std::optional<Endpoint> startProxy(const QStringList &args);
    // A relay on bind in front of server, holding replies back by sender
    // (delays: "ADDRESS=MS"); its address once it listens.
    std::optional<Endpoint> startRelay(const QString &bind, const Endpoint &server,
                                       const QStringList &delays);
    // The prx chain of the next game client that tries to go through the
    // proxy at address; nothing when none comes within timeoutMs.
    std::optional<QByteArray> nextConnect(const Endpoint &proxy, int timeoutMs);

private:
    struct Child
    {
        std::unique_ptr<QProcess> process;
        Endpoint address;
    };
    std::optional<Endpoint> start(const QString &tool, const QStringList &args,
                                  const QByteArray &announce);

    int m_seconds;
    QString m_error;
    std::vector<Child> m_children;
};
