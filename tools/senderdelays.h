#pragma once

// How long the stand-ins hold a reply back, by the address it goes to:
// "--delay ADDRESS=MS" options, read for dravimor-proxyd and
// dravimor-distanced alike.
#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <optional>

// Nothing when one of the texts is no "ADDRESS=MS".
inline std::optional<QHash<quint32, int>> senderDelays(const QStringList &texts)
{
    QHash<quint32, int> delays;
    for (const QString &text : texts) {
        const QHostAddress to(text.section(u'=', 0, 0));
        bool ok = false;
        const int ms = text.section(u'=', 1).toInt(&ok);
        if (to.isNull() || to.protocol() != QAbstractSocket::IPv4Protocol || !ok || ms < 0)
            return std::nullopt;
        delays.insert(to.toIPv4Address(), ms);
    }
    return delays;
}
