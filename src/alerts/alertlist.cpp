/*
 * Keeps the alerts with their parsed endpoint, their memory and a count of unanswered asks. Alerts
 * are set and removed by kind and address text, while answers and silences are matched by endpoint
 * and so reach every alert on that server. An answer sets the count back to 0; a silence raises it
 * and may end the alert.
 */
#include "alerts/alertlist.h"

AlertList::Added AlertList::add(const Alert &alert)
{
    const std::optional<Endpoint> server = listedEndpoint(alert.address);
    if (!server || !isServerAddress(*server))
        return Added::NotAskable;
    // Tested before the limit, so setting an alert again in a full list reports AlreadySet and not
    // Full.
    if (contains(alert.kind, alert.address))
        return Added::AlreadySet;
    if (m_entries.size() >= Alerts::kMaxAlerts)
        return Added::Full;
    Alert kept = alert;
    kept.serverName = Alerts::keptName(alert.serverName);
    // Starts with an empty memory and no silent tries, whatever an earlier alert of the same kind
    // had gathered.
    m_entries.append({kept, *server, {}, 0});
    return Added::Added;
}

bool AlertList::remove(const Alert &alert)
{
    return m_entries.removeIf([&](const Entry &e) { return e.alert.sameAs(alert); }) > 0;
}

bool AlertList::contains(AlertKind kind, const QByteArray &address) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const Entry &e) {
        return e.alert.kind == kind && e.alert.address == address;
    });
}

QList<Alert> AlertList::alerts() const
{
    QList<Alert> all;
    for (const Entry &e : m_entries)
        all.append(e.alert);
    return all;
}

QList<Endpoint> AlertList::servers() const
{
    QList<Endpoint> servers;
    for (const Entry &e : m_entries) {
        if (!servers.contains(e.server))
            servers.append(e.server);
    }
    return servers;
}

QList<AlertList::Spoken> AlertList::answered(const Endpoint &server, const ServerDetails &details,
                                             const QStringList &friends)
{
    QList<Spoken> spoken;
    for (Entry &e : m_entries) {
        if (e.server != server)
            continue;
        e.silentTries = 0;
        if (const std::optional<QString> text =
                AlertConditions::observe(e.alert, e.memory, details, friends))
            spoken.append({e.alert, *text});
    }
    return spoken;
}

QList<Alert> AlertList::silent(const Endpoint &server)
{
    QList<Alert> ended;
    for (Entry &e : m_entries) {
        // The count rises only for entries of this server, since && stops at the first false test.
        // With a limit of 3, the third silence in a row puts the alert in ended.
        if (e.server == server && ++e.silentTries >= Alerts::kSilentTriesToEnd)
            ended.append(e.alert);
    }
    // Repeats the test without counting, so exactly the alerts gathered above leave the list.
    m_entries.removeIf([&](const Entry &e) {
        return e.server == server && e.silentTries >= Alerts::kSilentTriesToEnd;
    });
    return ended;
}
