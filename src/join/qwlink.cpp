#include "join/qwlink.h"

#include <QList>

using namespace Qt::Literals::StringLiterals;

namespace QwLink {

namespace {
constexpr qsizetype kMaxLinkLength = 300;
constexpr qsizetype kMaxHostLength = 253;
constexpr qsizetype kMaxLabelLength = 63;
constexpr qsizetype kShownLength = 80;
const QString kScheme = u"qw://"_s;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLetterOrDigit(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Decimal digits without a sign or a leading zero, at most max.
bool readNumber(QStringView text, int max, int &value)
{
    if (text.isEmpty() || text.size() > 5 || (text.size() > 1 && text.front() == u'0'))
        return false;
    value = 0;
    for (const QChar c : text) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= max;
}

bool isIpv4(QStringView host)
{
    const QList<QStringView> parts = host.split(u'.');
    if (parts.size() != 4)
        return false;
    int value = 0;
    for (const QStringView part : parts) {
        if (!readNumber(part, 255, value))
            return false;
    }
    return true;
}

bool isLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > kMaxLabelLength || label.front() == u'-' ||
        label.back() == u'-')
        return false;
    for (const QChar c : label) {
        if (!isLetterOrDigit(c) && c != u'-')
            return false;
    }
    return true;
}

bool kindFromPath(QStringView path, JoinKind &kind)
{
    if (path.isEmpty() || path == u"/join" || path == u"/connect")
        kind = JoinKind::Play;
    else if (path == u"/observe" || path == u"/spectate")
        kind = JoinKind::Observe;
    else if (path == u"/qtv")
        kind = JoinKind::Qtv;
    else
        return false;
    return true;
}

Parsed refused(const QString &problem)
{
    return {false, {}, problem};
}
} // namespace

QString Link::address() const
{
    return host + u':' + QString::number(port);
}

bool looksLikeLink(const QString &text)
{
    return text.startsWith(kScheme, Qt::CaseInsensitive);
}

bool isHost(const QString &host)
{
    if (host.isEmpty() || host.size() > kMaxHostLength)
        return false;
    bool numeric = true;
    for (const QChar c : host)
        numeric = numeric && (isDigit(c) || c == u'.');
    // Digits and dots are an address or nothing: "1.2.3.400" is no name.
    if (numeric)
        return isIpv4(host);
    const QList<QStringView> labels = QStringView(host).split(u'.');
    for (const QStringView label : labels) {
        if (!isLabel(label))
            return false;
    }
    return true;
}

Parsed parse(const QString &text)
{
    if (!looksLikeLink(text))
        return refused(u"A link to join a server begins with qw://."_s);
    if (text.size() > kMaxLinkLength)
        return refused(u"The link is too long."_s);
    const QStringView rest = QStringView(text).mid(kScheme.size());
    const qsizetype slash = rest.indexOf(u'/');
    const QStringView hostPort = slash < 0 ? rest : rest.left(slash);
    const QStringView path = slash < 0 ? QStringView() : rest.mid(slash);
    const qsizetype colon = hostPort.lastIndexOf(u':');
    if (colon < 0)
        return refused(u"The link names no port: it must read qw://HOST:PORT."_s);
    Link link;
    link.host = hostPort.left(colon).toString();
    if (!isHost(link.host))
        return refused(u"The link names no valid host: give a host name or an IPv4 address."_s);
    int port = 0;
    if (!readNumber(hostPort.mid(colon + 1), 65535, port) || port < 1)
        return refused(u"The link's port must be a number from 1 to 65535."_s);
    link.port = quint16(port);
    if (!kindFromPath(path, link.kind))
        return refused(u"The link may end in /join, /connect, /observe, /spectate or /qtv, "
                       u"and nothing else."_s);
    return {true, link, {}};
}

QString printable(const QString &text)
{
    QString shown;
    for (const QChar c : text.left(kShownLength))
        shown += (c.unicode() < 0x20 || c.unicode() > 0x7e) ? u'?' : c;
    if (text.size() > kShownLength)
        shown += u"..."_s;
    return shown;
}

} // namespace QwLink
