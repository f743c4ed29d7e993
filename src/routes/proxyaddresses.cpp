#include "routes/proxyaddresses.h"

namespace ProxyAddresses {

namespace {
// An entry without a port stands for every port of its address; port 0
// never names a proxy, so it marks that here.
std::optional<Endpoint> entry(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    if (text.contains(u':'))
        return parseEndpoint(bytes);
    const std::optional<Endpoint> anyPort = parseEndpoint(QByteArray(bytes + ":1"));
    return anyPort ? std::optional(Endpoint{anyPort->ip, 0}) : std::nullopt;
}

QString written(const Endpoint &e)
{
    const QString text = QString::fromLatin1(e.text());
    return e.port == 0 ? text.section(u':', 0, 0) : text;
}

// The parts between runs of white space, commas and semicolons. Split by
// hand: a regular expression here would bring its engine into memory at
// every start, when the settings are read.
QStringList parts(const QString &text)
{
    QStringList parts;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator =
            i == text.size() || text[i].isSpace() || text[i] == u',' || text[i] == u';';
        if (separator && start >= 0) {
            parts.append(text.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return parts;
}
} // namespace

QStringList parse(const QString &text, QStringList *rejected)
{
    QStringList entries;
    for (const QString &part : parts(text)) {
        const std::optional<Endpoint> e = entry(part);
        if (!e || !isServerAddress(Endpoint{e->ip, 1})) {
            if (rejected)
                rejected->append(part);
            continue;
        }
        if (const QString w = written(*e); !entries.contains(w))
            entries.append(w);
    }
    return entries;
}

bool matches(const QStringList &entries, const Endpoint &proxy)
{
    for (const QString &text : entries) {
        const std::optional<Endpoint> e = entry(text);
        if (e && e->ip == proxy.ip && (e->port == 0 || e->port == proxy.port))
            return true;
    }
    return false;
}

} // namespace ProxyAddresses
