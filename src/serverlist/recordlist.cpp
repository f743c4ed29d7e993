#include "serverlist/recordlist.h"

#include <algorithm>

namespace {
// Texts of these fields repeat across servers and are kept once.
bool isShared(RecordField field)
{
    return field != RecordField::Name && field != RecordField::Address;
}
// Longer texts are too rarely alike to be worth looking up.
constexpr qsizetype kMaxShared = 24;
} // namespace

RecordList::RecordList() = default;
RecordList::~RecordList() = default;
RecordList::RecordList(RecordList &&) noexcept = default;
RecordList &RecordList::operator=(RecordList &&) noexcept = default;

RecordList RecordList::ofEmpty(int records)
{
    RecordList list;
    list.m_slots.resize(size_t(qMax(0, records)));
    return list;
}

RecordView RecordList::at(int index) const
{
    const Slot &slot = m_slots[size_t(index)];
    RecordView view = RecordView::empty();
    for (int f = 0; f < kRecordFields; ++f)
        fieldOf(view, RecordField(f)) = m_text.at(slot.text[f], slot.size[f]);
    view.serial = slot.serial;
    return view;
}

void RecordList::reserve(int records, qsizetype textBytes)
{
    m_slots.reserve(size_t(qMax(0, records)));
    m_text.reserve(textBytes);
}

void RecordList::append(const RecordView &record)
{
    m_slots.emplace_back();
    const int index = size() - 1;
    for (int f = 0; f < kRecordFields; ++f)
        setText(index, RecordField(f), fieldOf(record, RecordField(f)));
    m_slots.back().serial = record.serial;
}

void RecordList::setText(int index, RecordField field, QByteArrayView text)
{
    Slot &slot = m_slots[size_t(index)];
    const int f = int(field);
    text = text.first(std::min(text.size(), kMaxText));
    if (text.isEmpty()) {
        slot.text[f] = 0;
        slot.size[f] = 0;
        return;
    }
    const quint32 place =
        isShared(field) && text.size() <= kMaxShared ? shared(text) : m_text.add(text);
    // No room left at all (billions of bytes written): the text is lost.
    slot.size[f] = place == TextBlocks::kNoPlace ? 0 : quint16(text.size());
    slot.text[f] = place == TextBlocks::kNoPlace ? 0 : place;
}

quint32 RecordList::shared(QByteArrayView text)
{
    const auto it = m_shared.constFind(text);
    if (it != m_shared.constEnd())
        return *it;
    const quint32 place = m_text.add(text);
    if (place != TextBlocks::kNoPlace)
        m_shared.insert(m_text.at(place, text.size()), place);
    return place;
}

void RecordList::truncate(int n)
{
    if (n >= 0 && n < size())
        m_slots.resize(size_t(n));
}

void RecordList::reorder(const QList<int> &order)
{
    std::vector<Slot> ordered;
    ordered.reserve(m_slots.size());
    for (const int index : order)
        ordered.push_back(m_slots[size_t(index)]);
    for (size_t i = size_t(order.size()); i < m_slots.size(); ++i)
        ordered.push_back(m_slots[i]);
    m_slots = std::move(ordered);
}

qsizetype RecordList::textBytes() const
{
    return m_text.bytesUsed();
}
