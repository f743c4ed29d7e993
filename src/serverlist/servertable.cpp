#include "serverlist/servertable.h"

#include "serverlist/sortkeys.h"

ServerTable::ServerTable(QObject *parent) : QObject(parent)
{
    m_records = QVector<ServerRecord>(kNotLoaded + 1);
}

const ServerRecord *ServerTable::at(int index) const
{
    return index >= 0 && index < m_records.size() ? &m_records[index] : nullptr;
}

ServerRecord *ServerTable::writable(int index)
{
    if (index < 0 || index >= m_records.size())
        return nullptr;
    m_allEmpty = false;
    return &m_records[index];
}

void ServerTable::resetUnloaded()
{
    // Ten thousand empty records are made once, not again for a table
    // that holds them already.
    if (m_count != kNotLoaded || !m_allEmpty)
        m_records = QVector<ServerRecord>(kNotLoaded + 1);
    m_count = kNotLoaded;
    m_allEmpty = true;
    emit reset();
}

void ServerTable::beginLoad()
{
    m_records = QVector<ServerRecord>(1);
    m_count = 0;
    m_allEmpty = false;
}

void ServerTable::append(ServerRecord record)
{
    record.serial = ++m_lastSerial;
    m_records.back() = std::move(record);
    m_records.emplace_back();
    ++m_count;
}

void ServerTable::reserve(int records)
{
    m_records.reserve(qMax(0, records) + 1);
}

void ServerTable::endLoad()
{
    emit reset();
}

int ServerTable::indexOf(quint32 serial) const
{
    if (serial == 0)
        return -1;
    for (int i = 0; i < m_records.size(); ++i)
        if (m_records[i].serial == serial)
            return i;
    return -1;
}

void ServerTable::sort(bool byMap, bool byPing)
{
    // Only the loaded records take part: the empty one after them keeps
    // its place, so no server can drop out of the list.
    SortKeys::sortRecords(m_records, m_count, byMap, byPing);
    emit reset();
}

void ServerTable::setPingText(int index, const QByteArray &text)
{
    ServerRecord *r = writable(index);
    if (!r || r->pingtext == text)
        return;
    r->pingtext = text;
    emit recordChanged(index);
}

void ServerTable::setStatus(int index, const ServerRecord &fresh)
{
    ServerRecord *r = writable(index);
    if (r && takeStatus(*r, fresh))
        emit recordChanged(index);
}
