/*
 * Stores texts end to end in blocks and packs each one's block number and offset into a 32-bit
 * place. add() writes only to the last block and starts another when the text does not fit.
 */
#include "serverlist/textblocks.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>

namespace {
constexpr qsizetype kMinBlock = 4096;
// A place has 12 bits left above the 20-bit offset, hence 4096 blocks.
constexpr size_t kMaxBlocks = size_t(1) << (32 - 20);
} // namespace

void TextBlocks::reserve(qsizetype bytes)
{
    if (m_blocks.empty() && bytes > 0)
        addBlock(std::min(bytes, kMaxBlock));
}

quint32 TextBlocks::add(QByteArrayView text)
{
    const qsizetype bytes = std::min(text.size(), kMaxText);
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < bytes) {
        if (m_blocks.size() == kMaxBlocks)
            return kNoPlace;
        addBlock(bytes);
    }
    Block &block = m_blocks.back();
    // Block 2, offset 5 gives 2 * 1048576 + 5 = 2097157.
    const quint32 place = quint32((m_blocks.size() - 1) << kOffsetBits) | quint32(block.used);
    if (bytes > 0)
        std::memcpy(block.bytes.get() + block.used, text.data(), size_t(bytes));
    block.used += bytes;
    return place;
}

void TextBlocks::addBlock(qsizetype atLeast)
{
    // The first block is made for texts of known size; those that follow
    // start small and double.
    const int later = int(m_blocks.size()) - 1;
    // Blocks one and two get 4096 bytes, the third 8192, and from the tenth on 1 MiB.
    const qsizetype usual =
        later < 0 ? kMinBlock : std::min(kMaxBlock, kMinBlock << std::min(later, 8));
    Block block;
    block.capacity = std::max(atLeast, usual);
    // Left uninitialised: only what is written is ever touched.
    block.bytes.reset(new char[size_t(block.capacity)]);
    // If the vector reallocates, only the owning pointers move; the bytes stay put, so views hold.
    m_blocks.push_back(std::move(block));
}

qsizetype TextBlocks::bytesUsed() const
{
    qsizetype bytes = 0;
    for (const Block &block : m_blocks)
        bytes += block.used;
    return bytes;
}
