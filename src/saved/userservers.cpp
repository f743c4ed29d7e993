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
    ServerRecord *r0 = table.at(0);
    if (!r0)
        return;
    const QByteArray savedAddress = r0->address;
    const QByteArray savedPing = r0->pingtext;
    const int savedOffset = scrollOffset();
    const QByteArray lent = recordText(entry.uaddress->text());

    setScrollOffset(0);
    r0->address = lent;
    ping_Click(0);

    // The probe lets other handlers run: the table may have been loaded
    // anew meanwhile. The result is the ping text the probe stored, also
    // when no list row shows record 0.
    r0 = table.at(0);
    const QByteArray result = r0 ? r0->pingtext : QByteArray();
    // A record 0 that no longer holds the lent address is a new list's
    // own; putting the old texts into it would corrupt that list.
    if (r0 && r0->address == lent) {
        r0->pingtext = savedPing;
        setScrollOffset(savedOffset);
        r0->address = savedAddress;
    } else {
        setScrollOffset(savedOffset);
    }
    Controls::showPingText(entry.upingtime, result);
    RefreshServerRows();
}
