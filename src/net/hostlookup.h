#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

struct LookupRequest;

// Looks a host name up to its IPv4 addresses without ever blocking the
// event loop: the system's resolver works on its own, and its answer is
// looked for on a short timer. One look-up at a time; a new one, or
// abandon(), drops the one before without a word from it.
class HostLookup : public QObject
{
    Q_OBJECT
public:
    explicit HostLookup(QObject *parent = nullptr);
    ~HostLookup() override;

    // A dotted IPv4 address ("a.b.c.d") is answered on the next turn of
    // the event loop without asking the resolver.
    void lookUp(const QString &host);
    // No answer comes from the look-up under way.
    void abandon();
    bool isRunning() const { return m_poll.isActive(); }

    // The address a dotted IPv4 address names, in host byte order;
    // nothing for anything else.
    static std::optional<quint32> ipv4Literal(const QString &host);

signals:
    // The host's IPv4 addresses in the resolver's order, each once; empty
    // when the name is not known or has no IPv4 address.
    void finished(const QList<quint32> &addresses);

private:
    void poll();

    std::unique_ptr<LookupRequest> m_request;
    std::optional<quint32> m_literal;
    QTimer m_poll;
};
