// A row's menu and its players tooltip.
#include "display/outsidetext.h"
#include "live/endpoint.h"
#include "live/livelist.h"
#include "qtv/watchchoices.h"
#include "routes/routeplanner.h"
#include "serverlist/servertable.h"
#include "status/scoreboard.h"
#include "ui/serverspage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

// Hooks up every control of one row, so a right click or a key works wherever in the row it lands.
// The index is captured by value and names the row, not a server: which record it means is worked
// out from the scroll offset when the menu opens.
void ServersPage::watchRow(const Row &row, int index)
{
    for (QWidget *control : row.controls()) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this,
                [this, control, index](const QPoint &pos) {
                    showRowMenu(index, control->mapToGlobal(pos));
                });
        // Sends the control's tooltip, key and focus events through eventFilter().
        control->installEventFilter(this);
    }
}

// Searches the rows in turn, and gives -1 for a control that belongs to none; callers must test
// for that before indexing m_rows.
int ServersPage::rowOf(const QObject *control) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].controls().contains(control))
            return i;
    }
    return -1;
}

// Who plays on the row's server, when its full status is known.
bool ServersPage::showPlayersToolTip(int index, const QPoint &globalPos)
{
    // Row to list position to record: with the list at offset 20, row 3 is position 23, which
    // recordAt() maps through the filter.
    const RecordView record = m_table.at(recordAt(scrollOffset() + index));
    const std::optional<ServerDetails> details =
        record && m_detailsOf ? m_detailsOf(record->address) : std::nullopt;
    // Returning true consumes the event, so the box's own tooltip handling does not run; a tip
    // still showing from elsewhere is taken down first.
    if (!details) {
        QToolTip::hideText();
        return true;
    }
    QString tip = Scoreboard::playersToolTip(*details);
    // Details are only asked for when the record exists, so it can be dereferenced here without
    // another test.
    const auto route = m_routes ? m_routes->choiceFor(record->address) : std::nullopt;
    if (route && route->worthTaking())
        tip += u'\n' + tr("Faster by route: %1").arg(route->text());
    QToolTip::showText(globalPos, OutsideText::toolTip(tip), m_rows[index].playersBox);
    return true;
}

void ServersPage::addWatchActions(const RecordView &record, const QString &address)
{
    const std::optional<ServerDetails> details =
        m_detailsOf ? m_detailsOf(record.address) : std::nullopt;
    // No choices add nothing to the menu, a single one becomes a plain entry, and two or more go
    // into a submenu, where they are named watchAction0, watchAction1 and so on.
    const QList<WatchChoices::Choice> choices = WatchChoices::of(
        details ? &*details : nullptr, address, record.location == LiveList::kQtvLocation);
    QMenu *into = m_rowMenu;
    QString text = tr("Watch on QTV");
    if (choices.size() > 1) {
        into = m_rowMenu->addMenu(tr("Watch\u2026"));
        into->setObjectName(u"watchMenu"_s);
    }
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const QString target = choices.at(i).target;
        // A server's text names a choice: an "&" in it is no shortcut.
        QAction *action = into->addAction(
            choices.size() > 1 ? OutsideText::caption(choices.at(i).caption) : text);
        action->setObjectName(choices.size() > 1 ? u"watchAction%1"_s.arg(i) : u"watchAction"_s);
        // The target is captured by value because the list of choices is gone by the time the
        // entry is picked.
        connect(action, &QAction::triggered, this, [this, target] { emit watchRequested(target); });
    }
}

void ServersPage::showRowMenu(int index, const QPoint &globalPos)
{
    // Rows are kept for later layouts, so an index can name a row beyond the visible ones; it gets
    // an empty view and no menu.
    const RecordView record = index >= 0 && index < m_visibleRows
                                  ? m_table.at(recordAt(scrollOffset() + index))
                                  : RecordView();
    if (!record)
        return;
    // The menu acts on the server shown when it opened, wherever the list
    // scrolls meanwhile.
    const QString address = displayText(record->address);
    const QString name = displayText(record->name);
    // One menu exists at a time: the previous one goes here, along with its entries and any
    // submenu.
    delete m_rowMenu;
    m_rowMenu = new QMenu(m_page);
    m_rowMenu->setObjectName(u"rowMenu"_s);
    m_rowMenu->setAccessibleName(tr("Actions for %1").arg(OutsideText::bounded(name)));
    // The menu must survive its closing, since m_rowMenu still points to it until the next call
    // deletes it.
    m_rowMenu->setAttribute(Qt::WA_DeleteOnClose, false);
    const auto add = [this](const QString &objectName, const QString &text, auto handler) {
        QAction *action = m_rowMenu->addAction(text);
        action->setObjectName(objectName);
        connect(action, &QAction::triggered, this, handler);
    };
    add(u"connectAction"_s, tr("Connect"), [this, address] { emit connectRequested(address); });
    // NetQuake servers have no proxies and no spectators, QTV proxies
    // viewers instead.
    if (record->location != protocolName(Protocol::NetQuake) &&
        record->location != LiveList::kQtvLocation) {
        add(u"connectByRouteAction"_s, tr("Connect by best route"),
            [this, address] { emit connectByRouteRequested(address); });
        add(u"observeAction"_s, tr("Observe"), [this, address] { emit observeRequested(address); });
    }
    addWatchActions(*record, address);
    add(u"detailsAction"_s, tr("Details\u2026"),
        [this, address] { emit detailsRequested(address); });
    add(u"copyAddressAction"_s, tr("Copy address"),
        [address] { QGuiApplication::clipboard()->setText(address); });
    add(u"addUserServerAction"_s, tr("Add to User Servers"),
        [this, name, address] { emit addUserServerRequested(name, address); });
    // An empty std::function throws when called, hence the test. Further entries land below the
    // built-in ones.
    if (m_extendMenu)
        m_extendMenu(m_rowMenu, address, name,
                     record->location != protocolName(Protocol::NetQuake) &&
                         record->location != LiveList::kQtvLocation);
    // popup() returns at once, so the menu has to live in a member rather than on the stack.
    m_rowMenu->popup(globalPos);
}
