// Filling the server rows from the table.
#include "ui/quake.h"

#include "ui/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

void Quake::RefreshServerRows()
{
    if (VisibleRows > 10)
        freezePainting();
    // While the thumb is dragged its position leads the value.
    const int offset = scroller->sliderPosition();
    for (int i = 0; i < VisibleRows && i < rows.size(); ++i) {
        const ServerRow &row = rows[i];
        const ServerRecord *r = table.at(offset + i);
        if (!r)
            continue; // a row past the table keeps what it showed
        row.connect->setText(Controls::buttonCaption(displayText(r->name)));
        row.address->setText(displayText(r->address));
        row.map->setText(displayText(r->map));
        row.players->setText(displayText(r->users + '/' + r->maxusers));
        Controls::showPingText(row.pingtime, r->pingtext);
        row.pingtime->repaint();
        row.servernum->setText(QString::number(offset + i + 1));
    }
    releasePainting();
}
