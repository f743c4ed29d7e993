#pragma once

#include "live/endpoint.h"
#include "status/qtvstreams.h"

#include <QObject>
#include <QPointer>

class DatagramSocket;

// Asks one game server who watches its streams ("qtvusers"), from one UDP
// socket on the event loop. Each ask() sends one query; a reply from any
// other address, or one that does not read, is ignored.
class QtvViewersQuery : public QObject
{
    Q_OBJECT
public:
    explicit QtvViewersQuery(QObject *parent = nullptr);
    ~QtvViewersQuery() override;

    void ask(const Endpoint &server);
    // No further answer comes from what was asked before.
    void cancel();

signals:
    void answered(const QList<QtvStreams::Viewers> &viewers);

private:
    void readReplies();

    QPointer<DatagramSocket> m_socket;
    Endpoint m_server;
};
