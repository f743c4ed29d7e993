/*
 * Turns a server's address and status into the captioned targets a user can watch, keeping only
 * those WatchTarget can parse. A proxy yields at most its own address, whatever streams its
 * details list.
 */
#include "qtv/watchchoices.h"

#include "join/watchtarget.h"
#include "status/qtvstreams.h"

#include <QCoreApplication>

namespace WatchChoices {

QList<Choice> of(const ServerDetails *details, const QString &address, bool proxy)
{
    QList<Choice> choices;
    // The proxy flag alone is enough, so a proxy whose details are null still gets its choice.
    if (proxy || (details && QtvStreams::isProxy(*details))) {
        if (WatchTarget::parse(address))
            choices.append(
                {QCoreApplication::translate("WatchChoices", "QTV proxy %1").arg(address),
                 address});
        return choices;
    }
    if (!details)
        return choices;
    for (const QtvStream &s : details->streams) {
        const QString target = QString::fromLatin1(s.address);
        if (WatchTarget::parse(target))
            choices.append({QtvStreams::caption(s), target});
    }
    return choices;
}

} // namespace WatchChoices
