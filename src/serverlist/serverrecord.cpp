#include "serverlist/serverrecord.h"

QString displayText(const QByteArray &bytes)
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

bool takeStatus(ServerRecord &record, const ServerRecord &fresh)
{
    if (record.pingtext == fresh.pingtext && record.map == fresh.map &&
        record.users == fresh.users && record.maxusers == fresh.maxusers)
        return false;
    record.pingtext = fresh.pingtext;
    record.map = fresh.map;
    record.users = fresh.users;
    record.maxusers = fresh.maxusers;
    return true;
}
