// The Recent page: the servers behind the recently joined addresses, found
// again in the server table at every refill.
#include "saved/addresssearch.h"
#include "ui/controls.h"
#include "ui/quake.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kNotFound = u"Server not Found"_s;
const QString kNoValue = u"--"_s;
} // namespace

void Quake::RefreshRecentTab()
{
    for (int i = 0; i < 5; ++i) {
        const RecentRow &row = recent[i];
        row.rservernum->setText(QString::number(i + 1));
        const QString entry = RecentList.value(i);
        const int k = AddressSearch::first(table, recordText(entry));
        const ServerRecord *r = k >= 0 ? table.at(k) : nullptr;
        if (!r) {
            // The ping-time box keeps its colour.
            row.rconnect->setText(Controls::buttonCaption(kNotFound));
            for (QLabel *box : {row.raddress, row.rmap, row.rplayers, row.rpingtime})
                box->setText(kNoValue);
            continue;
        }
        row.rconnect->setText(Controls::buttonCaption(displayText(r->name)));
        row.raddress->setText(displayText(r->address));
        row.rmap->setText(displayText(r->map));
        row.rplayers->setText(displayText(r->users + '/' + r->maxusers));
        Controls::showPingText(row.rpingtime, r->pingtext);
    }
}

// The probe measures a record shown in a list row: the list is scrolled
// to the entry's server for the time of the probe (it lies hidden on the
// Servers page meanwhile) and then put back.
void Quake::rping_Click(int index)
{
    if (index < 0 || index >= 5 || Controls::captionText(recent[index].rconnect) == kNotFound)
        return;
    const int saved = scrollOffset();
    const int k = AddressSearch::last(table, recordText(RecentList.value(index)));
    if (k >= 0) {
        setScrollOffset(qMin(k, scroller->maximum()));
        ping_Click(k - scrollOffset());
    }
    setScrollOffset(saved);
    RefreshRecentTab();
}
