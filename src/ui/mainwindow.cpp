/*
 * Builds the main window and ties its pages to the parts that update the list, ping servers and
 * start the game. Buttons lead to short methods here; the longer jobs report back through signals
 * connected in wire, and updateButtons works out from their state what may be pressed. A Ping All
 * handles events while it waits, so other methods can run in the middle of it: m_recentRunning,
 * m_pingAllDue and m_closing keep such calls from overlapping or going on after the window is
 * closed. The pages other than Servers are made only when first needed.
 */
#include "ui/mainwindow.h"

#include "alerts/serveralerts.h"
#include "display/listlayout.h"
#include "display/twips.h"
#include "game/gamecontrol.h"
#include "game/startgamedialog.h"
#include "notify/friendnotices.h"
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "probe/pingallrun.h"
#include "probe/pingprobe.h"
#include "probe/scriptpool.h"
#include "routes/routeplanner.h"
#include "saved/recentpage.h"
#include "saved/userserverspage.h"
#include "serverlist/listfile.h"
#include "settings/settingspage.h"
#include "ui/helpabout.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"
#include "widgets/artwork.h"
#include "widgets/controls.h"
#include "widgets/picturebutton.h"
#include "widgets/statusbar.h"
#include "widgets/tabcontrol.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

namespace {
// These follow the order of the captions given to TabControl in buildDesign; the Servers page is
// index 0.
constexpr int kUserServersTab = 1;
constexpr int kRecentTab = 2;
constexpr int kSettingsTab = 3;

// The buttons share one row and differ only in their left edge: each is 800 wide and the next
// starts 840 further on, as 1980, 2820, 3660 and 4500, which leaves a gap of 40.
QPushButton *topButton(QWidget *parent, const char *name, const QString &caption, int left)
{
    QPushButton *b = button(parent, name, caption, {left, 60, 800, 375}, arial(8.25, true));
    setBackColour(b, Colours::Black);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, Qt::white);
    // A disabled button must look disabled on its black face.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    b->setPalette(p);
    return b;
}
} // namespace

// buildDesign must come first, since wire connects the objects it makes. The platform's pump and
// processes are dereferenced for the probe before that, so neither may be null.
MainWindow::MainWindow(const Platform &platform, const QString &appDir, QWidget *parent)
    : QWidget(parent), m_platform(platform), m_appDir(appDir),
      m_probe(std::make_unique<PingProbe>(*platform.pump, *platform.processes, appDir))
{
    buildDesign();
    nameControls();
    setUpKeyboard();
    wire();
    setWindowHeight(4965 + ListLayout::kNonClientHeight);
    m_inDesign = false;
    watchHints(this);
}

// Defined here, where PingProbe is a complete type, as deleting what m_probe owns requires.
MainWindow::~MainWindow() = default;

void MainWindow::buildDesign()
{
    setObjectName(u"mainWindow"_s);
    setWindowTitle(u"Dravimor"_s);
    // CustomizeWindowHint switches off the default decorations, so only the title and the close
    // button named here are asked for, with no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setBackColour(this, Colours::LightGrey);
    setMouseTracking(true);

    // The layout constant is the width with the frame, while Qt sizes the inside, so the frame's
    // share comes off first. The width is fixed; only the height can change, down to the minimum
    // set below.
    const int clientWidth = ListLayout::kWindowWidth - ListLayout::kNonClientWidth;
    setFixedWidth(Twips::toPx(clientWidth));
    setMinimumHeight(Twips::toPx(ListLayout::kMinWindowHeight - ListLayout::kNonClientHeight));

    m_logo = new PictureButton(this);
    m_logo->setObjectName(u"logo"_s);
    m_logo->setMouseTracking(true);
    place(m_logo, {30, -60, 1800, 750});
    m_logo->setDrawing(&Artwork::logo);

    m_startGameButton = topButton(this, "startGameButton", tr("Quake!"), 1980);
    m_updateButton = topButton(this, "updateButton", tr("Update"), 2820);
    // ABORT has the same place as Ping All. Being made earlier it lies underneath, until
    // beginPingAll raises it over the other button; endPingAll lowers it again.
    m_abortButton =
        button(this, "abortButton", tr("ABORT"), {3660, 60, 800, 375}, arial(8.25, true));
    m_pingAllButton = topButton(this, "pingAllButton", tr("Ping All"), 3660);
    m_sortButton = topButton(this, "sortButton", tr("Sort"), 4500);

    // The "?" button and the version mark lie over the logo's right end.
    m_helpButton = button(this, "helpButton", u"?"_s, {1735, 60, 165, 210}, arial(8.25, true));
    m_versionLabel =
        label(this, "versionLabel", u"2.0"_s, {1720, 300, 255, 135}, smallFonts(6, false));
    m_versionLabel->setAttribute(Qt::WA_TranslucentBackground);

    m_tabs = new TabControl({tr("Servers"), tr("User Servers"), tr("Recent"), tr("Settings")},
                            Twips::toPx(250), this);
    m_tabs->setObjectName(u"tabs"_s);
    const QString pageNames[] = {u"serversPage"_s, u"userServersPage"_s, u"recentPage"_s,
                                 u"settingsPage"_s};
    // Needs a name in pageNames for each tab; another tab without one would read past the array.
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->page(i)->setObjectName(pageNames[i]);
    m_tabs->setFont(arial(8.25, false));
    setBackColour(m_tabs, Colours::LightGrey);
    place(m_tabs, {60, 480, 5250, 4170});

    m_servers = new ServersPage(m_tabs->page(0), m_table, m_appSettings, *m_probe, *m_platform.pump,
                                m_busy, m_freeze);
    // The other pages are built when first needed (buildOtherPages).
    m_game = new GameControl(m_platform, m_appDir, m_appSettings, this);
    // The pool and the probe are given the same installed script, so pings run at once and pings
    // run one by one start from the same one. Both must exist before PingAllRun, which works with
    // them.
    m_pool = new ScriptPool(*m_platform.processes, m_appDir, this);
    m_pool->setInstalledScript(m_platform.installedPingScript);
    m_probe->setInstalledScript(m_platform.installedPingScript);
    m_pingAll = new PingAllRun(m_table, *m_probe, *m_pool, *m_platform.pump, this);
    m_updater = new ListUpdater(m_platform, m_appDir, m_table, m_appSettings, this);
    m_routes = new RoutePlanner(this);
    // Set here and not where the page is made, because the heading comes from the updater, which
    // did not exist yet.
    m_servers->setCaption(m_updater->heading());

    m_pingAllProgress = new QProgressBar(this);
    m_pingAllProgress->setObjectName(u"pingAllProgress"_s);
    m_pingAllProgress->setTextVisible(false);
    // Lies over the status bar's place: it covers 4680 to 4935, the bar 4695 to 4965. beginPingAll
    // and endPingAll show one and hide the other.
    place(m_pingAllProgress, {0, 4680, 5355, 255});
    m_pingAllProgress->hide();

    m_statusBar = new StatusBar(this);
    place(m_statusBar, {0, 4695, clientWidth, 270});
}

// Connect from any page; nothing joins while Ping All runs. A server whose
// kept status asks for a password gets it asked for.
std::function<void(const QString &)> MainWindow::joinAs(JoinKind kind, bool remember)
{
    // kind and remember are fixed when the signal is connected, but the password question is
    // looked up at each press, so it follows the status known by then.
    return [this, kind, remember](const QString &address) {
        join(address, kind, knownNeedPass(address), remember);
    };
}

// Connects only what buildDesign has made. Signals of the pages made later are connected in
// buildOtherPages.
void MainWindow::wire()
{
    connect(m_startGameButton, &QPushButton::clicked, this, [this] { startGame(); });
    connect(m_updateButton, &QPushButton::clicked, this, [this] { updateList(); });
    connect(m_pingAllButton, &QPushButton::clicked, this, [this] { pingAll(); });
    connect(m_abortButton, &QPushButton::clicked, this, [this] { abortPingAll(); });
    connect(m_sortButton, &QPushButton::clicked, this, [this] { sortServers(); });
    connect(m_helpButton, &QPushButton::clicked, this, [this] { showHelp(); });
    connect(m_logo, &PictureButton::clicked, this, [this] { showAbout(); });
    connect(m_tabs, &TabControl::currentChanged, this, [this] { onTabChanged(); });

    connect(m_servers, &ServersPage::connectRequested, this, joinAs(JoinKind::Play, true));
    connect(m_servers, &ServersPage::observeRequested, this, joinAs(JoinKind::Observe, true));
    connect(m_game, &GameControl::settingsWanted, this,
            [this] { m_tabs->setCurrentIndex(kSettingsTab); });

    connect(m_pingAll, &PingAllRun::started, this, [this](int count) { beginPingAll(count); });
    connect(m_pingAll, &PingAllRun::probing, m_pingAllProgress, &QProgressBar::setValue);
    connect(m_pingAll, &PingAllRun::probed, m_servers, &ServersPage::scrollAlong);
    connect(m_pingAll, &PingAllRun::finished, this, [this] { endPingAll(); });
    wireServerDetails();
    wireFilter();
    wireFriends();
    wireRoutes();
    wireAlerts();

    // The hold taken here is given back in fetched, not in finished, so the two must come in
    // pairs. repaint draws the new texts at once instead of waiting for the event loop.
    connect(m_updater, &ListUpdater::started, this, [this](const QString &text) {
        m_busy.hold();
        m_updateButton->setText(tr("Getting"));
        setStatusText(text);
        repaint();
        updateButtons();
    });
    connect(m_updater, &ListUpdater::fetched, this, [this] {
        m_busy.release();
        m_updateButton->setText(tr("Servers"));
        m_tabs->setCurrentIndex(0);
        repaint();
    });
    connect(m_updater, &ListUpdater::loadStarted, this, [this] { m_servers->setScrollOffset(0); });
    connect(m_updater, &ListUpdater::loaded, this, [this] { showLoadedList(); });
    // m_pingAllDue is a flag, not a count: two updates that end during one Ping All lead to a
    // single run after it, started at the end of pingAll.
    connect(m_updater, &ListUpdater::finished, this, [this] {
        updateButtons();
        if (!m_appSettings.values().pingAllAfterUpdate)
            return;
        // A Ping All under way would ignore the call; this one follows it.
        if (m_pingAll->isActive() || m_recentRunning)
            m_pingAllDue = true;
        else
            pingAll();
    });
    connect(m_updater, &ListUpdater::status, this, &MainWindow::setStatusText);
    connect(m_updater, &ListUpdater::problem, this,
            [this](const QString &text) { m_platform.dialogs->message(u"Dravimor"_s, text); });
}

void MainWindow::buildOtherPages()
{
    // m_user stands for all three pages, since they are made together; later calls return here, so
    // nothing is built or connected twice.
    if (m_user)
        return;
    // Controls made on a page already shown would stay hidden: the page
    // shows them as it comes back.
    QWidget *shownPage = m_tabs->page(m_tabs->currentIndex());
    // With the Servers page shown there is nothing to hide, as no control is added to it here.
    const bool hideWhileBuilding = shownPage != m_tabs->page(0);
    if (hideWhileBuilding)
        shownPage->hide();
    m_user = new UserServersPage(m_tabs->page(kUserServersTab), m_appSettings, *m_probe, m_busy);
    m_recent = new RecentPage(m_tabs->page(kRecentTab), m_appSettings, m_table, *m_probe, m_busy);
    m_settingsPage = new SettingsPage(m_tabs->page(kSettingsTab), m_appSettings);
    if (hideWhileBuilding)
        shownPage->show();

    // These connections cannot be made in wire, where the pages are still null.
    connect(m_settingsPage, &SettingsPage::qwLinksRequested, m_game,
            &GameControl::openQwLinksWithDravimor);
    connect(m_recent, &RecentPage::connectRequested, this, joinAs(JoinKind::Play, true));
    connect(m_user, &UserServersPage::connectRequested, this, joinAs(JoinKind::Play, false));
    connect(m_game, &GameControl::recentChanged, m_recent, &RecentPage::refresh);
    connect(m_user, &UserServersPage::status, this, &MainWindow::setStatusText);
}

// The Servers page has shown the new list already.
void MainWindow::showLoadedList()
{
    askServersForFind();
    relayout();
}

// Works out each state afresh from the tab and the running jobs instead of switching it back and
// forth, so it can be called after any change, in any order. The running checked here is that of
// the Servers list; a Ping All of the Recent tab leaves Update, Quake! and the tabs usable.
void MainWindow::updateButtons()
{
    const int tab = m_tabs->currentIndex();
    const bool updating = m_updater->isUpdating();
    const bool running = m_pingAll->isActive();
    // While the Recent tab's Ping All runs, a press anywhere else would do
    // nothing: the button is enabled only there.
    m_pingAllButton->setEnabled(tab != kUserServersTab && !updating &&
                                (!m_recentRunning || tab == kRecentTab));
    m_sortButton->setEnabled(tab != kUserServersTab && tab != kRecentTab && !updating && !running);
    m_updateButton->setEnabled(!updating && !running);
    m_startGameButton->setEnabled(!running);
    m_tabs->setTabsEnabled(!running);
    m_servers->setListEnabled(!updating);
}

// The pages are built before the refresh, because m_recent is null until then.
void MainWindow::onTabChanged()
{
    buildOtherPages();
    updateButtons();
    if (m_tabs->currentIndex() == kRecentTab)
        m_recent->refresh();
}

void MainWindow::updateList()
{
    if (!m_closing)
        m_updater->update();
}

// Returns only when the run is over. The current tab decides which servers are pinged: the recent
// ones on the Recent tab, otherwise the list. A press during a run is dropped by the first check.
void MainWindow::pingAll()
{
    if (m_closing || m_pingAll->isActive() || m_recentRunning)
        return;
    if (m_tabs->currentIndex() == kRecentTab)
        pingRecentServers();
    else if (!pingListedServers())
        return;
    // The window may have been closed while the run was waiting; nothing is shown or started after
    // that.
    if (m_closing)
        return;
    setStatusText(QString());
    // An update that ended during the run asked for a Ping All of its own.
    if (std::exchange(m_pingAllDue, false))
        pingAll();
}

// The flag is set before anything else, so that a press or a finished update handled during the
// run sees it. The page is built if need be, as an earlier visit to the tab is not certain to the
// callee.
void MainWindow::pingRecentServers()
{
    m_recentRunning = true;
    updateButtons();
    buildOtherPages();
    m_recent->pingAll();
    m_recentRunning = false;
    if (!m_closing)
        updateButtons();
}

// The live way is used only when the servers are pinged at once and the list is live. False means
// that no run took place, and pingAll then leaves the status text and the order of the list alone.
bool MainWindow::pingListedServers()
{
    const AppSettings::Values &settings = m_appSettings.values();
    m_pingAll->setAtOnce(settings.pingAllAtOnce);
    m_pingAll->setLive(settings.pingAllAtOnce && m_updater->isLive());
    if (!m_pingAll->run())
        return false;
    if (settings.sortAfterPingAll)
        sortServers();
    return true;
}

// Sets up the window for a run; endPingAll undoes it. The two must stay matched, above all the
// hold on automatic updates and the one on m_busy.
void MainWindow::beginPingAll(int count)
{
    m_updater->holdAutomaticUpdates(true);
    m_servers->setScrollOffset(0);
    m_servers->setPingAllRunning(true);
    updateButtons();
    // Puts the caption back, since an earlier abort left it at "Wait".
    m_abortButton->setText(tr("ABORT"));
    m_abortButton->raise();
    swapPingAllFocus(true);
    // With one server or none the bar has nothing to count; it shows empty
    // rather than as a busy indicator.
    // At once, the bar counts the probes that have ended.
    m_pingAllProgress->setRange(0, qMax(1, m_pingAll->atOnce() ? count : count - 1));
    // Ten servers give a maximum of 10 at once and 9 one by one; a single server gives 0 one by
    // one, which is raised to 1.
    m_pingAllProgress->setValue(0);
    m_statusBar->hide();
    m_pingAllProgress->show();
    m_busy.hold();
}

// m_busy is released only after the filter and the rows have been brought up to date, so that work
// still counts as busy.
void MainWindow::endPingAll()
{
    m_updater->holdAutomaticUpdates(false);
    m_statusBar->show();
    m_pingAllProgress->hide();
    m_abortButton->lower();
    swapPingAllFocus(false);
    // New ping times can move servers in or out of a filtered list.
    if (m_servers->isFiltered()) {
        // Which servers pass can change the number of rows, so the layout is worked out again
        // after the filter.
        m_servers->applyFilter();
        relayout();
    } else {
        refreshFind();
    }
    // A live list's Ping All asked every server's status again.
    if (m_updater->isLive())
        m_friendNotices->check();
    m_servers->refreshRows();
    m_busy.release();
    m_servers->setPingAllRunning(false);
    updateButtons();
}

// Only asks the run to stop. The yield lets waiting events be handled, and the window returns to
// normal in endPingAll, once the run reports that it has finished.
void MainWindow::abortPingAll()
{
    m_abortButton->setText(tr("Wait"));
    m_pingAll->abort();
    m_platform.pump->yield();
}

// Goes back to the top, because after sorting the old offset would show other servers than before.
void MainWindow::sortServers()
{
    m_sortButton->setText(tr("Sorting"));
    // The pages follow the new order.
    m_table.sort(m_appSettings.values().sortByMap, m_appSettings.values().sortBySpeed);
    m_servers->setScrollOffset(0);
    m_sortButton->setText(tr("Sort"));
}

void MainWindow::startGame()
{
    m_game->startQuake();
}

void MainWindow::showHelp()
{
    HelpAbout::showHelp(m_platform, m_appDir);
}

void MainWindow::showAbout()
{
    HelpAbout::showAbout(m_platform);
}

QString MainWindow::statusText() const
{
    return m_statusBar->text();
}

void MainWindow::setStatusText(const QString &text)
{
    // The spoken name carries the text as well: "Ready" is announced as "Status: Ready".
    m_statusBar->setText(text);
    // Empty, the bar would be a control without a name.
    Controls::setSpokenName(m_statusBar,
                            text.isEmpty() ? tr("Status") : tr("Status: %1").arg(text));
}

// The stopping is done once, however often a close event comes. m_closing is set before the
// cancels, so whatever they wake finds it set and starts nothing new; the settings are saved
// before anything is stopped.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        m_closing = true;
        saveSettings();
        // Whatever runs stops now; its waits return and show nothing.
        m_updater->cancel();
        m_pingAll->cancel();
        m_probe->cancel();
        m_alerts->stop();
        // There is a box only while the start dialog is open; otherwise the pointer is null.
        if (StartGameDialog *box = m_game->startBox())
            box->close();
    }
    QWidget::closeEvent(event);
}
