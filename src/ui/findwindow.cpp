#include "ui/findwindow.h"

#include "filter/friendwatch.h"

#include "serverlist/servertable.h"
#include "status/matchinfo.h"
#include "status/quaketext.h"
#include "widgets/controls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// Enough rows for any real question; a text of one letter would list
// every player of a full list.
constexpr int kMaxResults = 500;
enum Column { Player, Server, Address, Map, Mode, Match, Players, Ping, ColumnCount };

QString readableText(const QByteArray &quake)
{
    return QString::fromLatin1(QuakeText::readable(quake));
}
} // namespace

FindWindow::FindWindow(const ServerTable &table, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_table(table)
{
    setObjectName(u"findWindow"_s);
    setWindowTitle(u"Find"_s);
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(u"findTextBox"_s);
    Controls::setSpokenName(m_searchBox, u"Find a player, server or map"_s);
    m_searchBox->setPlaceholderText(u"Player, server or map"_s);
    m_searchBox->setClearButtonEnabled(true);
    m_results = new QTableWidget(0, ColumnCount, this);
    m_results->setObjectName(u"findResults"_s);
    Controls::setSpokenName(m_results, u"Found"_s);
    m_results->setHorizontalHeaderLabels({u"Player"_s, u"Server"_s, u"Address"_s, u"Map"_s,
                                          u"Mode"_s, u"Match"_s, u"Players"_s, u"Ping"_s});
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->verticalHeader()->hide();
    m_count = new QLabel(this);
    m_count->setObjectName(u"findCount"_s);
    m_connect = new QPushButton(u"&Connect"_s, this);
    m_connect->setObjectName(u"findConnectButton"_s);
    Controls::setSpokenName(m_connect, u"Connect to the found server"_s);
    m_details = new QPushButton(u"&Details\u2026"_s, this);
    m_details->setObjectName(u"findDetailsButton"_s);
    Controls::setSpokenName(m_details, u"Details of the found server"_s);

    m_friends = new QLineEdit(this);
    m_friends->setObjectName(u"friendsBox"_s);
    Controls::setSpokenName(m_friends, u"Friends to be told of"_s);
    m_friends->setPlaceholderText(u"Names, separated by commas"_s);
    auto *friendsLabel = new QLabel(u"F&riends:"_s, this);
    friendsLabel->setBuddy(m_friends);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_searchBox);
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

    connect(m_searchBox, &QLineEdit::textChanged, this, &FindWindow::showResults);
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
    connect(m_results, &QTableWidget::cellActivated, this, [this] { m_connect->click(); });
    showResults();
}

void FindWindow::setDetailsSource(PlayerSearchIndex::DetailsOf detailsOf)
{
    m_detailsOf = std::move(detailsOf);
}

void FindWindow::rebuild()
{
    const int count = m_table.count() >= kNotLoaded ? 0 : m_table.count();
    m_index.build(m_table.records(), count, m_detailsOf);
    showResults();
}

void FindWindow::open()
{
    rebuild();
    show();
    raise();
    activateWindow();
    m_searchBox->setFocus();
    m_searchBox->selectAll();
}

void FindWindow::showResults()
{
    const QList<PlayerSearchIndex::Entry> found = m_index.search(m_searchBox->text());
    const int rows = int(qMin<qsizetype>(found.size(), kMaxResults));
    m_results->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const PlayerSearchIndex::Entry &e = found[row];
        const ServerRecord *r = m_table.at(e.record);
        if (!r)
            continue;
        const std::optional<ServerDetails> d = m_detailsOf ? m_detailsOf(*r) : std::nullopt;
        const ClientInfo *player =
            d && e.client >= 0 && e.client < d->clients.size() ? &d->clients[e.client] : nullptr;
        const QString texts[ColumnCount] = {
            player ? readableText(player->name) + (player->spectator ? u" (spectator)"_s : QString())
                   : QString(),
            readableText(r->name),
            displayText(r->address),
            readableText(r->map),
            d ? MatchInfo::mode(*d) : QString(),
            d ? MatchInfo::state(*d).text : QString(),
            displayText(r->users + '/' + r->maxusers),
            displayText(r->pingtext),
        };
        for (int c = 0; c < ColumnCount; ++c)
            m_results->setItem(row, c, new QTableWidgetItem(texts[c]));
    }
    if (rows > 0)
        m_results->selectRow(0);
    const bool any = rows > 0;
    m_connect->setEnabled(any);
    m_details->setEnabled(any);
    m_count->setText(found.size() > rows ? u"%1 found; the first %2 shown"_s.arg(found.size()).arg(rows)
                                         : u"%1 found"_s.arg(found.size()));
}

void FindWindow::setFriends(const QStringList &names)
{
    m_friends->setText(names.join(u", "_s));
}

QString FindWindow::selectedAddress() const
{
    const int row = m_results->currentRow();
    const QTableWidgetItem *item = row >= 0 ? m_results->item(row, Address) : nullptr;
    return item ? item->text() : QString();
}
