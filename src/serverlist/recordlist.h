#pragma once

#include "serverlist/serverrecord.h"
#include "serverlist/textblocks.h"

#include <QHash>
#include <QList>
#include <vector>

// The records of one list, held compactly: every text in one buffer, each
// record a few offsets and lengths into it (48 bytes a record). The short
// texts that many servers share (location, map, player counts, ping
// texts) are kept once for the whole list. The buffer grows in blocks
// that never move, so a view taken of a record stays valid as long as
// the list lives, whatever is written meanwhile; the list frees it whole.
//
// A text is at most kMaxText bytes; a longer one is cut there.
class RecordList
{
public:
    RecordList();
    ~RecordList();
    RecordList(RecordList &&) noexcept;
    RecordList &operator=(RecordList &&) noexcept;

    // This many records, all empty.
    static RecordList ofEmpty(int records);

    int size() const { return int(m_slots.size()); }
    bool isEmpty() const { return m_slots.empty(); }
    // The record at index (0 <= index < size()).
    RecordView at(int index) const;
    RecordView operator[](int index) const { return at(index); }

    // Reading every record in turn: for (const RecordView &r : list).
    class Iterator
    {
    public:
        Iterator(const RecordList *list, int index) : m_list(list), m_index(index) {}
        RecordView operator*() const { return m_list->at(m_index); }
        Iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        friend bool operator==(const Iterator &, const Iterator &) = default;

    private:
        const RecordList *m_list;
        int m_index;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }
    // Room for this many records and this many bytes of text, so that a
    // list of a known size allocates once.
    void reserve(int records, qsizetype textBytes);

    void append(const RecordView &record);
    void setText(int index, RecordField field, QByteArrayView text);
    void setSerial(int index, quint32 serial) { m_slots[size_t(index)].serial = serial; }
    quint32 serialAt(int index) const { return m_slots[size_t(index)].serial; }
    // Keeps the first n records only.
    void truncate(int n);
    // Puts the records order[0], order[1], ... first, in that order (order
    // holds each index of 0..order.size()-1 once); the rest stay.
    void reorder(const QList<int> &order);

    // Bytes of text written into the buffer.
    qsizetype textBytes() const;

    static constexpr qsizetype kMaxText = 0xffff;

private:
    struct Slot
    {
        quint32 text[kRecordFields] = {};
        quint16 size[kRecordFields] = {};
        quint32 serial = 0;
    };
    quint32 shared(QByteArrayView text);

    std::vector<Slot> m_slots;
    TextBlocks m_text;
    // The shared short texts, each a view of its one copy in the blocks.
    QHash<QByteArrayView, quint32> m_shared;
};
