/*
 * Updates the stored status before each signal, so that directly connected slots read the new
 * state.
 */
#include "live/liststatus.h"

void ListStatus::replace(const StatusStore &store)
{
    m_store = store;
    emit reset();
}

void ListStatus::take(const StatusStore &answers, const QList<Endpoint> &silent)
{
    for (const Endpoint &server : silent)
        m_store.remove(server);
    m_store.merge(answers);
    emit changed();
}
