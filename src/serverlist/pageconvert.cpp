#include "serverlist/pageconvert.h"

#include <algorithm>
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
    explicit Lines(QByteArrayView page)
        : m_p(page.data()), m_end(page.data() + page.size()), m_lf(find('\n')), m_cr(find('\r'))
    {
    }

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
            skipPast(eol);
        return true;
    }

    const char *position() const { return m_p; }
    const char *pageEnd() const { return m_end; }
    // Moves on to the line after the line end at eol.
    void skipPast(const char *eol)
    {
        m_p = eol + ((*eol == '\r' && eol + 1 < m_end && eol[1] == '\n') ? 2 : 1);
    }

private:
    const char *find(char c) const
    {
        if (m_p == m_end)
            return m_end;
        const void *hit = std::memchr(m_p, c, size_t(m_end - m_p));
        return hit ? static_cast<const char *>(hit) : m_end;
    }

    const char *m_p;
    const char *const m_end;
    const char *m_lf; // the next LF at or after m_p, or m_end
    const char *m_cr; // the same for CR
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

// Read as the rest of the page is: a comma is a blank.
bool isHeadingLine(const char *p, const char *end)
{
    char start[kHeadingWidth];
    const qsizetype width = qMin(kHeadingWidth, qsizetype(end - p));
    std::replace_copy(p, p + width, start, ',', ' ');
    const char *b = start;
    const char *e = start + width;
    trim(b, e);
    static constexpr char kLastUpdated[] = "Last updated";
    constexpr qsizetype n = sizeof(kLastUpdated) - 1;
    return e - b == n && std::memcmp(b, kLastUpdated, n) == 0;
}

// The caption a heading line gives: trimmed, then cut to kMaxHeading
// characters and trimmed again, its commas read as blanks.
QByteArray headingText(const char *p, const char *end)
{
    trim(p, end);
    return cleanField(QByteArrayView(p, qMin(kMaxHeading, qsizetype(end - p))));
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

// Writes one list-file line for a table line at out; returns the new end.
// Works on any line, however short or long.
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
// A table line that fills every column, as nearly all do, is looked at 16
// characters at a time: one bit a column for blanks and for commas.
struct FullLine
{
    const char *end;
    quint64 blank;
    quint64 commas;
};

__m128i equal(__m128i v, char c)
{
    return _mm_cmpeq_epi8(v, _mm_set1_epi8(c));
}

quint32 bits(__m128i v)
{
    return quint32(_mm_movemask_epi8(v));
}

__m128i lineEnds(__m128i v)
{
    return _mm_or_si128(equal(v, '\n'), equal(v, '\r'));
}

// The full line at p, when its end lies within 16 characters past the
// columns and a copy block past the columns is still inside the page.
bool scanFullLine(const char *p, const char *pageEnd, FullLine &line)
{
    if (pageEnd - p < kTableWidth + kBlock)
        return false;
    line.blank = 0;
    line.commas = 0;
    for (int i = 0; i < kTableWidth; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        if (bits(lineEnds(v)) != 0)
            return false;
        const __m128i commas = equal(v, ',');
        line.commas |= quint64(bits(commas)) << i;
        line.blank |= quint64(bits(_mm_or_si128(commas, equal(v, ' ')))) << i;
    }
    const quint32 ends =
        bits(lineEnds(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + kTableWidth))));
    if (ends == 0)
        return false;
    line.end = p + kTableWidth + std::countr_zero(ends);
    return true;
}

bool endsTable(const FullLine &line)
{
    constexpr quint64 kFirstColumns = (quint64(1) << kBlankWidth) - 1;
    return (line.blank & kFirstColumns) == kFirstColumns;
}

// Each field is found from the mask of its non-blank characters and copied
// from the page in a fixed block.
char *writeServer(const char *p, const FullLine &line, char *out)
{
    const quint64 filled = ~line.blank;
    for (const Column &column : kColumns) {
        if (&column != kColumns)
            *out++ = ',';
        const quint64 mask = (quint64(1) << quint64(column.to - column.from)) - 1;
        const quint64 field = (filled >> column.from) & mask;
        if (field == 0)
            continue;
        const int first = std::countr_zero(field);
        const int n = 64 - std::countl_zero(field) - first;
        std::memcpy(out, p + column.from + first, kBlock);
        if ((line.commas >> column.from) & mask) {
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

// Writes the table from the line after the dashes line on into result.
void writeTable(Lines &lines, int maxRecords, Result &result)
{
    qsizetype used = 0;
    // Room for the next line; false once the limit is reached.
    auto room = [&] {
        if (result.servers >= maxRecords) {
            ++result.leftOut;
            return false;
        }
        if (result.list.size() - used < kMaxLineOut + kBlock)
            result.list.resize(result.list.size() * 2);
        ++result.servers;
        return true;
    };
    for (;;) {
        const char *p = lines.position();
#ifdef __SSE2__
        FullLine full;
        if (scanFullLine(p, lines.pageEnd(), full)) {
            lines.skipPast(full.end);
            if (endsTable(full))
                break;
            if (room())
                used = writeServer(p, full, result.list.data() + used) - result.list.data();
            continue;
        }
#endif
        const char *end = nullptr;
        if (!lines.next(p, end) || endsTable(p, end))
            break;
        if (room())
            used = writeServerAnyLength(p, end, result.list.data() + used) - result.list.data();
    }
    result.list.truncate(used);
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
    result.list.resize(qMin<qsizetype>(page.size(), qsizetype(maxRecords) * kMaxLineOut) +
                       kMaxLineOut + kBlock);
    writeTable(lines, maxRecords, result);
    return result;
}

QByteArray cleanField(QByteArrayView field)
{
    const char *p = field.data();
    const char *end = p + field.size();
    trim(p, end);
    QByteArray text(p, end - p);
    text.replace(',', ' ');
    return text;
}

QUrl pageUrl(const QString &listHost)
{
    const QString setting = listHost.trimmed();
    QUrl url;
    if (setting.startsWith(u"http://"_s, Qt::CaseInsensitive) ||
        setting.startsWith(u"https://"_s, Qt::CaseInsensitive)) {
        url = QUrl(setting, QUrl::StrictMode);
        if (url.path().isEmpty())
            url.setPath(u"/"_s);
    } else {
        url.setScheme(u"http"_s);
        url.setAuthority(setting, QUrl::StrictMode);
        url.setPath(u"/.plan"_s);
    }
    url.setFragment(QString());
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return QUrl();
    return url;
}

} // namespace PageConvert
