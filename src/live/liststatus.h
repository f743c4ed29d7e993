#pragma once

#include "live/statusstore.h"

#include <QList>
#include <QObject>

// The full status of the servers of the list held now, by address: what
// a live update brought, renewed by what the servers answer Ping All and
// the Find window. One object owns it and alone changes it; everyone else
// reads it and hears of its changes, as from the server table.
class ListStatus : public QObject
{
    Q_OBJECT
public:
    explicit ListStatus(QObject *parent = nullptr) : QObject(parent) {}

    std::optional<ServerDetails> details(const Endpoint &server) const
    {
        return m_store.details(server);
    }
    std::optional<ServerDetails> detailsOfListed(QByteArrayView address) const
    {
        return m_store.detailsOfListed(address);
    }
    // The QTV streams of a server's match (see StatusStore::streams).
    QList<QtvStream> streams(const Endpoint &server) const { return m_store.streams(server); }
    QList<QtvStream> streamsOfListed(QByteArrayView address) const
    {
        return m_store.streamsOfListed(address);
    }
    bool contains(const Endpoint &server) const { return m_store.contains(server); }
    qsizetype size() const { return m_store.size(); }

    // A new list's status as a whole (empty for a list that came without
    // any); then reset().
    void replace(const StatusStore &store);
    // What servers answered replaces what was kept of them; those that
    // went silent lose theirs. Then changed().
    void take(const StatusStore &answers, const QList<Endpoint> &silent);

signals:
    // The status is another list's: every server's may differ.
    void reset();
    // Some servers' status changed.
    void changed();

private:
    StatusStore m_store;
};
