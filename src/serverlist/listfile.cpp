#include "serverlist/listfile.h"

#include <QCoreApplication>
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

// One record's texts: views of the fields of its line.
RecordView recordFromLine(const char *p, const char *end)
{
    RecordView r = RecordView::empty();
    QByteArrayView *const fields[] = {&r.address, &r.location, &r.name,
                                      &r.map,     &r.users,    &r.maxusers};
    for (QByteArrayView *field : fields) {
        const char *comma = static_cast<const char *>(std::memchr(p, ',', size_t(end - p)));
        const char *stop = comma ? comma : end;
        *field = QByteArrayView(p, stop - p);
        if (!comma)
            break;
        p = comma + 1;
    }
    return r;
}

} // namespace

Contents parse(const QByteArray &bytes, int maxRecords)
{
    Contents contents;
    // No list holds more text than its file; what is reserved and never
    // written is never touched. One record more than the lines: a table
    // keeps an empty record after its list, and adding it to a full list
    // would move every record to a block twice the size.
    contents.records.reserve(int(qMin<qsizetype>(maxRecords, bytes.count('\n') + 1)) + 1,
                             bytes.size());
    forEachLine(bytes, [&](const char *p, const char *eol) {
        if (p == eol)
            return true;
        if (contents.records.size() < maxRecords)
            contents.records.append(recordFromLine(p, eol));
        else
            ++contents.leftOut;
        return true;
    });
    return contents;
}

QByteArray formatLine(const RecordView &r)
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
