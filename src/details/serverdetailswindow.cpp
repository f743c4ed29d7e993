/*
 * Keeps one window on the server chosen last and asks that server again on a timer. follow() swaps
 * the server and fills the window with what is already known; showing the window starts the timer
 * and hiding it stops all asking. Each refreshNow() makes a new query whose signals lead to
 * answered(), wentSilent() and, at its end, showDetails(), which spreads the status over labels,
 * tables and the QTV panel. The accessible names are built from the label texts, so
 * nameAccessibly() runs after those are set.
 */
#include "details/serverdetailswindow.h"

#include "details/detailscontrols.h"
#include "details/qtvpanel.h"
#include "details/quakehtml.h"
#include "display/spokennames.h"
#include "geo/countrylookup.h"
#include "routes/routeplanner.h"
#include "status/matchinfo.h"
#include "status/openslots.h"
#include "status/qtvstreams.h"
#include "status/quaketext.h"
#include "status/scoreboard.h"
#include "widgets/controls.h"
#include "widgets/flagpicture.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString readable(QByteArrayView quake)
{
    return QString::fromLatin1(QuakeText::readable(quake));
}

using DetailsControls::table;
using DetailsControls::valueLabel;

// The first column holds names and stays left-aligned; the columns after it are right-aligned so
// that figures line up. The table owns the item and deletes the one it replaces.
void setCell(QTableWidget *t, int row, int column, const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    if (column > 0)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(row, column, item);
}

// The readable name as the cell's text (for search and assistive tools),
// drawn over by the name in colour.
void setNameCell(QTableWidget *t, int row, const QByteArray &quake)
{
    setCell(t, row, 0, readable(quake));
    auto *label = new QLabel(QuakeHtml::html(quake));
    label->setTextFormat(Qt::RichText);
    label->setAutoFillBackground(false);
    label->setContentsMargins(4, 0, 4, 0);
    // The item's own text is made invisible, or it would show through behind the coloured label.
    // This needs the item that setCell() has just put there.
    t->item(row, 0)->setForeground(Qt::transparent);
    t->setCellWidget(row, 0, label);
}

// A negative number means unknown: -1 gives "?", while 0 gives "0".
QString numberOrUnknown(int n)
{
    return n < 0 ? u"?"_s : QString::number(n);
}

} // namespace

ServerDetailsWindow::ServerDetailsWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"serverDetailsWindow"_s);
    setWindowTitle(tr("Server details"));
    // Closing only hides the window, so the same one can be shown again for the next server.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_refresh = new QTimer(this);
    m_refresh->setObjectName(u"refreshTimer"_s);
    m_refresh->setInterval(kRefreshMs);
    connect(m_refresh, &QTimer::timeout, this, &ServerDetailsWindow::refreshNow);
    buildControls();
    resize(560, 640);
}

ServerDetailsWindow::~ServerDetailsWindow() = default;

void ServerDetailsWindow::buildControls()
{
    auto *form = new QFormLayout;
    m_name = new QLabel;
    m_name->setObjectName(u"serverNameLabel"_s);
    m_name->setTextFormat(Qt::RichText);
    m_name->setAutoFillBackground(true);
    // The name label gets the dark background the Quake colours are meant for, whatever the
    // desktop's palette is.
    QPalette dark = m_name->palette();
    dark.setColor(QPalette::Window, QuakeHtml::kBackground);
    m_name->setPalette(dark);
    form->addRow(tr("Name:"), m_name);
    form->addRow(tr("Address:"), m_addressLabel = valueLabel(u"serverAddressLabel"_s));
    form->addRow(tr("Map:"), m_map = valueLabel(u"mapLabel"_s));
    form->addRow(tr("Mode:"), m_mode = valueLabel(u"modeLabel"_s));
    form->addRow(tr("Match:"), m_state = valueLabel(u"matchStateLabel"_s));
    form->addRow(tr("Players:"), m_players = valueLabel(u"playerCountLabel"_s));
    auto *country = new QHBoxLayout;
    m_flag = new QLabel;
    m_flag->setObjectName(u"flagLabel"_s);
    country->addWidget(m_flag);
    country->addWidget(m_country = valueLabel(u"countryLabel"_s), 1);
    form->addRow(tr("Country:"), country);
    form->addRow(tr("Ping:"), m_ping = valueLabel(u"pingLabel"_s));
    form->addRow(tr("Route:"), m_route = valueLabel(u"routeLabel"_s));
    m_answer = valueLabel(u"answerLabel"_s);
    m_scoreboard =
        table(u"scoreboardTable"_s, {tr("Name"), tr("Frags"), tr("Ping"), tr("Time"), tr("Team")});
    m_teams = table(u"teamTotalsTable"_s, {tr("Team"), tr("Frags"), tr("Players")});
    m_spectators = table(u"spectatorsTable"_s, {tr("Spectator"), tr("Ping"), tr("Time")});
    m_rules = table(u"rulesTable"_s, {tr("Rule"), tr("Value")});
    m_connect = new QPushButton(tr("Connect"));
    m_connect->setObjectName(u"detailsConnectButton"_s);
    // The address is read when the button is clicked, so this one connection serves each server
    // followed in turn.
    connect(m_connect, &QPushButton::clicked, this,
            [this] { emit connectRequested(QString::fromLatin1(m_address)); });
    m_observe = new QPushButton(tr("Observe"));
    m_observe->setObjectName(u"detailsObserveButton"_s);
    connect(m_observe, &QPushButton::clicked, this,
            [this] { emit observeRequested(QString::fromLatin1(m_address)); });
    m_tellMeWhen = new QPushButton(tr("Tell me when\u2026"));
    m_tellMeWhen->setObjectName(u"detailsTellMeWhenButton"_s);
    m_tellMeWhen->setMenu(new QMenu(m_tellMeWhen));
    m_tellMeWhen->hide();
    // The menu is emptied and filled again each time it opens, so its entries fit the server
    // followed at that moment and do not pile up.
    connect(m_tellMeWhen->menu(), &QMenu::aboutToShow, this, [this] {
        QMenu *menu = m_tellMeWhen->menu();
        menu->clear();
        if (m_fillTellMeWhen)
            m_fillTellMeWhen(menu, QString::fromLatin1(m_address), m_hostname,
                             m_protocol == Protocol::QuakeWorld);
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_tellMeWhen);
    buttons->addStretch();
    buttons->addWidget(m_observe);
    buttons->addWidget(m_connect);
    m_qtv = new QtvPanel;
    connect(m_qtv, &QtvPanel::watchRequested, this, &ServerDetailsWindow::watchRequested);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_answer);
    layout->addWidget(m_qtv);
    // Spare height is shared 3:1:1:2 between scoreboard, teams, spectators and rules; the parts
    // above keep to the height they need.
    layout->addWidget(m_scoreboard, 3);
    layout->addWidget(m_teams, 1);
    layout->addWidget(m_spectators, 1);
    layout->addWidget(m_rules, 2);
    layout->addLayout(buttons);
}

void ServerDetailsWindow::follow(const QByteArray &address, Protocol protocol, bool darkPlaces,
                                 const std::optional<ServerDetails> &known,
                                 const QByteArray &pingText)
{
    // Dropped first, so that a late answer of the former server cannot be shown as the new one's.
    // It also lets refreshNow() below ask at once instead of returning because a query is still
    // running.
    m_query.reset();
    m_address = address;
    m_silentTries = 0;
    // Must be empty before showDetails(): with a name still set, details without a hostname would
    // leave the former server's name standing.
    m_hostname.clear();
    m_needPass = 0;
    m_protocol = protocol;
    m_shown = {};
    // NetQuake servers have no spectators, nor KTX's matches.
    m_observe->setVisible(protocol == Protocol::QuakeWorld);
    m_tellMeWhen->setVisible(m_fillTellMeWhen && protocol == Protocol::QuakeWorld);
    const std::optional<Endpoint> at = listedEndpoint(address);
    // Without an endpoint there is no target, and refreshNow() then counts each round as a silent
    // try.
    m_target = at ? std::optional(StatusTarget{*at, protocol, darkPlaces}) : std::nullopt;
    // Must come before showDetails(), which hands the known status to the panel; following
    // afterwards would wipe those streams again.
    m_qtv->follow(protocol == Protocol::QuakeWorld ? at : std::nullopt);
    m_addressLabel->setText(QString::fromLatin1(address));
    m_ping->setText(readable(pingText));
    m_answer->clear();
    showDetails(known.value_or(ServerDetails{}));
    showRoute();
    // A visible window asks now and restarts the timer, so the next ask is a full interval away. A
    // hidden one leaves this to showEvent().
    if (isVisible()) {
        refreshNow();
        m_refresh->start();
    }
}

void ServerDetailsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An active timer means follow() or an earlier show has already started the asking, so no
    // extra ask is made.
    if (!m_refresh->isActive()) {
        refreshNow();
        m_refresh->start();
    }
}

void ServerDetailsWindow::hideEvent(QHideEvent *event)
{
    m_refresh->stop();
    // Destroying the query ends its connections, so an answer still on its way changes nothing in
    // the hidden window. It also leaves the next show free to ask at once.
    m_query.reset();
    m_qtv->stop();
    QWidget::hideEvent(event);
}

void ServerDetailsWindow::refreshNow()
{
    if (m_query && m_query->isRunning())
        return; // the last ask has not ended yet
    // With no address to ask, the rounds at about 0, 2 and 4 seconds count as three silent tries,
    // and the third brings up "no answer".
    if (!m_target) {
        wentSilent();
        return;
    }
    // Replaces the finished query of the last round, and its connections go with it.
    m_query = std::make_unique<StatusQuery>();
    m_query->setPacing({1, m_tryTimeoutMs, 100});
    m_query->setStore(&m_store);
    connect(m_query.get(), &StatusQuery::answered, this,
            [this](int, const LiveServer &server) { answered(server); });
    connect(m_query.get(), &StatusQuery::silent, this, [this] { wentSilent(); });
    // m_target is set whenever a query exists, because follow() drops the query before it changes
    // the target. When the store has no details the window keeps showing the last ones.
    connect(m_query.get(), &StatusQuery::finished, this, [this] {
        if (const std::optional<ServerDetails> d = m_store.details(m_target->address))
            showDetails(*d);
    });
    // Emptied before each ask, so that details found at the end come from this round and not from
    // an earlier one.
    m_store.clear();
    m_query->start({*m_target});
    // The panel keeps the window's pace: a round skipped above, because the last ask still runs or
    // there is no target, is skipped for it too.
    m_qtv->refresh();
}

void ServerDetailsWindow::answered(const LiveServer &server)
{
    m_silentTries = 0;
    m_answer->clear();
    m_ping->setText(tr("%1ms").arg(server.roundTripMs));
    m_map->setText(readable(server.status.map));
    // This name only fills a gap; the hostname rule, once showDetails() has it, takes precedence.
    if (m_hostname.isEmpty())
        m_hostname = readable(server.status.name);
    nameAccessibly();
}

// With a limit of 3, the first two silent tries change nothing and the third writes the text. An
// answer or a new server sets the count back to 0, so single lost replies do not show.
void ServerDetailsWindow::wentSilent()
{
    if (++m_silentTries < kSilentTriesForNoAnswer)
        return;
    m_answer->setText(tr("no answer"));
    nameAccessibly();
}

void ServerDetailsWindow::setTellMeWhenMenu(MenuFiller filler)
{
    m_fillTellMeWhen = std::move(filler);
    m_tellMeWhen->setVisible(m_fillTellMeWhen && m_protocol == Protocol::QuakeWorld);
}

// Empty rules stand for "no status yet", as follow() begins with empty details when nothing is
// known.
std::optional<ServerDetails> ServerDetailsWindow::shownDetails() const
{
    return m_shown.rules.isEmpty() ? std::nullopt : std::optional(m_shown);
}

void ServerDetailsWindow::showDetails(const ServerDetails &details)
{
    m_shown = details;
    const QByteArray hostname = details.rule("hostname");
    // A status without a hostname does not erase a name already known. If none is known the label
    // is still written, which clears the former server's name.
    if (!hostname.isEmpty() || m_hostname.isEmpty()) {
        m_name->setText(QuakeHtml::html(hostname));
        m_hostname = readable(hostname);
    }
    // mapname is read only when there is no map rule at all; an empty map rule does not fall back
    // to it.
    const QByteArray map = details.hasRule("map") ? details.rule("map") : details.rule("mapname");
    if (!map.isEmpty())
        m_map->setText(readable(map));
    m_mode->setText(details.rules.isEmpty() ? QString() : MatchInfo::mode(details));
    m_state->setText(MatchInfo::state(details).text);
    const Scoreboard::Facts f = Scoreboard::facts(details);
    // Both passwords give 3, only the one for spectators gives 2.
    m_needPass = (f.playerPassword ? 1 : 0) | (f.spectatorPassword ? 2 : 0);
    QString passwords;
    if (f.playerPassword)
        passwords += tr(", password to play");
    if (f.spectatorPassword)
        passwords += tr(", password to watch");
    QString place = OpenSlots::summary(details);
    if (!place.isEmpty())
        place.prepend(u", "_s);
    // The values are put in by one arg() call, so a percent sign in one of them is not taken for a
    // placeholder. For example, 3 of 8 players, 2 spectators with an unknown limit, no slot text
    // and a password to play give "3/8, spectators 2/?, password to play".
    m_players->setText(tr("%1/%2, spectators %3/%4%5%6")
                           .arg(QString::number(f.players), QString::number(f.maxPlayers),
                                QString::number(f.spectators), numberOrUnknown(f.maxSpectators),
                                place, passwords));
    showCountry(details);
    showScoreboard(details);
    showRules(details);
    m_qtv->showStatus(details);
    // A QTV proxy has viewers, no spectators, and relays matches of any mode.
    if (QtvStreams::isProxy(details)) {
        // Comes after the mode was set above, as it replaces that text. Observe stays hidden until
        // follow() decides again.
        m_observe->hide();
        m_mode->setText(tr("QTV proxy"));
    }
    // Last, because it reads the texts written above.
    nameAccessibly();
}

// Only keeps the pointers, which may be null and are not owned. The route on screen changes with
// the next showRoute(), the country with the next showDetails().
void ServerDetailsWindow::setPlaces(const CountryLookup *countries, const RoutePlanner *routes)
{
    m_countries = countries;
    m_routes = routes;
}

// The server's own countrycode, else where its address is.
void ServerDetailsWindow::showCountry(const ServerDetails &details)
{
    // Without a lookup, the server's own word as it says it.
    const Country where = m_countries
                              ? m_countries->ofServer(&details, m_address)
                              : Country{{}, Scoreboard::facts(details).country, Region::Unknown};
    m_country->setText(where.name);
    m_flag->setPixmap(flagPicture(where.code));
    // Without a picture for the country code the label is hidden, leaving no gap before the
    // country's name.
    m_flag->setVisible(!m_flag->pixmap().isNull());
}

void ServerDetailsWindow::showRoute()
{
    // Without a planner, or when it has no choice for this address, the route is left blank.
    const auto choice = m_routes ? m_routes->choiceFor(m_address) : std::nullopt;
    m_route->setText(choice ? choice->text() : QString());
    nameAccessibly();
}

void ServerDetailsWindow::showScoreboard(const ServerDetails &details)
{
    const Scoreboard::Board board = Scoreboard::board(details);
    // The row count is set before the cells, as items can only go into existing rows; shrinking it
    // removes players who have left. Cells of rows that remain are replaced at each status.
    m_scoreboard->setRowCount(int(board.players.size()));
    for (int row = 0; row < board.players.size(); ++row) {
        const ClientInfo &p = board.players.at(row);
        setNameCell(m_scoreboard, row, p.name);
        setCell(m_scoreboard, row, 1, QString::number(p.frags));
        setCell(m_scoreboard, row, 2, QString::number(p.ping));
        setCell(m_scoreboard, row, 3, QString::number(p.minutes));
        setCell(m_scoreboard, row, 4, readable(p.team));
    }
    // The team table takes no room when the board has no team totals.
    m_teams->setVisible(!board.teams.isEmpty());
    m_teams->setRowCount(int(board.teams.size()));
    for (int row = 0; row < board.teams.size(); ++row) {
        const Scoreboard::TeamTotal &t = board.teams.at(row);
        setNameCell(m_teams, row, t.team);
        setCell(m_teams, row, 1, QString::number(t.frags));
        setCell(m_teams, row, 2, QString::number(t.players));
    }
    m_spectators->setRowCount(int(board.spectators.size()));
    for (int row = 0; row < board.spectators.size(); ++row) {
        const ClientInfo &s = board.spectators.at(row);
        setNameCell(m_spectators, row, s.name);
        setCell(m_spectators, row, 1, QString::number(s.ping));
        setCell(m_spectators, row, 2, QString::number(s.minutes));
    }
}

void ServerDetailsWindow::showRules(const ServerDetails &details)
{
    m_rules->setRowCount(int(details.rules.size()));
    for (int row = 0; row < details.rules.size(); ++row) {
        setCell(m_rules, row, 0, readable(details.rules.at(row).first));
        // Made directly and not by setCell(), which would right-align it: rule values are text and
        // read better from the left.
        auto *value = new QTableWidgetItem(readable(details.rules.at(row).second));
        m_rules->setItem(row, 1, value);
    }
}

// Each value is read with what it is and whose it is: "Mode of Nordic
// Place: ffa". Called whenever a value changes.
void ServerDetailsWindow::nameAccessibly()
{
    using Controls::nameForServer;
    const QString server = SpokenNames::server(m_hostname, QString::fromLatin1(m_address));
    // The name label is kept out of the list below because its text is HTML, which must not be
    // read aloud; the server's name is already in the phrase.
    nameForServer(m_name, tr("Name of"), server);
    const std::pair<QLabel *, QString> values[] = {
        {m_addressLabel, tr("Address of")},
        {m_map, tr("Map on")},
        {m_mode, tr("Mode of")},
        {m_state, tr("Match state on")},
        {m_players, tr("Players and spectators on")},
        {m_country, tr("Country of")},
        {m_ping, tr("Ping of")},
        {m_route, tr("Fastest route to")},
        {m_answer, tr("Answer of")},
    };
    for (const auto &[label, what] : values)
        nameForServer(label, what, server, label->text());
    // The flag has no text of its own, so the country's name is given as its value.
    nameForServer(m_flag, tr("Flag of the country of"), server, m_country->text());
    nameForServer(m_scoreboard, tr("Scoreboard of"), server);
    nameForServer(m_teams, tr("Team totals of"), server);
    nameForServer(m_spectators, tr("Spectators on"), server);
    nameForServer(m_rules, tr("Rules of"), server);
    nameForServer(m_connect, tr("Connect to"), server);
    nameForServer(m_observe, tr("Observe"), server);
    nameForServer(m_tellMeWhen, tr("Tell me when something happens on"), server);
}
