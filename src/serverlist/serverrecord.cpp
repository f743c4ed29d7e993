#include "serverlist/serverrecord.h"

RecordView::RecordView(const ServerRecord &record)
    : map(record.map), users(record.users), maxusers(record.maxusers), name(record.name),
      address(record.address), pingtext(record.pingtext), location(record.location),
      serial(record.serial), m_exists(true)
{
}

RecordView RecordView::empty()
{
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

bool operator==(const RecordView &a, const RecordView &b)
{
    for (int f = 0; f < kRecordFields; ++f)
        if (fieldOf(a, RecordField(f)) != fieldOf(b, RecordField(f)))
            return false;
    return true;
}

QByteArrayView fieldOf(const RecordView &record, RecordField field)
{
    switch (field) {
    case RecordField::Map:
        return record.map;
    case RecordField::Users:
        return record.users;
    case RecordField::MaxUsers:
        return record.maxusers;
    case RecordField::Name:
        return record.name;
    case RecordField::Address:
        return record.address;
    case RecordField::PingText:
        return record.pingtext;
    case RecordField::Location:
        break;
    }
    return record.location;
}

QByteArray &fieldOf(ServerRecord &record, RecordField field)
{
    switch (field) {
    case RecordField::Map:
        return record.map;
    case RecordField::Users:
        return record.users;
    case RecordField::MaxUsers:
        return record.maxusers;
    case RecordField::Name:
        return record.name;
    case RecordField::Address:
        return record.address;
    case RecordField::PingText:
        return record.pingtext;
    case RecordField::Location:
        break;
    }
    return record.location;
}

QString displayText(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            c = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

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
            text = now.toByteArray();
            changed = true;
        }
    }
    return changed;
}
