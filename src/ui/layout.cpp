// Relayout on every change of the window's size, and the list's scroll bar.
#include "ui/quake.h"

#include "platform/eventpump.h"
#include "ui/listlayout.h"
#include "ui/statusbar.h"
#include "ui/tabcontrol.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

namespace {
void setHeightTwips(QWidget *w, int twips)
{
    w->resize(w->width(), Twips::toPx(twips));
}

// Places row i in the columns of row 0, control by control.
void moveRow(const ServerRow &row, const ServerRow &first, int i)
{
    for (auto [control, model] : {std::pair<QWidget *, QWidget *>{row.connect, first.connect},
                                  {row.servernum, first.servernum},
                                  {row.ping, first.ping},
                                  {row.address, first.address},
                                  {row.map, first.map},
                                  {row.players, first.players},
                                  {row.pingtime, first.pingtime},
                                  {row.Label5, first.Label5}}) {
        // The top is worked out in twips from row 0 and turned into pixels once, not from the row
        // above, so rounding errors do not add up down the list.
        const int top0 = Twips::fromPx(model->y());
        control->move(model->x(), Twips::toPx(ListLayout::rowTop(top0, i)));
    }
}
} // namespace

void Quake::setRowVisible(const ServerRow &row, bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(row.connect), static_cast<QWidget *>(row.ping),
                       static_cast<QWidget *>(row.servernum), static_cast<QWidget *>(row.address),
                       static_cast<QWidget *>(row.map), static_cast<QWidget *>(row.players),
                       static_cast<QWidget *>(row.pingtime), static_cast<QWidget *>(row.Label5)})
        w->setVisible(visible);
}

// Row 0 stays visible, as the model for the others. The second bound matters when VisibleRows
// exceeds the rows made so far.
void Quake::HideServerRows()
{
    for (int i = 1; i < VisibleRows && i < rows.size(); ++i)
        setRowVisible(rows[i], false);
}

void Quake::Form_Resize()
{
    freezePainting();
    // Must run while VisibleRows still holds the old count. Going from 12 rows to 8 hides rows 1
    // to 11 here and shows 1 to 7 again below; otherwise 8 to 11 would stay on screen.
    HideServerRows();

    if (windowHeight() < ListLayout::kMinWindowHeight)
        setWindowHeight(ListLayout::kMinWindowHeight);
    // Read again, since the height may just have been raised to the minimum.
    const ListLayout::Heights h = ListLayout::heightsFor(windowHeight());
    setHeightTwips(maintab, h.tab);
    setHeightTwips(Frame1, h.frame);
    setHeightTwips(scroller, h.scroller);
    pingprogress->move(0, Twips::toPx(h.progressTop));
    // The width is fixed by the window's size limits; the status bar
    // stays docked along the bottom edge.
    sbar->setGeometry(0, height() - sbar->height(), width(), sbar->height());

    m_platform.pump->yield();

    // From kNotLoaded upwards the count stands for no loaded list, and the rows stay hidden.
    if (ServerCount() < kNotLoaded) {
        VisibleRows = qint16(ListLayout::visibleRows(h.frame, ServerCount()));
        if (VisibleRows > 0)
            scroller->setPageStep(VisibleRows);
        for (int i = 1; i < VisibleRows; ++i) {
            const ServerRow &row = ensureRow(i);
            moveRow(row, rows[0], i);
            setRowVisible(row, true);
        }
        // Set before the refill: a smaller maximum makes Qt pull the scroll value back into range,
        // and the refill reads that position.
        scroller->setMaximum(ListLayout::scrollMaximum(ServerCount(), VisibleRows));
        RefreshServerRows();
    }
    // Ends the freeze begun at the top; no path returns in between, or the window would stay
    // unpainted.
    releasePainting();
}

void Quake::scroller_Change()
{
    // The view is drawn and waiting events are handled first, so the refill uses the scroll
    // position left after them.
    releasePainting();
    repaint();
    m_platform.pump->yield();
    RefreshServerRows();
}

void Quake::scroller_Scroll()
{
    // The rows follow the thumb while it is dragged; the refill reads the
    // thumb's position, which is the value whenever no drag is under way.
    RefreshServerRows();
}
