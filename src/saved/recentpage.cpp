/*
 * Shows the recently joined addresses as five rows and looks each one up in the server table.
 * refresh() does the whole page: it finds the record, fills the row, notes its table index in
 * m_shownRecords and renews the spoken names. Changes announced by the table are matched against
 * those indexes, and a new list sets them all to -1. The press handlers go by what a row shows, so
 * a row marked as not found neither connects nor pings.
 */
#include "saved/recentpage.h"

#include "display/spokennames.h"
#include "probe/recordping.h"
#include "serverlist/addresssearch.h"
#include "serverlist/servertable.h"
#include "settings/appsettings.h"
#include "widgets/busypointer.h"
#include "widgets/controls.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

namespace {
// Fills the boxes of a row whose server was not found.
const QString kNoValue = u"--"_s;
} // namespace

// What a row shows for an address the list no longer holds.
QString RecentPage::notFound()
{
    // Also the mark by which isNotFound() knows such a row, so both must take the text from here.
    return tr("Server not Found");
}

RecentPage::RecentPage(QWidget *page, const AppSettings &settings, ServerTable &table,
                       PingProbe &probe, BusyPointer &busy)
    : QObject(page), m_page(page), m_settings(settings), m_table(table), m_probe(probe),
      m_busy(busy)
{
    for (int k = 0; k < kRows; ++k) {
        // Rows lie 600 units apart, so the third (k = 2) starts at 1680. The row's other parts are
        // placed relative to y.
        const int y = 480 + 600 * k;
        m_rows[k] = ServerRow(page, {.connect = {k == 0 ? 720 : 690, y, 3105, 225},
                                     .rowNumber = {240, y + 180, 285, 165},
                                     .address = {675, y + 240, 1800, 255},
                                     .map = {2520, y + 240, 615, 255},
                                     .players = {3210, y + 240, 615, 255},
                                     .ping = {3900, y, 855, 225},
                                     .pingTime = {3900, y + 240, 855, 255},
                                     .bracket = {525, y + 30, 135, 495}});
        const ServerRow &r = m_rows[k];
        connect(r.connectButton, &QPushButton::clicked, this,
                [this, k] { connectRecentServer(k); });
        connect(r.pingButton, &QPushButton::clicked, this, [this, k] { pingRecentServer(k); });
        // No record yet: the row is named as not found until the first refresh().
        nameRow(k, nullptr);
    }
    // The rows keep what they show until the next refill; their indexes
    // are another list's.
    connect(&m_table, &ServerTable::reset, this, [this] { std::ranges::fill(m_shownRecords, -1); });
    connect(&m_table, &ServerTable::recordChanged, this, &RecentPage::onRecordChanged);
}

QString RecentPage::recentAddress(int index) const
{
    // Gives an empty text when fewer addresses are kept than there are rows.
    return m_settings.values().recentServers.value(index);
}

void RecentPage::onRecordChanged(int record)
{
    // A hidden page is refilled when it is chosen.
    if (m_page->isHidden())
        return;
    // One refresh() redraws all rows, so the first match is enough. It also rewrites
    // m_shownRecords, the array being walked here, so the loop has to end with it.
    for (int shown : m_shownRecords) {
        if (shown == record) {
            refresh();
            return;
        }
    }
}

void RecentPage::nameRow(int i, const RecordView &record)
{
    const ServerRow &row = m_rows[i];
    const QString number = QString::number(i + 1);
    // Names for a listed server; without a record they are replaced as a whole below.
    ServerRowNames names = serverRowNames(record);
    if (!record) {
        // An address the list no longer holds: the row says so.
        const QString who = tr("recent server %1").arg(number);
        const QString none = tr("not found");
        // The values go in by position: connect, ping, address, map, players, ping time. Their
        // order has to follow the members of ServerRowNames.
        names = {SpokenNames::forServer(tr("Connect to"), who, none),
                 SpokenNames::forServer(tr("Ping"), who, none),
                 SpokenNames::forServer(tr("Address of"), who, none),
                 SpokenNames::forServer(tr("Map on"), who, none),
                 SpokenNames::forServer(tr("Players on"), who, none),
                 SpokenNames::forServer(tr("Ping time of"), who, none)};
    }
    row.setServerNames(names);
    // Number and bracket speak of the row's place in the list, so their names are the same whether
    // or not the server was found.
    setSpokenName(row.rowNumber, tr("Recent server %1").arg(number));
    setSpokenName(row.rowBracket, tr("Recent server %1").arg(number));
}

void RecentPage::refresh()
{
    for (int i = 0; i < kRows; ++i) {
        const ServerRow &row = m_rows[i];
        row.rowNumber->setText(QString::number(i + 1));
        // Searched anew each time, since a record's index holds only for the list it came from.
        const int k = AddressSearch::first(m_table, recordText(recentAddress(i)));
        const RecordView r = k >= 0 ? m_table.at(k) : RecordView();
        // Noted for onRecordChanged(); -1 keeps a row without a server from matching a changed
        // record.
        m_shownRecords[i] = r ? k : -1;
        if (!r) {
            row.showMissing(notFound(), kNoValue);
            nameRow(i, RecordView());
            continue;
        }
        row.show(*r);
        nameRow(i, r);
    }
}

bool RecentPage::isNotFound(int index) const
{
    // The range is tested first, so a bad index never reaches m_rows and counts as not found. The
    // caption decides, not the table: a row keeps its answer until it is refilled.
    return index < 0 || index >= kRows || captionText(m_rows[index].connectButton) == notFound();
}

void RecentPage::connectRecentServer(int index)
{
    // Takes the address from the row's box, so the server joined is the one the user sees, even if
    // the settings or the table have changed since the last refill.
    if (!isNotFound(index))
        emit connectRequested(m_rows[index].addressBox->text());
}

// The entry's server is probed in the table, where the list shows it too.
void RecentPage::pingRecentServer(int index)
{
    if (isNotFound(index))
        return;
    // The row may show a server that a newer list lacks. Then k is -1, nothing is probed, and the
    // refresh() below turns the row into a not found one.
    const int k = AddressSearch::last(m_table, recordText(recentAddress(index)));
    if (k >= 0) {
        // Lives only in this block, so the busy pointer is gone before the page is redrawn.
        BusyPointer::Scope busy(m_busy);
        pingRecord(m_table, m_probe, k);
    }
    refresh();
}

void RecentPage::pingAll()
{
    // Rows without a server return at once and cost no wait.
    for (int i = 0; i < kRows; ++i)
        pingRecentServer(i);
}

std::optional<QString> RecentPage::hintFor(const QObject *control) const
{
    // Controls are told apart by their pointers; one that is not a button of these rows gets no
    // hint from this page.
    for (const ServerRow &r : m_rows) {
        if (control == r.connectButton)
            return tr("Connect to server");
        if (control == r.pingButton)
            return tr("ping server");
    }
    return std::nullopt;
}
