#include "serverlist/pageconvert.h"

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace PageConvert {

namespace {

constexpr qsizetype kHeadingWidth = 24;
constexpr qsizetype kBlankWidth = 15;
constexpr char kDashes[] = "----------";
constexpr qsizetype kDashesWidth = sizeof(kDashes) - 1;

// The page's columns, counted from 0; "to" is one past the field.
struct Column
{
    qsizetype from, to;
};
// In list-file order: address, location, name, map, users, max users.
constexpr Column kColumns[] = {{0, 15}, {15, 33}, {33, 51}, {51, 57}, {59, 61}, {62, 64}};
constexpr qsizetype kTableWidth = 64;
// Widest list-file line: every column full, five commas, CR LF.
constexpr qsizetype kMaxLineOut = 15 + 18 + 18 + 6 + 2 + 2 + 5 + 2;
// Fields are copied in fixed blocks of this size, so the output keeps this
// much room past the widest line.
constexpr qsizetype kBlock = 32;

bool isBlank(char c)
{
    return c == ' ' || c == ',';
}

// Walks the lines of a page. The next CR and LF are remembered, so a page
// with only one kind of line end is still read in one pass.
class Lines
{
public:
    explicit Lines(QByteArrayView page) : m_p(page.data()), m_end(page.data() + page.size()) {}

    // The next line in [begin, end); false at the end of the page. A
    // final line without a line end counts; the empty piece after the
    // last line end does not.
    bool next(const char *&begin, const char *&end)
    {
        if (m_p >= m_end)
            return false;
        if (m_lf < m_p)
            m_lf = find('\n');
        if (m_cr < m_p)
            m_cr = find('\r');
        const char *eol = m_lf < m_cr ? m_lf : m_cr;
        begin = m_p;
        end = eol;
        if (eol == m_end)
            m_p = m_end;
        else
            m_p = eol + ((*eol == '\r' && eol + 1 < m_end && eol[1] == '\n') ? 2 : 1);
        return true;
    }

private:
    const char *find(char c) const
    {
        const void *hit = std::memchr(m_p, c, size_t(m_end - m_p));
        return hit ? static_cast<const char *>(hit) : m_end;
    }

    const char *m_p;
    const char *const m_end;
    const char *m_lf = nullptr;
    const char *m_cr = nullptr;
};

// [begin, end) without its leading and trailing blanks (space or comma).
void trim(const char *&begin, const char *&end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
}

bool isDashesLine(const char *p, const char *end)
{
    return end - p >= kDashesWidth && std::memcmp(p, kDashes, kDashesWidth) == 0;
}

bool isHeadingLine(const char *p, const char *end)
{
    const char *b = p;
    const char *e = p + qMin(kHeadingWidth, qsizetype(end - p));
    trim(b, e);
    static constexpr char kLastUpdated[] = "Last updated";
    constexpr qsizetype n = sizeof(kLastUpdated) - 1;
    return e - b == n && std::memcmp(b, kLastUpdated, n) == 0;
}

bool endsTable(const char *p, const char *end)
{
    const char *stop = p + qMin(kBlankWidth, qsizetype(end - p));
    for (; p < stop; ++p) {
        if (!isBlank(*p))
            return false;
    }
    return true;
}

// The line trimmed, its commas as spaces.
QByteArray headingText(const char *p, const char *end)
{
    trim(p, end);
    QByteArray text(p, end - p);
    text.replace(',', ' ');
    return text;
}

// Writes one list-file line for a table line at out; returns the new end.
// Works on any line, however short.
char *writeServerAnyLength(const char *p, const char *end, char *out)
{
    const qsizetype length = end - p;
    const bool hasComma = std::memchr(p, ',', size_t(qMin(length, kTableWidth))) != nullptr;
    for (const Column &column : kColumns) {
        if (&column != kColumns)
            *out++ = ',';
        const char *b = p + qMin(column.from, length);
        const char *e = p + qMin(column.to, length);
        trim(b, e);
        const qsizetype n = e - b;
        if (n == 0)
            continue;
        std::memcpy(out, b, size_t(n));
        if (hasComma) {
            for (char *q = out; q < out + n; ++q) {
                if (*q == ',')
                    *q = ' ';
            }
        }
        out += n;
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

#ifdef __SSE2__
// The same for a line that fills every column, as nearly all do: the 64
// columns are looked at 16 at a time and each field is found from a bit
// mask of its non-blank characters. Fields are copied in fixed blocks,
// straight from the page unless the page ends within a block.
char *writeFullServer(const char *p, const char *pageEnd, char *out)
{
    alignas(16) char copy[kTableWidth + kBlock];
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i comma = _mm_set1_epi8(',');
    quint64 blank = 0;
    quint64 commas = 0;
    for (int i = 0; i < kTableWidth; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i isComma = _mm_cmpeq_epi8(v, comma);
        commas |= quint64(quint32(_mm_movemask_epi8(isComma))) << i;
        blank |= quint64(quint32(_mm_movemask_epi8(_mm_or_si128(isComma, _mm_cmpeq_epi8(v, space)))))
                 << i;
    }
    const char *source = p;
    if (pageEnd - p < kTableWidth + kBlock) {
        std::memcpy(copy, p, kTableWidth);
        std::memset(copy + kTableWidth, ' ', kBlock);
        source = copy;
    }
    const quint64 filled = ~blank;
    for (const Column &column : kColumns) {
        if (&column != kColumns)
            *out++ = ',';
        const quint64 mask = (quint64(1) << quint64(column.to - column.from)) - 1;
        const quint64 field = (filled >> column.from) & mask;
        if (field == 0)
            continue;
        const int first = std::countr_zero(field);
        const int n = 64 - std::countl_zero(field) - first;
        std::memcpy(out, source + column.from + first, kBlock);
        if ((commas >> column.from) & mask) {
            for (char *q = out; q < out + n; ++q) {
                if (*q == ',')
                    *q = ' ';
            }
        }
        out += n;
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}
#endif

char *writeServer(const char *p, const char *end, const char *pageEnd, char *out)
{
#ifdef __SSE2__
    if (end - p >= kTableWidth)
        return writeFullServer(p, pageEnd, out);
#else
    Q_UNUSED(pageEnd);
#endif
    return writeServerAnyLength(p, end, out);
}

} // namespace

Result convert(QByteArrayView page, int maxRecords)
{
    Result result;
    Lines lines(page);
    const char *p = nullptr;
    const char *end = nullptr;
    while (lines.next(p, end)) {
        if (isDashesLine(p, end)) {
            result.hasDashes = true;
            break;
        }
        if (isHeadingLine(p, end))
            result.heading = headingText(p, end);
    }
    if (!result.hasDashes) {
        result.heading.clear();
        return result;
    }

    // Room for a typical table at once; grown by doubling past that.
    result.list.resize(qMin<qsizetype>(page.size(), qsizetype(maxRecords) * kMaxLineOut)
                       + kMaxLineOut + kBlock);
    qsizetype used = 0;
    while (lines.next(p, end) && !endsTable(p, end)) {
        if (result.servers >= maxRecords) {
            ++result.leftOut;
            continue;
        }
        if (result.list.size() - used < kMaxLineOut + kBlock)
            result.list.resize(result.list.size() * 2);
        char *const base = result.list.data();
        used = writeServer(p, end, page.data() + page.size(), base + used) - base;
        ++result.servers;
    }
    result.list.truncate(used);
    return result;
}

QUrl pageUrl(const QString &listHost)
{
    QUrl url;
    url.setScheme(u"http"_s);
    url.setAuthority(listHost.trimmed(), QUrl::StrictMode);
    url.setPath(u"/.plan"_s);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return QUrl();
    return url;
}

} // namespace PageConvert
