#pragma once

#include "serverlist/serverrecord.h"
#include "serverlist/textblocks.h"

#include <QHash>
#include <QList>
#include <array>
#include <vector>

// The records of one list, held compactly: every text in one buffer, each
// record 28 bytes: where its name and address are, and for each of the
// texts that many servers share (location, map, player counts, ping
// texts) its number among that field's texts, each kept once for the
// whole list. The buffer grows in blocks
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

    // A field's shared texts are numbered 1..kMaxSharedTexts (0: empty);
    // a list of kMaxServers servers needs far fewer, even with every ping
    // text it is given over a long run. Past that a new one is dropped.
    static constexpr int kMaxSharedTexts = 0xffff;

private:
    static constexpr int kSharedFields = kRecordFields - 2;
    struct Slot
    {
        quint32 name = 0;
        quint32 address = 0;
        quint16 nameSize = 0;
        quint16 addressSize = 0;
        quint16 shared[kSharedFields] = {};
        quint32 serial = 0;
    };
    // Each text of one shared field once, by its number less one.
    struct SharedTexts
    {
        QList<QByteArrayView> texts; // views of their copies in the blocks
        QHash<QByteArrayView, quint16> numbers;
    };
    static_assert(sizeof(Slot) == 28);
    quint16 sharedNumber(int sharedField, QByteArrayView text);

    std::vector<Slot> m_slots;
    TextBlocks m_text;
    std::array<SharedTexts, kSharedFields> m_shared;
};
