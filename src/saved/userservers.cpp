// The User Servers page: a typed address is probed by lending it record 0
// and the first list row for the time of one probe.
#include "ui/controls.h"
#include "ui/quake.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

void Quake::uping_Click(int index)
{
    if (index < 0 || index >= 4)
        return;
    const UserEntry &entry = user[index];
    if (entry.uaddress->text() == u"IP Address"_s)
        return;
    // Every change of the scroll offset lets other handlers run, and one of
    // them may load a new list: records are looked up afresh after each.
    const int savedOffset = scrollOffset();
    setScrollOffset(0);
    ServerRecord *r0 = table.at(0);
    if (!r0)
        return;
    const QByteArray savedAddress = r0->address;
    const QByteArray savedPing = r0->pingtext;
    const QByteArray lent = recordText(entry.uaddress->text());
    r0->address = lent;
    ping_Click(0);

    // The result is the ping text the probe stored, also when no list row
    // shows record 0. A record 0 that no longer holds the lent address is
    // a new list's own: putting the old texts into it would corrupt it.
    const auto lentRecord = [&]() -> ServerRecord * {
        ServerRecord *r = table.at(0);
        return r && r->address == lent ? r : nullptr;
    };
    const QByteArray result = table.at(0) ? table.at(0)->pingtext : QByteArray();
    if (ServerRecord *r = lentRecord())
        r->pingtext = savedPing;
    setScrollOffset(savedOffset);
    if (ServerRecord *r = lentRecord())
        r->address = savedAddress;
    Controls::showPingText(entry.upingtime, result);
    RefreshServerRows();
}
