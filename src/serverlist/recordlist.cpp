#include "serverlist/recordlist.h"

#include <algorithm>
#include <cstring>

namespace {
// Texts of these fields repeat across servers and are kept once.
bool isShared(RecordField field)
{
    return field != RecordField::Name && field != RecordField::Address;
}
// Longer texts are too rarely alike to be worth looking up.
constexpr qsizetype kMaxShared = 24;
constexpr qsizetype kMinBlock = 4096;
constexpr size_t kMaxBlocks = size_t(1) << (32 - 20);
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
        fieldOf(view, RecordField(f)) = textAt(slot.text[f], slot.size[f]);
    view.serial = slot.serial;
    return view;
}

QByteArrayView RecordList::textAt(quint32 place, quint16 size) const
{
    if (size == 0)
        return {};
    const Block &block = m_blocks[place >> kOffsetBits];
    return {block.bytes.get() + (place & (kMaxBlock - 1)), size};
}

void RecordList::reserve(int records, qsizetype textBytes)
{
    m_slots.reserve(size_t(qMax(0, records)));
    if (m_blocks.empty() && textBytes > 0)
        addBlock(std::min(textBytes, kMaxBlock));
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
    const quint32 place = isShared(field) && text.size() <= kMaxShared ? shared(text) : store(text);
    // No room left at all (billions of bytes written): the text is lost.
    slot.size[f] = place == quint32(-1) ? 0 : quint16(text.size());
    slot.text[f] = place == quint32(-1) ? 0 : place;
}

quint32 RecordList::shared(QByteArrayView text)
{
    const auto it = m_shared.constFind(text);
    if (it != m_shared.constEnd())
        return *it;
    const quint32 place = store(text);
    if (place != quint32(-1))
        m_shared.insert(textAt(place, quint16(text.size())), place);
    return place;
}

quint32 RecordList::store(QByteArrayView text)
{
    quint32 place = 0;
    char *to = room(text.size(), &place);
    if (!to)
        return quint32(-1);
    std::memcpy(to, text.data(), size_t(text.size()));
    return place;
}

char *RecordList::room(qsizetype bytes, quint32 *place)
{
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < bytes) {
        if (m_blocks.size() == kMaxBlocks)
            return nullptr;
        addBlock(bytes);
    }
    Block &block = m_blocks.back();
    *place = quint32((m_blocks.size() - 1) << kOffsetBits) | quint32(block.used);
    char *at = block.bytes.get() + block.used;
    block.used += bytes;
    return at;
}

void RecordList::addBlock(qsizetype atLeast)
{
    // The first block is made for a load of known size; the blocks that
    // writes after it need start small and double.
    const int later = int(m_blocks.size()) - 1;
    const qsizetype usual =
        later < 0 ? kMinBlock : std::min(kMaxBlock, kMinBlock << std::min(later, 8));
    Block block;
    block.capacity = std::max(atLeast, usual);
    // Left uninitialised: only what is written is ever touched.
    block.bytes.reset(new char[size_t(block.capacity)]);
    m_blocks.push_back(std::move(block));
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
    qsizetype bytes = 0;
    for (const Block &block : m_blocks)
        bytes += block.used;
    return bytes;
}
