/*
 * Builds the phrases read aloud for a server's row. server() picks the name that forServer() joins
 * to an action, while pingTime() and players() turn record bytes into words that can serve as its
 * value. Nothing is kept between calls.
 */
#include "display/spokennames.h"

#include "display/outsidetext.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace SpokenNames {

namespace {
// Record texts are 8-bit; a name read aloud needs no control bytes.
QString spoken(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    // Runs of blanks become one and the ends are trimmed, so bytes that were all blanks or control
    // characters come back empty, which the callers read as unknown.
    return text.simplified();
}
} // namespace

QString server(const QString &name, const QString &address)
{
    const QString named = name.simplified();
    return OutsideText::bounded(named.isEmpty() ? address.simplified() : named);
}

QString forServer(const QString &action, const QString &server, const QString &value)
{
    QString text = server.isEmpty() ? action : action + u' ' + server;
    if (!value.isEmpty())
        text += u": "_s + value;
    return text;
}

QString pingTime(QByteArrayView pingText)
{
    if (pingText.isEmpty())
        return QCoreApplication::translate("SpokenNames", "not measured");
    if (pingText == "***")
        return QCoreApplication::translate("SpokenNames", "measuring");
    const QString text = spoken(pingText);
    return text.isEmpty() ? QCoreApplication::translate("SpokenNames", "unknown") : text;
}

QString players(QByteArrayView users, QByteArrayView maxUsers)
{
    const QString now = spoken(users);
    const QString most = spoken(maxUsers);
    if (now.isEmpty() && most.isEmpty())
        return QCoreApplication::translate("SpokenNames", "unknown");
    const QString unknown = QCoreApplication::translate("SpokenNames", "unknown");
    // One missing side keeps the other: users "3" with an empty maximum gives "3 of unknown".
    return QCoreApplication::translate("SpokenNames", "%1 of %2")
        .arg(now.isEmpty() ? unknown : now, most.isEmpty() ? unknown : most);
}

} // namespace SpokenNames
