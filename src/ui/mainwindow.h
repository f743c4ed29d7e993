#pragma once

#include "filter/friendwatch.h"
#include "filter/listfilter.h"
#include "geo/countrylookup.h"
#include "join/joinkind.h"
#include "join/joinrequest.h"
#include "platform/paintfreeze.h"
#include "platform/platform.h"
#include "serverlist/servertable.h"
#include "settings/appsettings.h"
#include "status/scoreboard.h"
#include "widgets/busypointer.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class FriendNotices;
class FilterWindow;
class FindWindow;
class GameControl;
class ListUpdater;
class PictureButton;
class PingAllRun;
class PingProbe;
class QLabel;
class QProgressBar;
class QPushButton;
class RecentPage;
class RoutePlanner;
class ServerAlerts;
class ScriptPool;
class ServersPage;
class ServerDetailsWindow;
class SettingsPage;
class StatusBar;
class TabControl;
class UserServersPage;

// The main window: the top buttons, the tab control with its four pages,
// the status and progress bars. It wires the components together; the
// pages, the probe, Ping All, the list updater and the game do the work.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow(const Platform &platform, const QString &appDir, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up: settings, place, the first update. Runs from the event loop.
    void start();
    // The pages behind the User Servers, Recent and Settings tabs. The
    // first picture does without them, and most sessions never open some
    // of them: they are built when one is chosen or something needs one.
    // Does nothing the second time.
    void buildOtherPages();
    // Shut-down: every setting goes back to the store.
    void saveSettings();
    void relayout();

    void updateList();
    void pingAll();
    void abortPingAll();
    void sortServers();
    void startGame();
    void onTabChanged();
    void showHelp();
    void showAbout();
    // Opens the one "Server details" window on the server at address.
    void showServerDetails(const QString &address);
    // The "List filter" window, and the filter the Servers page follows.
    void showFilter();
    void setListFilter(const ListFilter &filter);
    const ListFilter &listFilter() const { return m_appSettings.values().listFilter; }
    FilterWindow *filterWindow() const { return m_filterWindow; }
    // The "Find" window over the whole list, its players, names and maps.
    void showFind();
    FindWindow *findWindow() const { return m_findWindow; }
    // The player names watched for, kept in the settings; after every
    // update a friend newly on a server is told once (FriendNotices).
    void setFriends(const QStringList &names);
    const QStringList &friends() const { return m_appSettings.values().friends; }
    FriendNotices &friendNotices() const { return *m_friendNotices; }
    ServerDetailsWindow *serverDetailsWindow() const { return m_serverDetails; }
    // The wait for a free slot and the alerts.
    ServerAlerts &alerts() { return *m_alerts; }

    // The window's outer height and width in twips.
    int windowHeight() const;
    void setWindowHeight(int twips);
    int windowWidth() const;
    // The window's place on the screen in twips. A place set here reads
    // back exactly as long as the window has not moved since.
    float windowTop() const;
    float windowLeft() const;
    void setWindowTop(float twips);
    void setWindowLeft(float twips);

    QString statusText() const;
    void setStatusText(const QString &text);

    const ServerTable &table() const { return m_table; }
    // Every kept setting: loaded by start(), written by saveSettings().
    AppSettings &settings() { return m_appSettings; }
    ServersPage &servers() { return *m_servers; }
    ListUpdater &updater() { return *m_updater; }
    PingProbe &probe() { return *m_probe; }
    PingAllRun &pingAllRun() { return *m_pingAll; }
    GameControl &game() { return *m_game; }
    // Where servers are, asked on first use; the routes through proxies.
    CountryLookup &countries() { return m_countries; }
    RoutePlanner &routes() { return *m_routes; }
    RecentPage &recent()
    {
        buildOtherPages();
        return *m_recent;
    }
    bool isPaintingFrozen() const { return m_freeze.isFrozen(); }

    // The hint the status bar shows for a control under the mouse; none
    // for the controls that leave the status text alone.
    std::optional<QString> hintFor(const QObject *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDesign();
    void wire();
    void wireServerDetails();
    void wireFilter();
    void wireFriends();
    void wireRoutes();
    // Looks at the list's servers again for proxies and routes.
    void planRoutes();
    // What a join says of proxies: nothing for a server listed as NetQuake
    // or a QTV stream; the route when byRoute and one beats the direct
    // ping by the margin; else a direct join.
    std::optional<QStringList> proxiesFor(const QString &address, JoinKind kind,
                                          bool byRoute) const;
    // The status bar says which way a join goes when it goes through
    // proxies, or when asked to and none is faster.
    void tellRoute(const JoinRequest &request, bool asked);
    void wireAlerts();
    // The Servers page shows other records: the caption says how many of
    // how many, an open Find window searches the list again.
    void onShownChanged();
    void showListCaption();
    // An open Find window searches the list and status held now; for a
    // list from the page it asks the servers first.
    void refreshFind();
    void askServersForFind();
    // Joins address as kind, unless Ping All runs; needPass: the server's
    // needpass bits (a password is asked for first).
    // byRoute: by the fastest route even when Connect does not go by
    // routes.
    void join(const QString &address, JoinKind kind, int needPass, bool remember,
              bool byRoute = false);
    // Watch on QTV (target as WatchTarget reads it); nothing while Ping
    // All runs.
    void watch(const QString &target);
    std::function<void(const QString &)> joinAs(JoinKind kind, bool remember);
    // The needpass bits of address's kept status; 0 when none is kept.
    int knownNeedPass(const QString &address) const;
    // Connect on a full server may wait for a free slot instead: true when
    // the user chose to wait. Any Connect ends the wait under way.
    bool offerWait(const QString &address, JoinKind kind, bool remember);
    std::optional<Scoreboard::Facts> knownCounts(const QByteArray &address) const;
    void watchHints(QWidget *root);
    void nameControls();
    void setUpKeyboard();
    void stepTab(int step);
    void swapPingAllFocus(bool running);
    // The enabled state of the top buttons, the tabs and the list, from the
    // selected tab and what runs.
    void updateButtons();
    // Ping All on the Recent tab: its five entries in turn.
    void pingRecentServers();
    // Ping All over the list; false when it did not run or was cancelled.
    bool pingListedServers();
    void beginPingAll(int count);
    void endPingAll();
    void installPingPif();
    void showLoadedList();

    Platform m_platform;
    QString m_appDir;
    AppSettings m_appSettings;
    ServerTable m_table;
    CountryLookup m_countries;
    PaintFreeze m_freeze;
    BusyPointer m_busy{this};
    std::unique_ptr<PingProbe> m_probe;
    ScriptPool *m_pool = nullptr;

    PictureButton *m_logo = nullptr;
    QPushButton *m_helpButton = nullptr;
    QLabel *m_versionLabel = nullptr;
    QPushButton *m_startGameButton = nullptr;
    QPushButton *m_updateButton = nullptr;
    QPushButton *m_pingAllButton = nullptr;
    QPushButton *m_abortButton = nullptr;
    QPushButton *m_sortButton = nullptr;
    TabControl *m_tabs = nullptr;
    QProgressBar *m_pingAllProgress = nullptr;
    StatusBar *m_statusBar = nullptr;

    ServersPage *m_servers = nullptr;
    UserServersPage *m_user = nullptr;
    RecentPage *m_recent = nullptr;
    SettingsPage *m_settingsPage = nullptr;
    GameControl *m_game = nullptr;
    PingAllRun *m_pingAll = nullptr;
    ListUpdater *m_updater = nullptr;
    RoutePlanner *m_routes = nullptr;
    ServerDetailsWindow *m_serverDetails = nullptr; // made when first asked for
    FilterWindow *m_filterWindow = nullptr;         // made when first asked for
    FindWindow *m_findWindow = nullptr;             // made when first asked for
    FriendNotices *m_friendNotices = nullptr;
    ServerAlerts *m_alerts = nullptr;
    QPushButton *m_abortWaitButton = nullptr; // in the status bar while a wait runs

    bool m_inDesign = true;
    bool m_relayoutQueued = false;
    bool m_recentRunning = false;
    // An update asked for Ping All while one ran: it follows that one.
    bool m_pingAllDue = false;
    bool m_closing = false;
    float m_topTwips = 0;
    float m_leftTwips = 0;
};
