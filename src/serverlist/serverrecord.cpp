/*
 * Converts between records that own their texts and views that borrow them, and compares and
 * updates records field by field. The fieldOf() overloads turn a RecordField into the member it
 * selects, and copying, comparing and status updates all loop through them. Two further functions
 * carry text between record bytes and screen characters.
 */
#include "serverlist/serverrecord.h"

RecordView::RecordView(const ServerRecord &record)
    : map(record.map), users(record.users), maxusers(record.maxusers), name(record.name),
      address(record.address), pingtext(record.pingtext), location(record.location),
      serial(record.serial), m_exists(true)
{
}

RecordView RecordView::empty()
{
    // A default view reads false; this flag alone tells an empty record from no record.
    RecordView view;
    view.m_exists = true;
    return view;
}

ServerRecord RecordView::toRecord() const
{
    ServerRecord record;
    for (int f = 0; f < kRecordFields; ++f) {
        const QByteArrayView text = fieldOf(*this, RecordField(f));
        if (!text.isEmpty())
            fieldOf(record, RecordField(f)) = text.toByteArray();
    }
    record.serial = serial;
    return record;
}

// Neither serial nor m_exists counts, so a view of no record equals an empty record.
bool operator==(const RecordView &a, const RecordView &b)
{
    for (int f = 0; f < kRecordFields; ++f)
        if (fieldOf(a, RecordField(f)) != fieldOf(b, RecordField(f)))
            return false;
    return true;
}

namespace {
// Both kinds of record name their texts in the order of RecordField.
constexpr QByteArrayView RecordView::*kViewFields[kRecordFields] = {
    &RecordView::map,     &RecordView::users,    &RecordView::maxusers, &RecordView::name,
    &RecordView::address, &RecordView::pingtext, &RecordView::location};
constexpr QByteArray ServerRecord::*kOwnFields[kRecordFields] = {
    &ServerRecord::map,     &ServerRecord::users,    &ServerRecord::maxusers, &ServerRecord::name,
    &ServerRecord::address, &ServerRecord::pingtext, &ServerRecord::location};
} // namespace

// The enum value indexes the table unchecked, so it must be below kRecordFields.
QByteArrayView fieldOf(const RecordView &record, RecordField field)
{
    return record.*kViewFields[int(field)];
}

QByteArrayView &fieldOf(RecordView &record, RecordField field)
{
    return record.*kViewFields[int(field)];
}

QByteArray &fieldOf(ServerRecord &record, RecordField field)
{
    return record.*kOwnFields[int(field)];
}

QString displayText(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        // Latin-1 has two control ranges, 0x00-0x1f and 0x7f-0x9f. Tabs and line breaks are
        // replaced too.
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            c = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// Undoes displayText() only for bytes it left alone: 0x07, shown as U+FFFD, does not come back.
QByteArray recordText(const QString &text)
{
    return text.toLatin1();
}

bool takeStatus(ServerRecord &record, const RecordView &fresh)
{
    bool changed = false;
    for (const RecordField field : kStatusFields) {
        QByteArray &text = fieldOf(record, field);
        const QByteArrayView now = fieldOf(fresh, field);
        if (text != now) {
            // A deep copy, so record does not depend on how long fresh's buffer lives.
            text = now.toByteArray();
            changed = true;
        }
    }
    return changed;
}
