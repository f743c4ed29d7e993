#include "live/mastersetting.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace MasterSetting {

namespace {

bool isSeparator(QChar c)
{
    return c == u',' || c.isSpace();
}

bool isHostName(QStringView host)
{
    if (host.isEmpty() || host.size() > 253 || host.front() == u'-' || host.front() == u'.')
        return false;
    for (QChar c : host) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                        (u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<MasterEntry> parseEntry(QStringView entry)
{
    MasterEntry m;
    if (entry.startsWith(u"dp:"_s, Qt::CaseInsensitive)) {
        m.protocol = Protocol::NetQuake;
        entry = entry.sliced(3);
    }
    m.port = m.protocol == Protocol::QuakeWorld ? kQuakeWorldPort : kDpMasterPort;
    // The port follows the last colon; an earlier colon stays in the host and makes isHostName()
    // refuse the entry.
    const qsizetype colon = entry.lastIndexOf(u':');
    if (colon >= 0) {
        const QStringView digits = entry.sliced(colon + 1);
        bool ok = false;
        const uint port = digits.toUInt(&ok);
        // The test on the front refuses a sign, as in "+80"; an empty port already fails toUInt(),
        // so front() is not reached.
        if (!ok || digits.size() > 5 || port == 0 || port > 65535 || !digits.front().isDigit())
            return std::nullopt;
        m.port = quint16(port);
        entry = entry.first(colon);
    }
    if (!isHostName(entry))
        return std::nullopt;
    // Lower case and a filled-in port let parse() see "Host" and "host:27000" as the same entry.
    m.host = entry.toString().toLower();
    return m;
}

} // namespace

QList<MasterEntry> parse(QStringView text)
{
    QList<MasterEntry> masters;
    qsizetype i = 0;
    while (i < text.size() && masters.size() < kMaxMasters) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        qsizetype end = i;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        if (end > i) {
            const std::optional<MasterEntry> m = parseEntry(text.sliced(i, end - i));
            if (m && !masters.contains(*m))
                masters.append(*m);
        }
        i = end;
    }
    return masters;
}

QString hostsText(const QList<MasterEntry> &entries)
{
    constexpr int kNamed = 3;
    QStringList hosts;
    for (const MasterEntry &m : entries) {
        if (!hosts.contains(m.host))
            hosts.append(m.host);
    }
    if (hosts.size() <= 1)
        return hosts.value(0);
    const qsizetype named = qMin<qsizetype>(hosts.size(), kNamed);
    const QString last = hosts.size() > kNamed
                             ? QCoreApplication::translate("MasterSetting", "%n more", nullptr,
                                                           int(hosts.size() - kNamed))
                             : hosts.at(named - 1);
    const QStringList before = hosts.first(hosts.size() > kNamed ? named : named - 1);
    return QCoreApplication::translate("MasterSetting", "%1 and %2")
        .arg(before.join(u", "_s), last);
}

} // namespace MasterSetting
