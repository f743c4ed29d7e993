#pragma once

#include "alerts/alert.h"
#include "alerts/alertconditions.h"
#include "live/endpoint.h"

#include <QList>

// The alerts the user set, bounded at Alerts::kMaxAlerts, each with what
// it remembers of its server. Answers and silences come by server; the
// list says which alerts spoke and which ended.
class AlertList
{
public:
    enum class Added
    {
        Added,
        AlreadySet, // that server has an alert of that kind
        Full,       // kMaxAlerts are set
        NotAskable, // the address is no server that can be asked
    };

    // An alert that spoke, and what it said.
    struct Spoken
    {
        Alert alert;
        QString text;
    };

    Added add(const Alert &alert);
    // False when no alert of that kind is set on that server.
    bool remove(const Alert &alert);
    bool contains(AlertKind kind, const QByteArray &address) const;
    void clear() { m_entries.clear(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }

    QList<Alert> alerts() const;
    // The servers to ask, each once ("a.b.c.d" and "a.b.c.d:27500" are one).
    QList<Endpoint> servers() const;

    // server answered: its alerts compare the answer with the one before.
    QList<Spoken> answered(const Endpoint &server, const ServerDetails &details,
                           const QStringList &friends);
    // server left an ask unanswered: the alerts that have now gone
    // Alerts::kSilentTriesToEnd asks in a row without an answer leave the
    // list, and are returned.
    QList<Alert> silent(const Endpoint &server);

private:
    struct Entry
    {
        Alert alert;
        Endpoint server;
        AlertConditions::Memory memory;
        int silentTries = 0;
    };
    QList<Entry> m_entries;
};
