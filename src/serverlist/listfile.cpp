#include "serverlist/listfile.h"

#include <QCoreApplication>
#include <QSet>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace ListFile {

namespace {

// Calls take(line) for every line of bytes; CR LF, CR and LF end a line.
template <typename Take> void forEachLine(const QByteArray &bytes, Take take)
{
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    while (p < end) {
        const char *eol = p;
        while (eol < end && *eol != '\n' && *eol != '\r')
            ++eol;
        if (!take(p, eol))
            return;
        p = eol;
        if (p == end)
            return;
        const bool crlf = *p == '\r' && p + 1 < end && p[1] == '\n';
        p += crlf ? 2 : 1;
    }
}

// Short texts that many servers share (location, map, the counts) are
// kept once and shared between records: a full list then holds a few
// hundred of them instead of tens of thousands.
class SharedTexts
{
public:
    void share(QByteArray &text)
    {
        if (text.size() > kMaxShared)
            return;
        const auto it = m_texts.constFind(text);
        if (it != m_texts.cend())
            text = *it;
        else
            m_texts.insert(text);
    }

private:
    static constexpr qsizetype kMaxShared = 24;
    QSet<QByteArray> m_texts;
};

ServerRecord recordFromLine(const char *p, const char *end, SharedTexts &shared)
{
    ServerRecord r;
    QByteArray *const fields[] = {&r.address, &r.location, &r.name, &r.map, &r.users, &r.maxusers};
    for (QByteArray *field : fields) {
        const char *comma = static_cast<const char *>(std::memchr(p, ',', size_t(end - p)));
        const char *stop = comma ? comma : end;
        if (stop != p)
            *field = QByteArray(p, stop - p);
        if (!comma)
            break;
        p = comma + 1;
    }
    for (QByteArray *field : {&r.location, &r.map, &r.users, &r.maxusers})
        shared.share(*field);
    return r;
}

} // namespace

Contents parse(const QByteArray &bytes, int maxRecords)
{
    Contents contents;
    SharedTexts shared;
    contents.records.reserve(qMin<qsizetype>(maxRecords, bytes.count('\n') + 1));
    forEachLine(bytes, [&](const char *p, const char *eol) {
        if (p == eol)
            return true;
        if (contents.records.size() < maxRecords)
            contents.records.push_back(recordFromLine(p, eol, shared));
        else
            ++contents.leftOut;
        return true;
    });
    return contents;
}

QByteArray formatLine(const ServerRecord &r)
{
    QByteArray line;
    line.reserve(r.address.size() + r.location.size() + r.name.size() + r.map.size() +
                 r.users.size() + r.maxusers.size() + 7);
    line += r.address;
    line += ',';
    line += r.location;
    line += ',';
    line += r.name;
    line += ',';
    line += r.map;
    line += ',';
    line += r.users;
    line += ',';
    line += r.maxusers;
    line += "\r\n";
    return line;
}

QString captionWithCount(int count, const QString &base)
{
    return QString::number(count) + u": "_s + base;
}

QString leftOutMessage(qsizetype leftOut)
{
    return QCoreApplication::translate(
               "ListFile", "Only the first %1 servers were loaded; %2 more were left out.")
        .arg(QString::number(kMaxServers), QString::number(leftOut));
}

} // namespace ListFile
