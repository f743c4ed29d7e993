#include "serverlist/servertable.h"

#include "serverlist/sortkeys.h"

ServerTable::ServerTable(QObject *parent) : QObject(parent)
{
    m_records = RecordList::ofEmpty(kNotLoaded + 1);
}

RecordView ServerTable::at(int index) const
{
    if (m_loading && index == m_count)
        return RecordView::empty();
    return index >= 0 && index <= upperIndex() ? m_records.at(index) : RecordView();
}

QList<ServerRecord> ServerTable::snapshot() const
{
    QList<ServerRecord> records;
    for (int i = 0; i < m_count && i <= upperIndex(); ++i)
        records.append(m_records.at(i).toRecord());
    return records;
}

bool ServerTable::writable(int index)
{
    // While a load is under way only the records read so far are there.
    if (index < 0 || index > upperIndex() || (m_loading && index >= m_count))
        return false;
    m_allEmpty = false;
    return true;
}

void ServerTable::resetUnloaded()
{
    // Ten thousand empty records are made once, not again for a table
    // that holds them already.
    if (m_count != kNotLoaded || !m_allEmpty || m_loading)
        m_records = RecordList::ofEmpty(kNotLoaded + 1);
    m_count = kNotLoaded;
    m_loading = false;
    m_allEmpty = true;
    emit reset();
}

void ServerTable::beginLoad(RecordList records)
{
    // The old list goes whole, its buffer with it.
    m_records = std::move(records);
    m_count = 0;
    m_loading = true;
    m_allEmpty = false;
}

bool ServerTable::loadNext()
{
    if (!m_loading || m_count >= m_records.size())
        return false;
    m_records.setSerial(m_count, ++m_lastSerial);
    ++m_count;
    return true;
}

void ServerTable::append(const RecordView &record)
{
    if (!m_loading || m_count != m_records.size())
        return;
    m_records.append(record);
    loadNext();
}

void ServerTable::endLoad()
{
    if (m_loading) {
        m_records.truncate(m_count);
        m_records.append(RecordView::empty());
        m_loading = false;
    }
    emit reset();
}

int ServerTable::indexOf(quint32 serial) const
{
    if (serial == 0)
        return -1;
    const int last = m_loading ? m_count - 1 : upperIndex();
    for (int i = 0; i <= last; ++i)
        if (m_records.serialAt(i) == serial)
            return i;
    return -1;
}

void ServerTable::sort(bool byMap, bool byPing)
{
    // Only the loaded records take part: the empty one after them keeps
    // its place, so no server can drop out of the list.
    const int count = qMin(int(m_count), upperIndex() + 1);
    m_records.reorder(SortKeys::sortedOrder(
        count, [this](int i) { return m_records.at(i); }, byMap, byPing));
    emit reset();
}

void ServerTable::setPingText(int index, QByteArrayView text)
{
    if (!writable(index) || m_records.at(index).pingtext == text)
        return;
    m_records.setText(index, RecordField::PingText, text);
    emit recordChanged(index);
}

void ServerTable::setStatus(int index, const RecordView &fresh)
{
    if (!writable(index))
        return;
    const RecordView now = m_records.at(index);
    bool changed = false;
    for (const RecordField field : kStatusFields) {
        if (fieldOf(now, field) != fieldOf(fresh, field)) {
            m_records.setText(index, field, fieldOf(fresh, field));
            changed = true;
        }
    }
    if (changed)
        emit recordChanged(index);
}
