// Ping All: every server in turn, or the five recent entries on the
// Recent page; ABORT stops a full run after the probe under way.
#include "platform/eventpump.h"
#include "probe/scrollalong.h"
#include "ui/quake.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kRecentTab = 2;
constexpr int kRecentEntries = 5;

// Puts the window into its run state, which endFullRun takes back, so a change here usually needs
// its counterpart there. The offset goes to 0 because the run starts at record 0.
void beginFullRun(Quake &w)
{
    w.setScrollOffset(0);
    for (int i = 0; i < w.VisibleRows && i < w.rows.size(); ++i)
        w.rows[i].ping->setEnabled(false);
    w.quakestart->setEnabled(false);
    w.serverget->setEnabled(false);
    w.sort_button->setEnabled(false);
    w.maintab->setTabsEnabled(false);
    w.AbortRequested = 0;
    // While this is 1, ping_Click takes its index as a record number, not a visible row: with the
    // list scrolled by 10, index 3 means record 3 here but record 13 outside a run.
    w.PingAllActive = 1;
    w.abortbutton->setText(u"ABORT"_s);
    w.abortbutton->raise();
    // With one server or none the bar has nothing to count; it shows empty
    // rather than as a busy indicator.
    w.pingprogress->setRange(0, qMax(1, w.ServerCount() - 1));
    w.sbar->hide();
    w.pingprogress->show();
    w.setCursor(Qt::BusyCursor);
}

void scrollAlong(Quake &w)
{
    const auto value =
        scrollAlongValue(w.PingIndex, w.scroller->value(), w.VisibleRows, w.scroller->maximum());
    if (!value)
        return;
    w.setScrollOffset(*value);
    w.RefreshServerRows();
}

void endFullRun(Quake &w)
{
    w.sbar->show();
    w.pingprogress->hide();
    w.abortbutton->lower();
    w.RefreshServerRows();
    w.unsetCursor();
    w.PingAllActive = 0;
    for (int i = 0; i < w.VisibleRows && i < w.rows.size(); ++i) {
        w.rows[i].ping->setEnabled(true);
        w.rows[i].connect->setEnabled(true);
    }
    w.quakestart->setEnabled(true);
    w.serverget->setEnabled(true);
    w.sort_button->setEnabled(true);
    w.maintab->setTabsEnabled(true);
}
} // namespace

void Quake::pingall_Click()
{
    if (maintab->currentIndex() == kRecentTab) {
        for (PingIndex = 0; PingIndex < kRecentEntries; ++PingIndex)
            rping_Click(PingIndex);
    } else {
        beginFullRun(*this);
        // Counted once: a list that grows during the probes' yields is not followed past this
        // index.
        const int last = ServerCount() - 1;
        for (PingIndex = 0; PingIndex <= last; ++PingIndex) {
            // ping_Click yields while it waits, so abortbutton_Click can set the flag inside it;
            // it is seen here, before the next record.
            if (AbortRequested == 1)
                break;
            pingprogress->setValue(PingIndex);
            ping_Click(PingIndex);
            scrollAlong(*this);
        }
        endFullRun(*this);
        // Sorted only after the loop, since PingIndex goes by position and moved records could be
        // probed twice or missed. An aborted run is sorted too.
        if (sortquest->isChecked())
            SortServers();
    }
    setStatusText(QString());
}

void Quake::abortbutton_Click()
{
    // Stays until the next full run puts ABORT back.
    abortbutton->setText(u"Wait"_s);
    AbortRequested = 1;
    m_platform.pump->yield();
}
