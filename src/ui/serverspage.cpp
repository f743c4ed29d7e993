/*
 * Shows the server table as a reusable set of row widgets, where row i displays list position
 * scroll offset + i. A position becomes a record number through recordAt and a record becomes a
 * position through positionOf, so that a filter can hide records without changing the table. Table
 * signals refill rows in place, while the owner lays them out by calling hideRows, setHeights and
 * then layoutRows. Connect, Find and Filter leave as signals, but a single ping runs from here and
 * its texts return through the table's recordChanged.
 */
#include "ui/serverspage.h"

#include "display/listlayout.h"
#include "display/outsidetext.h"
#include "display/spokennames.h"
#include "display/twips.h"
#include "filter/listfilter.h"
#include "platform/eventpump.h"
#include "platform/paintfreeze.h"
#include "probe/recordping.h"
#include "probe/scrollalong.h"
#include "routes/routeplanner.h"
#include "serverlist/servertable.h"
#include "settings/appsettings.h"
#include "widgets/busypointer.h"
#include "widgets/controls.h"
#include "widgets/groupboxframe.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

ServersPage::ServersPage(QWidget *page, ServerTable &table, const AppSettings &settings,
                         PingProbe &probe, EventPump &pump, BusyPointer &busy, PaintFreeze &freeze)
    : QObject(page), m_table(table), m_settings(settings), m_probe(probe), m_pump(pump),
      m_busy(busy), m_freeze(freeze), m_page(page)
{
    GroupBoxFrame::preload();
    m_listFrame = new QGroupBox(page);
    m_listFrame->setObjectName(u"listFrame"_s);
    m_listFrame->setFont(arial(8.25, false));
    m_listFrame->setMouseTracking(true);
    place(m_listFrame, {165, 315, 4935, 3690});

    m_listScrollBar = new QScrollBar(Qt::Vertical, m_listFrame);
    m_listScrollBar->setObjectName(u"listScrollBar"_s);
    // Unnamed, a control in a group box is read with the box's caption.
    m_listScrollBar->setAccessibleName(tr("Server list"));
    // This range and page step hold only until layoutRows derives them from the list and the frame
    // height.
    m_listScrollBar->setRange(0, 100);
    m_listScrollBar->setPageStep(5);
    m_listScrollBar->setSingleStep(1);
    // A drag moves the rows through sliderMoved; the value changes, and
    // the change handling runs, when the thumb is released.
    m_listScrollBar->setTracking(false);
    place(m_listScrollBar, {4650, 240, 195, 3375});
    connect(m_listScrollBar, &QScrollBar::valueChanged, this, [this] { onScrolled(); });
    connect(m_listScrollBar, &QScrollBar::sliderMoved, this, [this] { onScrollDragged(); });

    m_findButton =
        button(page, "findButton", tr("Find\u2026"), {2640, 30, 1200, 255}, arial(8.25, true));
    setSpokenName(m_findButton, tr("Find a player, server or map"));
    connect(m_findButton, &QPushButton::clicked, this, &ServersPage::findRequested);
    m_filterButton =
        button(page, "filterButton", tr("Filter\u2026"), {3900, 30, 1200, 255}, arial(8.25, true));
    setSpokenName(m_filterButton, tr("Filter the server list"));
    connect(m_filterButton, &QPushButton::clicked, this, &ServersPage::filterRequested);

    // Row 0 must exist from the start: moveRow copies its positions and layoutRows touches it even
    // when the list is empty.
    ensureRow(0);
    connect(&m_table, &ServerTable::reset, this, &ServersPage::onTableReset);
    connect(&m_table, &ServerTable::recordChanged, this, &ServersPage::onRecordChanged);
}

// Makes the missing rows in order, so a row's index in m_rows is also its place on screen: with
// one row present, ensureRow(3) makes 1, 2 and 3. The reference points into m_rows, so don't keep
// it across a call that may append.
ServersPage::Row &ServersPage::ensureRow(int i)
{
    while (m_rows.size() <= i) {
        const int n = int(m_rows.size());
        const auto at = [n](int left, int top, int width, int height) {
            return Geometry{left, ListLayout::rowTop(top, n), width, height};
        };
        const Row row(m_listFrame, {.connect = at(495, 240, 3105, 225),
                                    .rowNumber = at(50, 420, 285, 165),
                                    .address = at(480, 480, 1800, 255),
                                    .map = at(2325, 480, 615, 255),
                                    .players = at(3015, 480, 615, 255),
                                    .ping = at(3705, 240, 855, 225),
                                    .pingTime = at(3705, 480, 855, 255),
                                    .bracket = at(330, 270, 135, 495)});
        // Every row, made before a run or during it, follows Ping All.
        row.pingButton->setEnabled(!m_pingAllRunning);
        // Later rows stay hidden until layoutRows has moved them into place and shows them.
        if (n > 0)
            row.setVisible(false);
        // Only the focus row's buttons stop the Tab key; the arrows reach
        // the other rows.
        for (QPushButton *b : {row.connectButton, row.pingButton}) {
            b->setFocusPolicy(n == m_focusRow ? Qt::TabFocus : Qt::NoFocus);
            b->installEventFilter(this);
        }
        // The buttons capture the row index, not a record, so a click acts on whatever the row
        // shows at that moment.
        connect(row.connectButton, &QPushButton::clicked, this, [this, n] { connectRow(n); });
        connect(row.pingButton, &QPushButton::clicked, this, [this, n] { pingRow(n); });
        watchRow(row, n);
        m_rows.append(row);
        // This must follow the append, because nameRow looks the row up in m_rows; the null record
        // gives it names without a server.
        nameRow(n, nullptr);
    }
    return m_rows[i];
}

// Places each control from its counterpart in row 0, so controls() must list every row's controls
// in the same order. Only the top depends on i; it goes through twips because rowTop works in
// them.
void ServersPage::moveRow(const Row &row, int i)
{
    const QList<QWidget *> models = m_rows[0].controls();
    const QList<QWidget *> controls = row.controls();
    for (qsizetype k = 0; k < controls.size(); ++k) {
        const int top0 = Twips::fromPx(models[k]->y());
        controls[k]->move(models[k]->x(), Twips::toPx(ListLayout::rowTop(top0, i)));
    }
}

int ServersPage::scrollOffset() const
{
    return m_listScrollBar->value();
}

void ServersPage::setScrollOffset(int offset)
{
    m_listScrollBar->setValue(offset);
}

void ServersPage::setHeights(int frame, int scrollBarHeight)
{
    m_listFrame->resize(m_listFrame->width(), Twips::toPx(frame));
    m_listScrollBar->resize(m_listScrollBar->width(), Twips::toPx(scrollBarHeight));
}

// Uses the row count of the previous layout, so it has to run before layoutRows replaces it.
// layoutRows only shows rows: going from 12 to 8 without this call would leave rows 8 to 11 on
// screen.
void ServersPage::hideRows()
{
    for (int i = 1; i < m_visibleRows && i < m_rows.size(); ++i)
        m_rows[i].setVisible(false);
}

// Without a value, m_shown means no filter and positions equal record numbers; an empty list in it
// means that nothing matched. Row count and scroll range are not adjusted here, which is left to
// layoutRows.
void ServersPage::applyFilter()
{
    const int count = m_table.count();
    const ListFilter &filter = m_settings.values().listFilter;
    if (!m_table.isLoaded() || filter.isOff()) {
        m_shown.reset();
    } else {
        // Matches are gathered in table order: if only records 1 and 4 match, the list is {1, 4}.
        QList<int> shown;
        for (int i = 0; i < count; ++i) {
            const RecordView record = m_table.at(i);
            // With no lookup set, or no details known for the address, the filter is given a null
            // pointer and judges by the record alone.
            const std::optional<ServerDetails> details =
                m_detailsOf ? m_detailsOf(record.address) : std::nullopt;
            if (matches(record, details ? &*details : nullptr, filter, m_countries))
                shown.append(i);
        }
        m_shown = std::move(shown);
    }
    emit shownChanged();
}

void ServersPage::onTableReset()
{
    applyFilter();
    refreshRows();
}

// Refills only the rows that show this record; one filtered out or scrolled away matches none. The
// filter is not run again, so a record whose new values no longer match stays listed until the
// next applyFilter.
void ServersPage::onRecordChanged(int record)
{
    const int offset = m_listScrollBar->sliderPosition();
    for (int i = 0; i < m_visibleRows && i < m_rows.size(); ++i)
        if (recordAt(offset + i) == record)
            refreshRow(i, offset);
}

int ServersPage::shownCount() const
{
    return m_shown ? int(m_shown->size()) : m_table.count();
}

// With m_shown {1, 4} in a table of five, position 1 gives record 4 and position 2 gives 5, one
// past the last record, so callers must check the view they get from the table. Negative positions
// pass through unchanged.
int ServersPage::recordAt(int position) const
{
    if (!m_shown)
        return position;
    if (position >= 0 && position < m_shown->size())
        return m_shown->at(position);
    return position < 0 ? position : m_table.count();
}

// Gives -1 for a record the filter hides. Without a filter the number comes back as it is, with no
// range check.
int ServersPage::positionOf(int record) const
{
    return m_shown ? int(m_shown->indexOf(record)) : record;
}

// Fits the rows to the frame height, given in twips, and to the filtered count. An unloaded table
// leaves rows and scroll bar untouched.
void ServersPage::layoutRows(int frameHeight)
{
    if (!m_table.isLoaded())
        return;
    const int count = shownCount();
    m_visibleRows = qint16(ListLayout::visibleRows(frameHeight, count));
    if (m_visibleRows > 0)
        m_listScrollBar->setPageStep(m_visibleRows);
    for (int i = 1; i < m_visibleRows; ++i) {
        const Row &row = ensureRow(i);
        moveRow(row, i);
        row.setVisible(true);
    }
    // If the new maximum is below the current value, the scroll bar lowers the value and emits
    // valueChanged, so onScrolled can run right here and let other events in. The rows are already
    // made and placed by then.
    m_listScrollBar->setMaximum(ListLayout::scrollMaximum(count, m_visibleRows));
    // A filter that leaves nothing shows no row at all.
    m_rows[0].setVisible(count > 0 || !m_shown);
    // The keyboard's row stays among the rows shown.
    if (m_focusRow >= m_visibleRows)
        setFocusRow(qMax(0, m_visibleRows - 1));
    refreshRows();
}

void ServersPage::refreshRows()
{
    if (m_visibleRows > 10)
        m_freeze.freeze(m_page->parentWidget());
    // While the thumb is dragged its position leads the value.
    const int offset = m_listScrollBar->sliderPosition();
    for (int i = 0; i < m_visibleRows && i < m_rows.size(); ++i)
        refreshRow(i, offset);
    // Released even if this call froze nothing, which also ends a freeze that a caller took on the
    // same object.
    m_freeze.release();
}

void ServersPage::refreshRow(int i, int offset)
{
    const Row &row = m_rows[i];
    const RecordView r = m_table.at(recordAt(offset + i));
    if (!r)
        return; // a row past the table keeps what it showed
    // Fills all the texts first, so that the proxy label below can replace the map text.
    row.show(*r);
    if (m_routes && m_routes->isProxy(r->address))
        row.mapBox->setText(tr("qwfwd proxy"));
    // Paints the ping text at once instead of waiting for the event loop.
    row.pingTime->repaint();
    // The number counts list positions, not records: with m_shown {1, 4} and offset 0, record 4 is
    // numbered 2. It is set before nameRow, which reads it back from the label.
    row.rowNumber->setText(QString::number(offset + i + 1));
    nameRow(i, r);
}

void ServersPage::nameRow(int i, const RecordView &record)
{
    const Row &row = m_rows[i];
    row.setServerNames(serverRowNames(record));
    const QString number = record ? row.rowNumber->text() : QString();
    setSpokenName(row.rowNumber, SpokenNames::forServer(tr("Row"), number));
    setSpokenName(row.rowBracket,
                  SpokenNames::forServer(tr("Row"), number,
                                         record ? SpokenNames::server(displayText(record->name),
                                                                      displayText(record->address))
                                                : QString()));
}

void ServersPage::onScrolled()
{
    // A frozen page would not paint, so the freeze ends before the repaint.
    m_freeze.release();
    m_page->window()->repaint();
    // Other events run here and may change the table or move the scroll bar, so the refill comes
    // afterwards and reads the position afresh.
    m_pump.yield();
    refreshRows();
}

void ServersPage::onScrollDragged()
{
    // The rows follow the thumb while it is dragged; the refill reads the
    // thumb's position, which is the value whenever no drag is under way.
    refreshRows();
}

void ServersPage::connectRow(int index)
{
    // The address is taken from the row's text, not from the table, so the join goes to the server
    // the user sees.
    if (index >= 0 && index < m_rows.size())
        emit connectRequested(m_rows[index].addressBox->text());
}

// The probe keeps the record it started on, wherever the list scrolls;
// the row shows each new text as the table announces it.
void ServersPage::pingRow(int index)
{
    BusyPointer::Scope busy(m_busy);
    // The row is turned into a record once, before the probe starts: row 2 at offset 10 is
    // position 12, which the filter then maps.
    pingRecord(m_table, m_probe, recordAt(index + scrollOffset()));
}

void ServersPage::setCaption(const QString &caption)
{
    m_listFrame->setTitle(OutsideText::caption(caption));
}

void ServersPage::setListEnabled(bool enabled)
{
    m_listFrame->setEnabled(enabled);
}

void ServersPage::setPingAllRunning(bool running)
{
    // Kept as well as applied, because ensureRow reads it for rows made during a run.
    m_pingAllRunning = running;
    for (const Row &row : std::as_const(m_rows)) {
        row.pingButton->setEnabled(!running);
        // Connect buttons are only enabled again at the end of a run; its start leaves them as
        // they are.
        if (!running)
            row.connectButton->setEnabled(true);
    }
}

void ServersPage::scrollAlong(int pingIndex)
{
    // Ping All counts records, so its index is mapped to a position first; a record hidden by the
    // filter does not move the list.
    const int position = positionOf(pingIndex);
    if (position < 0)
        return;
    const auto value = scrollAlongValue(position, m_listScrollBar->value(), m_visibleRows,
                                        m_listScrollBar->maximum());
    if (!value)
        return;
    // A changed value runs onScrolled before this returns, and with it any waiting events.
    setScrollOffset(*value);
    refreshRows();
}

// An empty string clears the status bar, while no value leaves its text alone, as for the row
// number and the bracket.
std::optional<QString> ServersPage::hintFor(const QObject *control) const
{
    if (control == m_listFrame)
        return QString();
    const int offset = scrollOffset();
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        const RecordView record = m_table.at(recordAt(offset + i));
        // The name comes from the button's caption, so the ping hint works even for a row without
        // a record.
        const QString name = captionText(row.connectButton);
        if (control == row.connectButton)
            return record ? std::optional(
                                tr("Connect to %1 (%2)").arg(name, displayText(record->location)))
                          : std::nullopt;
        if (control == row.pingButton)
            return tr("Ping %1").arg(name);
        if (control == row.addressBox)
            return record ? std::optional(tr("Location: %1").arg(displayText(record->location)))
                          : std::nullopt;
        if (control == row.mapBox)
            return tr("Number of episode and map being run on server");
        if (control == row.playersBox)
            return tr("Current and maximum number of users on server");
        if (control == row.pingTime)
            return tr("Ping time for this server");
    }
    return std::nullopt;
}
