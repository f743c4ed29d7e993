#pragma once

#include <QByteArrayView>
#include <memory>
#include <vector>

// Many texts kept in a few large blocks that never move: a text stays
// where it was put, and a view of it stays valid, as long as the blocks
// live. A text is found again by its place (and its size, which the
// caller keeps). Blocks are freed whole, all at once.
class TextBlocks
{
public:
    // What add() gives when no room is left (billions of bytes kept).
    static constexpr quint32 kNoPlace = quint32(-1);
    // The longest text a block takes.
    static constexpr qsizetype kMaxText = qsizetype(1) << 20;

    // The first block holds this many bytes, for texts of a known total.
    void reserve(qsizetype bytes);
    // A copy of text (at most kMaxText bytes) and where it went.
    quint32 add(QByteArrayView text);
    QByteArrayView at(quint32 place, qsizetype size) const
    {
        if (size == 0)
            return {};
        const Block &block = m_blocks[place >> kOffsetBits];
        return {block.bytes.get() + (place & (kMaxBlock - 1)), size};
    }
    // Bytes of text kept.
    qsizetype bytesUsed() const;

private:
    static constexpr int kOffsetBits = 20;
    static constexpr qsizetype kMaxBlock = qsizetype(1) << kOffsetBits;
    void addBlock(qsizetype atLeast);

    struct Block
    {
        std::unique_ptr<char[]> bytes;
        qsizetype capacity = 0;
        qsizetype used = 0;
    };
    std::vector<Block> m_blocks;
};
