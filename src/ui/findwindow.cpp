/*
 * Searches the server list as the user types and fills a table with the players and servers found,
 * while a status run may still be bringing in answers. Typing calls showResults, which asks
 * m_found for matches and writes the rows; answers pass through the m_followSoon timer to
 * followAnswers, which updates the index first. Each refill selects the first row, so the paths
 * that keep the user's choice call selectWanted afterwards. m_filling marks selections made by the
 * code, so that only the user's own reach m_chosen. Closing the window drops answers, index and
 * rows.
 */
#include "ui/findwindow.h"

#include "display/outsidetext.h"
#include "filter/friendwatch.h"
#include "geo/countrylookup.h"
#include "platform/memory.h"
#include "routes/routeplanner.h"
#include "serverlist/servertable.h"
#include "status/matchinfo.h"
#include "status/qtvstreams.h"
#include "status/quaketext.h"
#include "widgets/controls.h"
#include "widgets/flagpicture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// Enough rows for any real question; a text of one letter would list
// every player of a full list.
constexpr int kMaxResults = 500;
// While servers answer, the results follow at most this often.
constexpr int kRebuildWhileAskingMs = 250;
// Counted from the closing of the window, so that the close itself does not wait for the memory to
// be handed back.
constexpr int kReleaseMemoryDelayMs = 500;
// The order is shared with the header labels in the constructor and the texts in fillRow: a new
// column needs its place in all three. ColumnCount must stay last, as it gives the number of
// columns.
enum Column
{
    Player,
    Server,
    Address,
    Where, // the country
    Map,
    Mode,
    Match,
    Players,
    Ping,
    ColumnCount
};

// The name goes from the game's character set to readable bytes, then as Latin-1 to a string,
// whose length is bounded last.
QString readableText(const QByteArray &quake)
{
    return OutsideText::bounded(QString::fromLatin1(QuakeText::readable(quake)));
}

// The match's state, and whether it is streamed.
QString matchText(const ServerDetails &details)
{
    const QString state = MatchInfo::state(details).text;
    const QString streamed = QtvStreams::streamedNote(details.streams);
    // With either part empty the sum is just the other part; the comma is put in only between two
    // texts.
    if (streamed.isEmpty() || state.isEmpty())
        return state + streamed;
    return state + u", "_s + streamed;
}

// Row -1, Qt's "no current row", and a cell without an item both give an empty string.
QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = row >= 0 ? table->item(row, column) : nullptr;
    return item ? item->text() : QString();
}
} // namespace

FindWindow::FindWindow(const ServerTable &table, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_table(table)
{
    setObjectName(u"findWindow"_s);
    setWindowTitle(tr("Find"));
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(u"findTextBox"_s);
    Controls::setSpokenName(m_searchBox, tr("Find a player, server or map"));
    m_searchBox->setPlaceholderText(tr("Player, server or map"));
    m_searchBox->setClearButtonEnabled(true);
    // The box's own clear button, which Qt leaves without a name.
    for (QToolButton *clear : m_searchBox->findChildren<QToolButton *>())
        Controls::setSpokenName(clear, tr("Clear the search"));
    m_results = new QTableWidget(0, ColumnCount, this);
    m_results->setObjectName(u"findResults"_s);
    Controls::setSpokenName(m_results, tr("Found"));
    m_results->setHorizontalHeaderLabels({tr("Player"), tr("Server"), tr("Address"), tr("Country"),
                                          tr("Map"), tr("Mode"), tr("Match"), tr("Players"),
                                          tr("Ping")});
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->verticalHeader()->hide();
    m_count = new QLabel(this);
    // Plain text keeps Qt from reading any markup in the label's content.
    m_count->setTextFormat(Qt::PlainText);
    m_count->setObjectName(u"findCount"_s);
    m_connect = new QPushButton(tr("&Connect"), this);
    m_connect->setObjectName(u"findConnectButton"_s);
    Controls::setSpokenName(m_connect, tr("Connect to the found server"));
    m_details = new QPushButton(tr("&Details\u2026"), this);
    m_details->setObjectName(u"findDetailsButton"_s);
    Controls::setSpokenName(m_details, tr("Details of the found server"));

    m_friends = new QLineEdit(this);
    m_friends->setObjectName(u"friendsBox"_s);
    Controls::setSpokenName(m_friends, tr("Friends to be told of"));
    m_friends->setPlaceholderText(tr("Names, separated by commas"));
    auto *friendsLabel = new QLabel(tr("F&riends:"), this);
    friendsLabel->setBuddy(m_friends);

    m_asking = new QLabel(this);
    m_asking->setTextFormat(Qt::PlainText);
    m_asking->setObjectName(u"findAskingLabel"_s);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"findProgress"_s);
    Controls::setSpokenName(m_progress, tr("Servers asked"));
    m_progress->hide();
    m_abort = new QPushButton(tr("ABORT"), this);
    m_abort->setObjectName(u"findAbortButton"_s);
    Controls::setSpokenName(m_abort, tr("Stop asking the servers"));
    m_abort->hide();
    // The timer is started only when it is not running and never pushed back, so a steady stream
    // of answers cannot delay the results for ever: progress at 0, 100 and 200 ms leads to one
    // refill at 250 ms.
    m_followSoon.setSingleShot(true);
    m_followSoon.setInterval(kRebuildWhileAskingMs);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_searchBox);
    auto *askingRow = new QHBoxLayout;
    askingRow->addWidget(m_asking, 1);
    askingRow->addWidget(m_progress, 1);
    askingRow->addWidget(m_abort);
    layout->addLayout(askingRow);
    layout->addWidget(m_results);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_count, 1);
    buttons->addWidget(m_connect);
    buttons->addWidget(m_details);
    layout->addLayout(buttons);
    auto *friendsRow = new QHBoxLayout;
    friendsRow->addWidget(friendsLabel);
    friendsRow->addWidget(m_friends, 1);
    layout->addLayout(friendsRow);
    resize(720, 360);

    // New text means a new question, so the old choice is dropped and the first match stays
    // selected.
    connect(m_searchBox, &QLineEdit::textChanged, this, [this] {
        m_chosen = {};
        showResults();
    });
    // Refills move the current cell too; without the check they would replace the user's choice
    // with whatever row came first. For a row that stands for a server alone, the player is kept
    // as empty text.
    connect(m_results, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_filling)
            m_chosen = {cellText(m_results, row, Address), cellText(m_results, row, Player)};
    });
    // Sent when the user presses Enter or leaves the box, not with each letter, so half-typed
    // names are not passed on.
    connect(m_friends, &QLineEdit::editingFinished, this,
            [this] { emit friendsEdited(FriendWatch::parseFriends(m_friends->text())); });
    connect(m_connect, &QPushButton::clicked, this, [this] {
        if (const QString a = selectedAddress(); !a.isEmpty())
            emit connectRequested(a);
    });
    connect(m_details, &QPushButton::clicked, this, [this] {
        if (const QString a = selectedAddress(); !a.isEmpty())
            emit detailsRequested(a);
    });
    // Goes through the button, so that a double click or Enter on a row does nothing while Connect
    // is disabled.
    connect(m_results, &QTableWidget::cellActivated, this, [this] { m_connect->click(); });

    connect(m_abort, &QPushButton::clicked, &m_refresh, &StatusRefresh::abort);
    // Escape stops the asking, as it stops Ping All in the main window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, &m_refresh, &StatusRefresh::abort);
    connect(&m_refresh, &StatusRefresh::progressed, this, [this](int settled) {
        m_progress->setValue(settled);
        if (!m_followSoon.isActive())
            m_followSoon.start();
    });
    connect(&m_followSoon, &QTimer::timeout, this, &FindWindow::followAnswers);
    // The waiting refill is dropped and done at once, so the last answers show without delay.
    // answersKept hands on what m_refresh holds, so the run must not be reset before this point.
    connect(&m_refresh, &StatusRefresh::finished, this, [this](bool aborted) {
        m_followSoon.stop();
        showAsking(aborted);
        followAnswers();
        emit answersKept(m_refresh.answers(), m_refresh.silent());
    });
    // Brings the count and the buttons in line with the empty table before anything has been
    // indexed.
    showResults();
}

// New rows read the new source at once, but the index keeps the players it took from the former
// one until rebuild is called.
void FindWindow::setDetailsSource(PlayerSearchIndex::DetailsOf detailsOf)
{
    m_found.setDetailsSource(std::move(detailsOf));
}

// Kept as plain pointers, not owned. Either may be null: without countries the Country column
// stays empty, without routes the Ping column shows the list's ping alone. Rows already filled do
// not change until the next refill.
void FindWindow::setPlaces(const CountryLookup *countries, const RoutePlanner *routes)
{
    m_countries = countries;
    m_routes = routes;
}

// The index comes first, as showResults searches it; selectWanted comes last, as showResults has
// just selected the first row.
void FindWindow::rebuild()
{
    m_found.build();
    showResults();
    selectWanted();
}

void FindWindow::showAgain()
{
    showResults();
    selectWanted();
}

// Only the servers that answered (or went silent) since are indexed anew.
void FindWindow::followAnswers()
{
    m_found.takeAnswers();
    showResults();
    selectWanted();
}

// The chosen player on the chosen server, else the chosen server.
void FindWindow::selectWanted()
{
    if (m_chosen.address.isEmpty())
        return;
    // The first row of the chosen server is kept as a fallback while the search for the player
    // goes on. With the server in rows 2 and 5 and the player in row 5, row 5 is selected; if the
    // player has left, row 2.
    int again = -1;
    for (int row = 0; row < m_results->rowCount(); ++row) {
        if (cellText(m_results, row, Address) != m_chosen.address)
            continue;
        if (cellText(m_results, row, Player) == m_chosen.player) {
            again = row;
            break;
        }
        if (again < 0)
            again = row;
    }
    if (again < 0)
        return;
    // Without the flag, falling back to another row of the server would overwrite the chosen
    // player, who could then not be found again when a later answer brings him back.
    m_filling = true;
    m_results->selectRow(again);
    m_results->scrollToItem(m_results->item(again, 0));
    m_filling = false;
}

void FindWindow::askEveryServer()
{
    const int count = m_table.isLoaded() ? m_table.count() : 0;
    if (m_refresh.isRunning() || count == 0)
        return;
    // The number of records serves as a first maximum until the run knows its total. The bar and
    // button are shown before start, because a run with nothing to ask ends within it and
    // showAsking must find them there to hide.
    m_progress->setRange(0, count);
    m_progress->setValue(0);
    m_progress->show();
    m_abort->show();
    m_refresh.start(m_table, false);
    // Nothing to ask has finished already; a server listed twice counts
    // once.
    if (!m_refresh.isRunning())
        return;
    m_progress->setMaximum(m_refresh.total());
    m_asking->setText(tr("Asking %1 servers for their players\u2026").arg(m_refresh.total()));
}

// The index is left alone: what it took from the answers stays in it until it is rebuilt or
// cleared. Stopping the timer keeps a waiting refill from running after the reset.
void FindWindow::forgetAnswers()
{
    m_refresh.reset();
    m_followSoon.stop();
    m_asking->clear();
    m_progress->hide();
    m_abort->hide();
}

// Called when a run has ended, while m_refresh still has its counts. An aborted run that heard
// from 12 of 40 servers reads "Stopped: 12 of 40 servers answered".
void FindWindow::showAsking(bool aborted)
{
    m_progress->hide();
    m_abort->hide();
    const QString answered =
        tr("%1 of %2 servers answered")
            .arg(QString::number(m_refresh.answered()), QString::number(m_refresh.total()));
    m_asking->setText(aborted ? tr("Stopped: %1").arg(answered) : answered);
}

void FindWindow::closeEvent(QCloseEvent *event)
{
    // What came so far stays in the list's status; nobody watches the rest.
    m_refresh.abort();
    // The run's answers, the index and the results go: opening the window
    // again asks the servers again.
    m_refresh.reset();
    m_found.clear();
    m_results->setRowCount(0);
    QWidget::closeEvent(event);
    // The freed memory goes back once the window is idle.
    QTimer::singleShot(kReleaseMemoryDelayMs, this, [] { Memory::releaseFreed(); });
}

// The search text of the last time is still in the box; selecting it lets the user type over it or
// keep it. The servers are not asked here, only what is already known is indexed.
void FindWindow::open()
{
    rebuild();
    show();
    raise();
    activateWindow();
    m_searchBox->setFocus();
    m_searchBox->selectAll();
}

// Each entry names a record by its position in the table, so after the list changes the index must
// be rebuilt before this runs.
void FindWindow::showResults()
{
    const QList<PlayerSearchIndex::Entry> found = m_found.search(m_searchBox->text());
    // Puts back the former value on leaving, so a caller that had set the flag already would keep
    // it.
    const QScopedValueRollback filling(m_filling, true);
    // Makes room for the most rows there can be, then cuts the table to those filled. With 10
    // entries of which 2 are out of date, 10 rows are made, 8 filled and 2 removed. With 800
    // entries the loop stops at 500, and the label says so.
    m_results->setRowCount(int(qMin<qsizetype>(found.size(), kMaxResults)));
    int rows = 0;
    for (const PlayerSearchIndex::Entry &e : found) {
        if (rows == kMaxResults)
            break;
        const ServerRecord r = m_found.shown(e.record);
        const std::optional<ServerDetails> d = m_found.detailsOf(m_table.at(e.record));
        // A negative client marks an entry for the server itself, which has no player. The upper
        // bound matters because a newer answer may list fewer players than were indexed. The
        // pointer leads into d and is valid only within this pass.
        const ClientInfo *player =
            d && e.client >= 0 && e.client < d->clients.size() ? &d->clients[e.client] : nullptr;
        // The status has changed since the index was built (answers come
        // in while the user types): a player no longer in that place waits
        // for the next rebuild.
        if (e.client >= 0 && (!player || foldForSearch(player->name) != e.folded))
            continue;
        fillRow(rows, r, d, player);
        ++rows;
    }
    m_results->setRowCount(rows);
    if (rows > 0)
        m_results->selectRow(0);
    const bool any = rows > 0;
    m_connect->setEnabled(any);
    m_details->setEnabled(any);
    m_count->setText(found.size() > rows
                         ? tr("%1 found; the first %2 shown")
                               .arg(QString::number(found.size()), QString::number(rows))
                         : tr("%1 found").arg(found.size()));
}

// Fills the whole row from one record. d and player may be missing: a null player leaves the
// Player cell empty, and without details Mode and Match stay empty.
void FindWindow::fillRow(int row, const ServerRecord &r, const std::optional<ServerDetails> &d,
                         const ClientInfo *player)
{
    const Country where =
        m_countries ? m_countries->ofServer(d ? &*d : nullptr, r.address) : Country{};
    const QString texts[ColumnCount] = {
        !player             ? QString()
        : player->spectator ? tr("%1 (spectator)").arg(readableText(player->name))
                            : readableText(player->name),
        readableText(r.name),
        displayText(r.address),
        where.name,
        readableText(r.map),
        d ? MatchInfo::mode(*d) : QString(),
        d ? matchText(*d) : QString(),
        displayText(r.users + '/' + r.maxusers),
        pingText(r),
    };
    // The table takes ownership of each item and deletes the one it replaces, so refilling leaks
    // nothing.
    for (int c = 0; c < ColumnCount; ++c)
        m_results->setItem(row, c, new QTableWidgetItem(texts[c]));
    if (const QPixmap flag = flagPicture(where.code); !flag.isNull())
        m_results->item(row, Where)->setIcon(flag);
}

// The list's ping text, and the route's time when it beats it.
QString FindWindow::pingText(const ServerRecord &record) const
{
    // A ping text of 80 with a worthwhile route of 55 ms becomes "80 (~55 ms by route)".
    const QString ping = displayText(record.pingtext);
    const auto route = m_routes ? m_routes->choiceFor(record.address) : std::nullopt;
    if (!route || !route->worthTaking())
        return ping;
    return tr("%1 (~%2 ms by route)").arg(ping, QString::number(route->route.ms));
}

// Setting the text from code does not count as finished editing, so friendsEdited is not sent back
// to the caller.
void FindWindow::setFriends(const QStringList &names)
{
    m_friends->setText(names.join(u", "_s));
}

// Returns the address as the cell shows it, or an empty string when no row is current, which the
// Connect and Details buttons take as nothing to do.
QString FindWindow::selectedAddress() const
{
    const int row = m_results->currentRow();
    const QTableWidgetItem *item = row >= 0 ? m_results->item(row, Address) : nullptr;
    return item ? item->text() : QString();
}
