/*
 * Keeps server records compactly: each record is a slot, with its name and address placed in a
 * common text store and its repeating fields held as numbers into per-field tables of distinct
 * texts. Appending sets a record's fields one by one through the same path as a later edit, and
 * reading turns the slot back into views of the stored texts. Truncating and reordering change
 * slots only.
 */
#include "serverlist/recordlist.h"

#include <algorithm>
#include <iterator>

namespace {
// The fields whose texts repeat across servers, each text kept once: a
// record holds its number among its field's texts.
constexpr RecordField kSharedFieldList[] = {RecordField::Map, RecordField::Users,
                                            RecordField::MaxUsers, RecordField::PingText,
                                            RecordField::Location};

// The field's place among those, or -1 for a field of the server's own.
int sharedFieldOf(RecordField field)
{
    const auto *it = std::find(std::begin(kSharedFieldList), std::end(kSharedFieldList), field);
    return it == std::end(kSharedFieldList) ? -1 : int(it - std::begin(kSharedFieldList));
}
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

// The index is not checked: it must lie in 0 to size() - 1.
RecordView RecordList::at(int index) const
{
    const Slot &slot = m_slots[size_t(index)];
    RecordView view = RecordView::empty();
    static_assert(std::size(kSharedFieldList) == kSharedFields);
    for (size_t shared = 0; shared < std::size(kSharedFieldList); ++shared) {
        // Numbers are stored one up, so 0 can mean an empty text: number 3 reads texts[2].
        if (slot.shared[shared] > 0)
            fieldOf(view, kSharedFieldList[shared]) =
                m_shared[shared].texts[slot.shared[shared] - 1];
    }
    view.name = m_text.at(slot.name, slot.nameSize);
    view.address = m_text.at(slot.address, slot.addressSize);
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
    // The slot must exist first, since setText() fills a record by its index.
    m_slots.emplace_back();
    const int index = size() - 1;
    for (int f = 0; f < kRecordFields; ++f)
        setText(index, RecordField(f), fieldOf(record, RecordField(f)));
    m_slots.back().serial = record.serial;
}

void RecordList::setText(int index, RecordField field, QByteArrayView text)
{
    Slot &slot = m_slots[size_t(index)];
    // Cut before anything is stored, as the name and address sizes are narrowed to 16 bits below.
    text = text.first(std::min(text.size(), kMaxText));
    const int shared = sharedFieldOf(field);
    if (shared >= 0) {
        slot.shared[shared] = text.isEmpty() ? 0 : sharedNumber(shared, text);
        return;
    }
    const quint32 place = text.isEmpty() ? TextBlocks::kNoPlace : m_text.add(text);
    // No room left at all (billions of bytes written): the text is lost.
    const bool kept = place != TextBlocks::kNoPlace;
    quint32 &at = field == RecordField::Name ? slot.name : slot.address;
    quint16 &size = field == RecordField::Name ? slot.nameSize : slot.addressSize;
    at = kept ? place : 0;
    size = kept ? quint16(text.size()) : 0;
}

quint16 RecordList::sharedNumber(int sharedField, QByteArrayView text)
{
    SharedTexts &shared = m_shared[size_t(sharedField)];
    const auto it = shared.numbers.constFind(text);
    if (it != shared.numbers.constEnd())
        return *it;
    // With the field's table full, a new text reads back as empty; texts already in it are still
    // found above.
    if (shared.texts.size() >= kMaxSharedTexts)
        return 0;
    const quint32 place = m_text.add(text);
    if (place == TextBlocks::kNoPlace)
        return 0;
    shared.texts.append(m_text.at(place, text.size()));
    const auto number = quint16(shared.texts.size());
    // Keyed by the stored copy, not by the caller's text.
    shared.numbers.insert(shared.texts.back(), number);
    return number;
}

void RecordList::truncate(int n)
{
    if (n >= 0 && n < size())
        m_slots.resize(size_t(n));
}

// The order must hold each index from 0 to order.size() - 1 once; later slots keep their places.
// With five records, {2, 0, 1} gives 2, 0, 1, 3, 4. A repeated index would duplicate one record
// and lose another.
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
