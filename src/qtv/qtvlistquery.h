#pragma once

#include "live/endpoint.h"
#include "net/streamsocket.h"
#include "qtv/qtvlists.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

// Asks one QTV proxy for one of its lists over TCP, on the event loop. It
// reads at most QtvLists::kMaxReplyBytes, and ends once the reply is
// whole, the proxy closes, or the time-out passes since the start.
class QtvListQuery : public QObject
{
    Q_OBJECT
public:
    explicit QtvListQuery(QObject *parent = nullptr);
    ~QtvListQuery() override;

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // A query under way is dropped without finished().
    void start(const Endpoint &proxy, QtvLists::Kind kind);
    void cancel();
    bool isRunning() const { return m_socket != nullptr; }
    QtvLists::Kind kind() const { return m_kind; }

    inline static constexpr int kDefaultTimeoutMs = 3000;

signals:
    // problem is empty when the proxy answered (its own refusal is in
    // reply.error); otherwise it says for the user what went wrong.
    void finished(const QtvLists::Reply &reply, const QString &problem);

private:
    void readReply(bool closed);
    void finish(const QtvLists::Reply &reply, const QString &problem);

    QPointer<StreamSocket> m_socket;
    QTimer m_timeout;
    QByteArray m_received;
    QtvLists::Kind m_kind = QtvLists::Kind::Sources;
    int m_timeoutMs = kDefaultTimeoutMs;
};
