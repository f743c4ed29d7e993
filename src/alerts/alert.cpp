/*
 * Turns an alert into one settings line and back, and supplies the words the user reads for it.
 * One table pairs each kind with its settings word, and writing, reading and the menu order all go
 * through it. Names pass through keptName in both directions, and a line read back counts only
 * when its address can be asked.
 */
#include "alerts/alert.h"

#include "live/endpoint.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Alerts {

namespace {

const QString kSection = u"Alerts"_s;
const QString kCountKey = u"count"_s;

struct KindWord
{
    AlertKind kind;
    QString word; // in the settings
};

// A kind without a row here would be written with an empty word and be absent from kinds(), so a
// new kind needs its row.
const QList<KindWord> &kindWords()
{
    static const QList<KindWord> words{
        {AlertKind::MatchStarts, u"match"_s},
        {AlertKind::SlotFree, u"slot"_s},
        {AlertKind::OneMoreNeeded, u"onemore"_s},
        {AlertKind::FriendJoins, u"friend"_s},
    };
    return words;
}

} // namespace

// Looks at no more than 256 characters (4 * 64), however long the name is. Characters that do not
// print become spaces, runs of spaces shrink to one, and the last trim removes a space that the
// cut at 64 may leave at the end.
QString keptName(const QString &name)
{
    QString out;
    for (const QChar c : name.left(4 * kMaxNameLength))
        out += c.isPrint() ? c : u' ';
    return out.simplified().left(kMaxNameLength).trimmed();
}

QList<AlertKind> kinds()
{
    QList<AlertKind> all;
    for (const KindWord &k : kindWords())
        all.append(k.kind);
    return all;
}

QString whenText(AlertKind kind)
{
    switch (kind) {
    case AlertKind::MatchStarts:
        return QCoreApplication::translate("Alerts", "a match starts");
    case AlertKind::SlotFree:
        return QCoreApplication::translate("Alerts", "a slot is free");
    case AlertKind::OneMoreNeeded:
        return QCoreApplication::translate("Alerts", "one more player is needed");
    case AlertKind::FriendJoins:
        return QCoreApplication::translate("Alerts", "a friend joins");
    }
    return {};
}

QString serverText(const Alert &alert)
{
    return alert.serverName.isEmpty() ? QString::fromLatin1(alert.address) : alert.serverName;
}

QString settingText(const Alert &alert)
{
    QString word;
    for (const KindWord &k : kindWords()) {
        if (k.kind == alert.kind)
            word = k.word;
    }
    QString text = word + u' ' + QString::fromLatin1(alert.address);
    const QString name = keptName(alert.serverName);
    if (!name.isEmpty())
        text += u' ' + name;
    return text;
}

std::optional<Alert> fromSettingText(const QString &text)
{
    const QStringList parts = text.trimmed().split(u' ');
    if (parts.size() < 2)
        return std::nullopt;
    Alert alert;
    const auto it = std::find_if(kindWords().cbegin(), kindWords().cend(),
                                 [&](const KindWord &k) { return k.word == parts[0]; });
    if (it == kindWords().cend())
        return std::nullopt;
    alert.kind = it->kind;
    alert.address = parts[1].toLatin1();
    const std::optional<Endpoint> at = listedEndpoint(alert.address);
    if (!at || !isServerAddress(*at))
        return std::nullopt;
    alert.serverName = keptName(parts.mid(2).join(u' '));
    return alert;
}

QList<Alert> readAlerts(const SettingsStore &store)
{
    // Text that is no number reads as 0, "-3" becomes 0 and "500" becomes 20.
    const int count = qBound(0, store.read(kSection, kCountKey, u"0"_s).toInt(), kMaxAlerts);
    QList<Alert> alerts;
    for (int i = 0; i < count; ++i) {
        const std::optional<Alert> alert =
            fromSettingText(store.read(kSection, u"alert"_s + QString::number(i), QString()));
        const auto same = [&](const Alert &a) { return alert && a.sameAs(*alert); };
        if (alert && std::none_of(alerts.cbegin(), alerts.cend(), same))
            alerts.append(*alert);
    }
    return alerts;
}

void writeAlerts(SettingsStore &store, const QList<Alert> &alerts)
{
    const qsizetype count = qMin<qsizetype>(alerts.size(), kMaxAlerts);
    store.write(kSection, kCountKey, QString::number(count));
    // Entries of a longer earlier list are not removed here; readAlerts stops at count and does
    // not reach them.
    for (qsizetype i = 0; i < count; ++i)
        store.write(kSection, u"alert"_s + QString::number(i), settingText(alerts[i]));
}

} // namespace Alerts
