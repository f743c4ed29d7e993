#include "details/serverdetailswindow.h"

#include "details/detailscontrols.h"
#include "details/qtvpanel.h"
#include "details/quakehtml.h"
#include "display/spokennames.h"
#include "status/matchinfo.h"
#include "status/qtvstreams.h"
#include "status/quaketext.h"
#include "status/scoreboard.h"
#include "widgets/controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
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
    t->item(row, 0)->setForeground(Qt::transparent);
    t->setCellWidget(row, 0, label);
}

QString numberOrUnknown(int n)
{
    return n < 0 ? u"?"_s : QString::number(n);
}

} // namespace

ServerDetailsWindow::ServerDetailsWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"serverDetailsWindow"_s);
    setWindowTitle(u"Server details"_s);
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
    QPalette dark = m_name->palette();
    dark.setColor(QPalette::Window, QuakeHtml::kBackground);
    m_name->setPalette(dark);
    form->addRow(u"Name:"_s, m_name);
    form->addRow(u"Address:"_s, m_addressLabel = valueLabel(u"serverAddressLabel"_s));
    form->addRow(u"Map:"_s, m_map = valueLabel(u"mapLabel"_s));
    form->addRow(u"Mode:"_s, m_mode = valueLabel(u"modeLabel"_s));
    form->addRow(u"Match:"_s, m_state = valueLabel(u"matchStateLabel"_s));
    form->addRow(u"Players:"_s, m_players = valueLabel(u"playerCountLabel"_s));
    form->addRow(u"Country:"_s, m_country = valueLabel(u"countryLabel"_s));
    form->addRow(u"Ping:"_s, m_ping = valueLabel(u"pingLabel"_s));
    m_answer = valueLabel(u"answerLabel"_s);
    m_scoreboard =
        table(u"scoreboardTable"_s, {u"Name"_s, u"Frags"_s, u"Ping"_s, u"Time"_s, u"Team"_s});
    m_teams = table(u"teamTotalsTable"_s, {u"Team"_s, u"Frags"_s, u"Players"_s});
    m_spectators = table(u"spectatorsTable"_s, {u"Spectator"_s, u"Ping"_s, u"Time"_s});
    m_rules = table(u"rulesTable"_s, {u"Rule"_s, u"Value"_s});
    m_connect = new QPushButton(u"Connect"_s);
    m_connect->setObjectName(u"detailsConnectButton"_s);
    connect(m_connect, &QPushButton::clicked, this,
            [this] { emit connectRequested(QString::fromLatin1(m_address)); });
    m_observe = new QPushButton(u"Observe"_s);
    m_observe->setObjectName(u"detailsObserveButton"_s);
    connect(m_observe, &QPushButton::clicked, this,
            [this] { emit observeRequested(QString::fromLatin1(m_address)); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_observe);
    buttons->addWidget(m_connect);
    m_qtv = new QtvPanel;
    connect(m_qtv, &QtvPanel::watchRequested, this, &ServerDetailsWindow::watchRequested);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_answer);
    layout->addWidget(m_qtv);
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
    m_query.reset();
    m_address = address;
    m_silentTries = 0;
    m_hostname.clear();
    m_needPass = 0;
    // NetQuake servers have no spectators.
    m_observe->setVisible(protocol == Protocol::QuakeWorld);
    const std::optional<Endpoint> at = listedEndpoint(address);
    m_target = at ? std::optional(StatusTarget{*at, protocol, darkPlaces}) : std::nullopt;
    m_qtv->follow(protocol == Protocol::QuakeWorld ? at : std::nullopt);
    m_addressLabel->setText(QString::fromLatin1(address));
    m_ping->setText(readable(pingText));
    m_answer->clear();
    showDetails(known.value_or(ServerDetails{}));
    if (isVisible()) {
        refreshNow();
        m_refresh->start();
    }
}

void ServerDetailsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_refresh->isActive()) {
        refreshNow();
        m_refresh->start();
    }
}

void ServerDetailsWindow::hideEvent(QHideEvent *event)
{
    m_refresh->stop();
    m_query.reset();
    m_qtv->stop();
    QWidget::hideEvent(event);
}

void ServerDetailsWindow::refreshNow()
{
    if (m_query && m_query->isRunning())
        return; // the last ask has not ended yet
    if (!m_target) {
        wentSilent();
        return;
    }
    m_query = std::make_unique<StatusQuery>();
    m_query->setPacing({1, m_tryTimeoutMs, 100});
    m_query->setStore(&m_store);
    connect(m_query.get(), &StatusQuery::answered, this,
            [this](int, const LiveServer &server) { answered(server); });
    connect(m_query.get(), &StatusQuery::silent, this, [this] { wentSilent(); });
    connect(m_query.get(), &StatusQuery::finished, this, [this] {
        if (const std::optional<ServerDetails> d = m_store.details(m_target->address))
            showDetails(*d);
    });
    m_store.clear();
    m_query->start({*m_target});
    m_qtv->refresh();
}

void ServerDetailsWindow::answered(const LiveServer &server)
{
    m_silentTries = 0;
    m_answer->clear();
    m_ping->setText(QString::number(server.roundTripMs) + u"ms"_s);
    m_map->setText(QString::fromLatin1(server.status.map));
    if (m_hostname.isEmpty())
        m_hostname = QString::fromLatin1(server.status.name);
}

void ServerDetailsWindow::wentSilent()
{
    if (++m_silentTries >= kSilentTriesForNoAnswer)
        m_answer->setText(u"no answer"_s);
}

void ServerDetailsWindow::showDetails(const ServerDetails &details)
{
    const QByteArray hostname = details.rule("hostname");
    if (!hostname.isEmpty() || m_hostname.isEmpty()) {
        m_name->setText(QuakeHtml::html(hostname));
        m_hostname = readable(hostname);
    }
    const QByteArray map = details.hasRule("map") ? details.rule("map") : details.rule("mapname");
    if (!map.isEmpty())
        m_map->setText(readable(map));
    m_mode->setText(details.rules.isEmpty() ? QString() : MatchInfo::mode(details));
    m_state->setText(MatchInfo::state(details).text);
    const Scoreboard::Facts f = Scoreboard::facts(details);
    m_needPass = (f.playerPassword ? 1 : 0) | (f.spectatorPassword ? 2 : 0);
    QString passwords;
    if (f.playerPassword)
        passwords += u", password to play"_s;
    if (f.spectatorPassword)
        passwords += u", password to watch"_s;
    m_players->setText(u"%1/%2, spectators %3/%4%5"_s.arg(f.players)
                           .arg(f.maxPlayers)
                           .arg(f.spectators)
                           .arg(numberOrUnknown(f.maxSpectators), passwords));
    m_country->setText(f.country);
    showScoreboard(details);
    showRules(details);
    m_qtv->showStatus(details);
    // A QTV proxy has viewers, no spectators, and relays matches of any mode.
    if (QtvStreams::isProxy(details)) {
        m_observe->hide();
        m_mode->setText(tr("QTV proxy"));
    }
    nameAccessibly();
}

void ServerDetailsWindow::showScoreboard(const ServerDetails &details)
{
    const Scoreboard::Board board = Scoreboard::board(details);
    m_scoreboard->setRowCount(int(board.players.size()));
    for (int row = 0; row < board.players.size(); ++row) {
        const ClientInfo &p = board.players.at(row);
        setNameCell(m_scoreboard, row, p.name);
        setCell(m_scoreboard, row, 1, QString::number(p.frags));
        setCell(m_scoreboard, row, 2, QString::number(p.ping));
        setCell(m_scoreboard, row, 3, QString::number(p.minutes));
        setCell(m_scoreboard, row, 4, readable(p.team));
    }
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
        auto *value = new QTableWidgetItem(readable(details.rules.at(row).second));
        m_rules->setItem(row, 1, value);
    }
}

void ServerDetailsWindow::nameAccessibly()
{
    using Controls::nameForServer;
    const QString server = SpokenNames::server(m_hostname, QString::fromLatin1(m_address));
    nameForServer(m_name, u"Name of"_s, server);
    nameForServer(m_addressLabel, u"Address of"_s, server);
    nameForServer(m_map, u"Map on"_s, server);
    nameForServer(m_mode, u"Mode of"_s, server);
    nameForServer(m_state, u"Match state on"_s, server);
    nameForServer(m_players, u"Players and spectators on"_s, server);
    nameForServer(m_country, u"Country of"_s, server);
    nameForServer(m_ping, u"Ping of"_s, server);
    nameForServer(m_scoreboard, u"Scoreboard of"_s, server);
    nameForServer(m_teams, u"Team totals of"_s, server);
    nameForServer(m_spectators, u"Spectators on"_s, server);
    nameForServer(m_rules, u"Rules of"_s, server);
    nameForServer(m_connect, u"Connect to"_s, server);
    nameForServer(m_observe, u"Observe"_s, server);
    nameForServer(m_answer, u"Answer of"_s, server);
}
