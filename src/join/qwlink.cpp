#include "join/qwlink.h"

#include "join/serveraddress.h"
#include "join/watchtarget.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace QwLink {

namespace {
constexpr qsizetype kMaxLinkLength = 300;
constexpr qsizetype kShownLength = 80;
const QString kScheme = u"qw://"_s;

// Names match exactly and in lower case: no path at all means Play, but a lone "/" or "/Join" is
// refused. kind is left as it was on false.
bool kindFromPath(QStringView path, JoinKind &kind)
{
    if (path.isEmpty() || path == u"/join" || path == u"/connect")
        kind = JoinKind::Play;
    else if (path == u"/observe" || path == u"/spectate")
        kind = JoinKind::Observe;
    else if (path == u"/qtv" || path == u"/qtvplay")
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

JoinRequest Link::request() const
{
    // Password and proxies keep their defaults, so a link joins directly and clears an earlier
    // route.
    JoinRequest r(address(), kind);
    r.stream = stream;
    return r;
}

bool looksLikeLink(const QString &text)
{
    return text.startsWith(kScheme, Qt::CaseInsensitive);
}

Parsed parse(const QString &text)
{
    if (!looksLikeLink(text))
        return refused(
            QCoreApplication::translate("QwLink", "A link to join a server begins with qw://."));
    if (text.size() > kMaxLinkLength)
        return refused(QCoreApplication::translate("QwLink", "The link is too long."));
    // The views below point into text and copy nothing; the pieces the Link keeps are copied with
    // toString().
    const QStringView rest = QStringView(text).mid(kScheme.size());
    const qsizetype slash = rest.indexOf(u'/');
    QStringView hostPort = slash < 0 ? rest : rest.left(slash);
    const QStringView path = slash < 0 ? QStringView() : rest.mid(slash);
    Link link;
    const qsizetype at = hostPort.lastIndexOf(u'@');
    if (at >= 0) {
        link.stream = hostPort.left(at).toString();
        hostPort = hostPort.mid(at + 1);
        if (!WatchTarget::isSource(link.stream))
            return refused(QCoreApplication::translate(
                "QwLink", "The link's stream must be a number before the @, as in "
                          "qw://3@HOST:PORT/qtvplay."));
    }
    // An earlier colon stays in the host, where isHost judges it.
    const qsizetype colon = hostPort.lastIndexOf(u':');
    if (colon < 0)
        return refused(QCoreApplication::translate(
            "QwLink", "The link names no port: it must read qw://HOST:PORT."));
    link.host = hostPort.left(colon).toString();
    if (!ServerAddress::isHost(link.host))
        return refused(QCoreApplication::translate(
            "QwLink", "The link names no valid host: give a host name or an IPv4 address."));
    const std::optional<quint16> port = ServerAddress::readPort(hostPort.mid(colon + 1));
    if (!port)
        return refused(QCoreApplication::translate(
            "QwLink", "The link's port must be a number from 1 to 65535."));
    link.port = *port;
    if (!kindFromPath(path, link.kind))
        return refused(QCoreApplication::translate(
            "QwLink", "The link may end in /join, /connect, /observe, /spectate, /qtv or "
                      "/qtvplay, and nothing else."));
    // This has to wait until the path has set the kind, which is Play until then.
    if (!link.stream.isEmpty() && link.kind != JoinKind::Qtv)
        return refused(QCoreApplication::translate(
            "QwLink", "A link that names a stream watches it: it ends in /qtvplay."));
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
