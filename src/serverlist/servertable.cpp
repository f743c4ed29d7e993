#include "serverlist/servertable.h"

ServerTable::ServerTable()
{
    resetUnloaded();
}

ServerRecord *ServerTable::at(int index)
{
    return index >= 0 && index < m_records.size() ? &m_records[index] : nullptr;
}

const ServerRecord *ServerTable::at(int index) const
{
    return index >= 0 && index < m_records.size() ? &m_records[index] : nullptr;
}

void ServerTable::resetUnloaded()
{
    m_records = QVector<ServerRecord>(kNotLoaded + 1);
    m_count = kNotLoaded;
}

void ServerTable::beginLoad()
{
    m_records = QVector<ServerRecord>(1);
    m_count = 0;
}

void ServerTable::append(ServerRecord record)
{
    record.serial = ++m_lastSerial;
    m_records.back() = std::move(record);
    m_records.emplace_back();
    ++m_count;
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

void ServerTable::reserve(int records)
{
    m_records.reserve(qMax(0, records) + 1);
}
