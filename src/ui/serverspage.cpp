#include "ui/serverspage.h"

#include "display/listlayout.h"
#include "display/twips.h"
#include "platform/eventpump.h"
#include "platform/paintfreeze.h"
#include "probe/recordping.h"
#include "probe/scrollalong.h"
#include "serverlist/servertable.h"
#include "widgets/busypointer.h"
#include "widgets/controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

QList<QWidget *> ServersPage::Row::controls() const
{
    return {connect, servernum, address, map, players, ping, pingtime, Label5};
}

ServersPage::ServersPage(QWidget *page, ServerTable &table, PingProbe &probe, EventPump &pump,
                         BusyPointer &busy, PaintFreeze &freeze)
    : QObject(page), m_table(table), m_probe(probe), m_pump(pump), m_busy(busy), m_freeze(freeze),
      m_page(page)
{
    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setFont(arial(8.25, false));
    Frame1->setMouseTracking(true);
    place(Frame1, {165, 315, 4935, 3690});

    scroller = new QScrollBar(Qt::Vertical, Frame1);
    scroller->setObjectName(u"scroller"_s);
    scroller->setRange(0, 100);
    scroller->setPageStep(5);
    scroller->setSingleStep(1);
    // A drag moves the rows through sliderMoved; the value changes, and
    // the change handling runs, when the thumb is released.
    scroller->setTracking(false);
    place(scroller, {4650, 240, 195, 3375});
    connect(scroller, &QScrollBar::valueChanged, this, [this] { scroller_Change(); });
    connect(scroller, &QScrollBar::sliderMoved, this, [this] { scroller_Scroll(); });

    ensureRow(0);
}

ServersPage::Row &ServersPage::ensureRow(int i)
{
    while (m_rows.size() <= i) {
        const int n = int(m_rows.size());
        const auto at = [n](int left, int top, int width, int height) {
            return Geometry{left, ListLayout::rowTop(top, n), width, height};
        };
        Row row;
        row.connect =
            button(Frame1, "connect", u"Connect"_s, at(495, 240, 3105, 225), arial(8.25, true));
        row.servernum =
            label(Frame1, "servernum", u"#"_s, at(50, 420, 285, 165), smallFonts(6.75, true));
        row.servernum->setAlignment(Qt::AlignCenter);
        row.address = box(Frame1, "address", u"address"_s, at(480, 480, 1800, 255), Colours::Blue);
        row.map = box(Frame1, "map", u"map"_s, at(2325, 480, 615, 255), Colours::Purple);
        row.players =
            box(Frame1, "players", u"players"_s, at(3015, 480, 615, 255), Colours::Purple);
        row.ping = button(Frame1, "ping", u"Ping"_s, at(3705, 240, 855, 225), arial(8.25, true));
        // Every row, made before a run or during it, follows Ping All.
        row.ping->setEnabled(!m_pingAllRunning);
        row.pingtime = box(Frame1, "pingtime", u"?"_s, at(3705, 480, 855, 255), Colours::Blue);
        row.Label5 = label(Frame1, "Label5", u"["_s, at(330, 270, 135, 495), symbol(18, true));
        row.Label5->setAlignment(Qt::AlignCenter);
        if (n > 0)
            setRowVisible(row, false);
        connect(row.connect, &QPushButton::clicked, this, [this, n] { connect_Click(n); });
        connect(row.ping, &QPushButton::clicked, this, [this, n] { ping_Click(n); });
        m_rows.append(row);
    }
    return m_rows[i];
}

void ServersPage::setRowVisible(const Row &row, bool visible)
{
    for (QWidget *w : row.controls())
        w->setVisible(visible);
}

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
    return scroller->value();
}

void ServersPage::setScrollOffset(int offset)
{
    scroller->setValue(offset);
}

void ServersPage::setHeights(int frame, int scrollerHeight)
{
    Frame1->resize(Frame1->width(), Twips::toPx(frame));
    scroller->resize(scroller->width(), Twips::toPx(scrollerHeight));
}

void ServersPage::HideServerRows()
{
    for (int i = 1; i < m_visibleRows && i < m_rows.size(); ++i)
        setRowVisible(m_rows[i], false);
}

void ServersPage::layoutRows(int frameHeight)
{
    const int count = m_table.count();
    if (count >= kNotLoaded)
        return;
    m_visibleRows = qint16(ListLayout::visibleRows(frameHeight, count));
    if (m_visibleRows > 0)
        scroller->setPageStep(m_visibleRows);
    for (int i = 1; i < m_visibleRows; ++i) {
        const Row &row = ensureRow(i);
        moveRow(row, i);
        setRowVisible(row, true);
    }
    scroller->setMaximum(ListLayout::scrollMaximum(count, m_visibleRows));
    RefreshServerRows();
}

void ServersPage::RefreshServerRows()
{
    if (m_visibleRows > 10)
        m_freeze.freeze(m_page->parentWidget());
    // While the thumb is dragged its position leads the value.
    const int offset = scroller->sliderPosition();
    for (int i = 0; i < m_visibleRows && i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        const ServerRecord *r = m_table.at(offset + i);
        if (!r)
            continue; // a row past the table keeps what it showed
        row.connect->setText(buttonCaption(displayText(r->name)));
        row.address->setText(displayText(r->address));
        row.map->setText(displayText(r->map));
        row.players->setText(displayText(r->users + '/' + r->maxusers));
        showPingText(row.pingtime, r->pingtext);
        row.pingtime->repaint();
        row.servernum->setText(QString::number(offset + i + 1));
    }
    m_freeze.release();
}

void ServersPage::scroller_Change()
{
    m_freeze.release();
    m_page->repaint();
    m_pump.yield();
    RefreshServerRows();
}

void ServersPage::scroller_Scroll()
{
    // The rows follow the thumb while it is dragged; the refill reads the
    // thumb's position, which is the value whenever no drag is under way.
    RefreshServerRows();
}

void ServersPage::connect_Click(int index)
{
    if (index >= 0 && index < m_rows.size())
        emit connectRequested(m_rows[index].address->text());
}

// The probe keeps the record it started on, wherever the list scrolls.
void ServersPage::ping_Click(int index)
{
    BusyPointer::Scope busy(m_busy);
    pingRecord(m_table, m_probe, index + scrollOffset(), [this] { RefreshServerRows(); });
    RefreshServerRows();
}

void ServersPage::setCaption(const QString &caption)
{
    Frame1->setTitle(buttonCaption(caption));
}

void ServersPage::setListEnabled(bool enabled)
{
    Frame1->setEnabled(enabled);
}

void ServersPage::setPingAllRunning(bool running)
{
    m_pingAllRunning = running;
    for (const Row &row : std::as_const(m_rows)) {
        row.ping->setEnabled(!running);
        if (!running)
            row.connect->setEnabled(true);
    }
}

void ServersPage::scrollAlong(int pingIndex)
{
    const auto value =
        scrollAlongValue(pingIndex, scroller->value(), m_visibleRows, scroller->maximum());
    if (!value)
        return;
    setScrollOffset(*value);
    RefreshServerRows();
}

std::optional<QString> ServersPage::hintFor(const QObject *control) const
{
    if (control == Frame1)
        return QString();
    const int offset = scrollOffset();
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        const ServerRecord *record = m_table.at(offset + i);
        const QString name = captionText(row.connect);
        if (control == row.connect)
            return record ? std::optional(u"Connect to "_s + name + u" ("_s
                                          + displayText(record->location) + u")"_s)
                          : std::nullopt;
        if (control == row.ping)
            return u"Ping "_s + name;
        if (control == row.address)
            return record ? std::optional(u"Location: "_s + displayText(record->location))
                          : std::nullopt;
        if (control == row.map)
            return u"Number of episode and map being run on server"_s;
        if (control == row.players)
            return u"Current and maximum number of users on server"_s;
        if (control == row.pingtime)
            return u"Ping time for this server"_s;
    }
    return std::nullopt;
}
