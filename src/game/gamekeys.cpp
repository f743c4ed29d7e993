/*
 * Accepts an address only if each character is on a short list, and builds the console line from
 * it; connectCommand checks nothing, so isServerAddress must have accepted the address first.
 */
#include "game/gamekeys.h"

using namespace Qt::Literals::StringLiterals;

namespace GameKeys {

namespace {
bool isHostChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'.' || u == u'-' || u == u'_';
}
} // namespace

bool isServerAddress(const QString &address)
{
    QString host = address;
    // The first colon splits the text, so a second one lands in the port and fails the digit test.
    const qsizetype colon = address.indexOf(u':');
    if (colon >= 0) {
        host = address.left(colon);
        const QString port = address.mid(colon + 1);
        // Five digits cannot overflow toInt; 00080 passes as 80, while 65536 fails the range test.
        if (port.isEmpty() || port.size() > 5)
            return false;
        for (const QChar c : port) {
            if (c.unicode() < u'0' || c.unicode() > u'9')
                return false;
        }
        const int value = port.toInt();
        if (value < 1 || value > 65535)
            return false;
    }
    if (host.isEmpty() || host.size() > 253 || host.startsWith(u'-') || host.startsWith(u'.'))
        return false;
    for (const QChar c : host) {
        if (!isHostChar(c))
            return false;
    }
    return true;
}

QString connectCommand(const QString &address)
{
    return u"connect "_s + address + QChar(13);
}

} // namespace GameKeys
