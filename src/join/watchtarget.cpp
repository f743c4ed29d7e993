/*
 * Takes a watch target apart at its last "@" and last colon, and checks each piece before a Target
 * is returned. The builders for demos and streams compose such a text and send it through the same
 * parse, so they accept nothing that parse would refuse.
 */
#include "join/watchtarget.h"

#include "join/serveraddress.h"

using namespace Qt::Literals::StringLiterals;

namespace WatchTarget {

namespace {

// Nine digits stay below 2^31, so an accepted stream number fits a 32-bit int.
constexpr qsizetype kMaxStreamDigits = 9;
const QString kDemoPrefix = u"file:"_s;

bool isDigits(QStringView text, qsizetype max)
{
    if (text.isEmpty() || text.size() > max)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

bool isSource(QStringView source)
{
    // "file:" with nothing after it fails, because isDemoName refuses an empty name.
    if (source.startsWith(kDemoPrefix))
        return isDemoName(source.mid(kDemoPrefix.size()));
    return isDigits(source, kMaxStreamDigits);
}

JoinRequest request(const Target &target)
{
    JoinRequest r(target.proxy(), JoinKind::Qtv);
    r.stream = target.source;
    return r;
}

QString Target::proxy() const
{
    return host + u':' + QString::number(port);
}

QString Target::text() const
{
    // For a target that came from parse, this gives back the text that was read, since a port with
    // leading zeros is never accepted.
    return source.isEmpty() ? proxy() : source + u'@' + proxy();
}

bool isDemoName(QStringView name)
{
    if (name.isEmpty() || name.size() > kMaxDemoNameLength || name.front() == u'.')
        return false;
    for (const QChar c : name) {
        const bool letterOrDigit =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!letterOrDigit && !u"._-+[]()~,"_s.contains(c))
            return false;
    }
    return true;
}

std::optional<Target> parse(QStringView text)
{
    const qsizetype at = text.lastIndexOf(u'@');
    const QStringView source = at < 0 ? QStringView() : text.left(at);
    const QStringView proxy = at < 0 ? text : text.mid(at + 1);
    // A text that starts with "@" fails here on its empty source: the first stream is asked for by
    // leaving out the "@" as well.
    if (at >= 0 && !isSource(source))
        return std::nullopt;
    const qsizetype colon = proxy.lastIndexOf(u':');
    if (colon < 0)
        return std::nullopt;
    Target t;
    t.source = source.toString();
    t.host = proxy.left(colon).toString();
    const std::optional<quint16> port = ServerAddress::readPort(proxy.mid(colon + 1));
    if (!port || !ServerAddress::isHost(t.host))
        return std::nullopt;
    t.port = *port;
    return t;
}

std::optional<Target> demoOn(const QString &proxy, const QString &file)
{
    if (!isDemoName(file))
        return std::nullopt;
    return parse(QString(kDemoPrefix + file + u'@' + proxy));
}

std::optional<Target> streamOn(const QString &proxy, int id)
{
    if (id < 0)
        return std::nullopt;
    // An "@" inside proxy cannot replace the stream: "3@" followed by "4@host:27500" splits at the
    // last "@", and "3@4" is no source. An id of ten digits fails in parse too.
    return parse(QString(QString::number(id) + u'@' + proxy));
}

} // namespace WatchTarget
