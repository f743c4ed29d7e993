#pragma once

#include "live/statusquery.h"
#include "status/serverdetails.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CountryLookup;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QtvPanel;
class RoutePlanner;

// The "Server details" window: one non-modal window that follows the
// server chosen last. It shows the server's name, address, map, mode,
// match state, players and spectators, country (with its flag), ping and
// the fastest route through QuakeWorld proxies; a scoreboard by
// frags (names in Quake's colours, spectators apart, team totals when
// teamplay is on); every rule; Connect and, for QuakeWorld servers,
// Observe; "Tell me when…" for the alerts; the streams of its match to
// watch, or for a QTV proxy what it relays (see QtvPanel). While shown it asks the
// server again every kRefreshMs and says "no answer" once
// kSilentTriesForNoAnswer tries in a row went unanswered, without closing.
class ServerDetailsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ServerDetailsWindow(QWidget *parent = nullptr);
    ~ServerDetailsWindow() override;

    // Follows this server from now on. address is the list's text; a
    // server that is not at an IPv4 address and port cannot be asked and
    // soon reads "no answer". known: what the list already knows of it.
    void follow(const QByteArray &address, Protocol protocol, bool darkPlaces,
                const std::optional<ServerDetails> &known, const QByteArray &pingText);
    QByteArray address() const { return m_address; }
    // The server's needpass as last heard (bit 1: players, bit 2:
    // spectators need a password); 0 when unknown.
    int needPass() const { return m_needPass; }
    // What the window shows of the server now; nothing before any status.
    std::optional<ServerDetails> shownDetails() const;
    Protocol protocol() const { return m_protocol; }

    // The "Tell me when…" button's menu, filled as it opens for the server
    // followed (its address, its readable name); the button shows only
    // once this is set.
    using MenuFiller = std::function<void(QMenu *menu, const QString &address, const QString &name,
                                          bool quakeWorld)>;
    void setTellMeWhenMenu(MenuFiller filler);

    // Where servers are and the routes to them; both outlive the window.
    void setPlaces(const CountryLookup *countries, const RoutePlanner *routes);
    // Shows the route to the server as the routes say now.
    void showRoute();

    // Asks the server now (the refresh timer does this every kRefreshMs).
    void refreshNow();
    // Each ask waits this long for its answer; below kRefreshMs.
    void setTryTimeoutMs(int ms) { m_tryTimeoutMs = ms; }

    inline static constexpr int kRefreshMs = 2000;
    inline static constexpr int kSilentTriesForNoAnswer = 3;

signals:
    void connectRequested(const QString &address);
    // Watch as a spectator; offered for QuakeWorld servers only.
    void observeRequested(const QString &address);
    // Watch on QTV: target as WatchTarget reads it ("3@host:port").
    void watchRequested(const QString &target);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildControls();
    void answered(const LiveServer &server);
    void wentSilent();
    void showDetails(const ServerDetails &details);
    void showScoreboard(const ServerDetails &details);
    void showRules(const ServerDetails &details);
    void showCountry(const ServerDetails &details);
    void nameAccessibly();

    QByteArray m_address;
    std::optional<StatusTarget> m_target;
    std::unique_ptr<StatusQuery> m_query;
    StatusStore m_store;
    QTimer *m_refresh = nullptr; // a child, so tests find it by name
    int m_tryTimeoutMs = 1500;
    int m_silentTries = 0;
    QString m_hostname; // readable, for the accessible names
    int m_needPass = 0;
    Protocol m_protocol = Protocol::QuakeWorld;
    ServerDetails m_shown;
    MenuFiller m_fillTellMeWhen;
    QPushButton *m_observe = nullptr;
    QPushButton *m_tellMeWhen = nullptr;

    QLabel *m_name = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLabel *m_map = nullptr;
    QLabel *m_mode = nullptr;
    QLabel *m_state = nullptr;
    QLabel *m_players = nullptr;
    QLabel *m_country = nullptr;
    QLabel *m_flag = nullptr;
    QLabel *m_route = nullptr;
    const CountryLookup *m_countries = nullptr;
    const RoutePlanner *m_routes = nullptr;
    QLabel *m_ping = nullptr;
    QLabel *m_answer = nullptr;
    QTableWidget *m_scoreboard = nullptr;
    QTableWidget *m_teams = nullptr;
    QTableWidget *m_spectators = nullptr;
    QTableWidget *m_rules = nullptr;
    QPushButton *m_connect = nullptr;
    QtvPanel *m_qtv = nullptr;
};
