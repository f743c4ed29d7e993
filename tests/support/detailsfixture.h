#pragma once

// The players the live tests put on a server, and the "Server details"
// window read back and driven as its refresh timer would.
#include "details/serverdetailswindow.h"
#include "udppeer.h"

#include <QByteArray>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

// "[12]" in gold, "bob" in brown.
inline const QByteArray kGoldName("\x10\x13\x14\x11\xe2\xef\xe2", 7);

// The texts of column c, top to bottom.
inline QStringList column(const QTableWidget *table, int c)
{
    QStringList out;
    for (int row = 0; row < table->rowCount(); ++row)
        out << table->item(row, c)->text();
    return out;
}

// The refresh timer's next tick, without waiting for the timer: a tick
// while the last ask runs asks nothing, so this ticks until the server's
// socket has had one ask more than before (the last ask ended by its
// time-out first).
inline bool tickUntilAskedAgain(ServerDetailsWindow &window, const UdpPeer &server)
{
    const qsizetype before = server.got.size();
    return QTest::qWaitFor(
        [&] {
            window.refreshNow();
            return server.got.size() > before;
        },
        5000);
}
