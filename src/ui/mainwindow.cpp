#include "ui/mainwindow.h"

#include "display/listlayout.h"
#include "display/twips.h"
#include "game/gamecontrol.h"
#include "game/quakestartform.h"
#include "platform/eventpump.h"
#include "probe/pingallrun.h"
#include "probe/pingprobe.h"
#include "probe/scriptpool.h"
#include "probe/sortkeys.h"
#include "saved/recentpage.h"
#include "saved/userserverspage.h"
#include "serverlist/listfile.h"
#include "settings/settingspage.h"
#include "ui/helpabout.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"
#include "widgets/artwork.h"
#include "widgets/controls.h"
#include "widgets/statusbar.h"
#include "widgets/tabcontrol.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace Controls;

namespace {
constexpr int kUserServersTab = 1;
constexpr int kRecentTab = 2;
constexpr int kSettingsTab = 3;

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

MainWindow::MainWindow(const Platform &platform, const QString &appDir, QWidget *parent)
    : QWidget(parent), m_platform(platform), m_appDir(appDir),
      m_probe(std::make_unique<PingProbe>(*platform.pump, *platform.processes, appDir))
{
    buildDesign();
    wire();
    setWindowHeight(4965 + ListLayout::kNonClientHeight);
    m_inDesign = false;
    watchHints(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildDesign()
{
    setObjectName(u"Quake"_s);
    setWindowTitle(u"Dravimor"_s);
    setWindowIcon(Artwork::windowIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setBackColour(this, Colours::LightGrey);
    setMouseTracking(true);

    const int clientWidth = ListLayout::kWindowWidth - ListLayout::kNonClientWidth;
    setFixedWidth(Twips::toPx(clientWidth));
    setMinimumHeight(Twips::toPx(ListLayout::kMinWindowHeight - ListLayout::kNonClientHeight));

    Image1 = label(this, "Image1", QString(), {30, -60, 1800, 750}, QFont());
    Image1->setPixmap(Artwork::logo(Image1->size()));
    Image1->setCursor(Qt::PointingHandCursor);

    quakestart = topButton(this, "quakestart", u"Quake!"_s, 1980);
    serverget = topButton(this, "serverget", u"Update"_s, 2820);
    abortbutton = button(this, "abortbutton", u"ABORT"_s, {3660, 60, 800, 375}, arial(8.25, true));
    pingall = topButton(this, "pingall", u"Ping All"_s, 3660);
    sort_button = topButton(this, "sort_button", u"Sort"_s, 4500);

    // The "?" button and the version mark lie over the logo's right end.
    Command1 = button(this, "Command1", u"?"_s, {1735, 60, 165, 210}, arial(8.25, true));
    Label3 = label(this, "Label3", u"2.0"_s, {1720, 300, 255, 135}, smallFonts(6, false));
    Label3->setAttribute(Qt::WA_TranslucentBackground);

    maintab = new TabControl({u"Servers"_s, u"User Servers"_s, u"Recent"_s, u"Settings"_s},
                             Twips::toPx(250), this);
    maintab->setObjectName(u"maintab"_s);
    maintab->setFont(arial(8.25, false));
    setBackColour(maintab, Colours::LightGrey);
    place(maintab, {60, 480, 5250, 4170});

    m_servers = new ServersPage(maintab->page(0), m_table, *m_probe, *m_platform.pump, m_busy,
                                m_freeze);
    m_user = new UserServersPage(maintab->page(kUserServersTab), *m_probe, m_busy);
    m_settings = new SettingsPage(maintab->page(kSettingsTab));
    m_game = new GameControl(m_platform, m_appDir, *m_settings, this);
    m_recent = new RecentPage(maintab->page(kRecentTab), m_game->RecentList(), m_table, *m_probe,
                              m_busy);
    m_pool = new ScriptPool(*m_platform.processes, m_appDir, this);
    m_pingAll = new PingAllRun(m_table, *m_probe, *m_pool, *m_platform.pump, this);
    m_updater = new ListUpdater(m_platform, m_appDir, m_table, this);
    m_servers->setCaption(m_updater->heading());

    pingprogress = new QProgressBar(this);
    pingprogress->setObjectName(u"pingprogress"_s);
    pingprogress->setTextVisible(false);
    place(pingprogress, {0, 4680, 5355, 255});
    pingprogress->hide();

    sbar = new StatusBar(this);
    place(sbar, {0, 4695, clientWidth, 270});
}

void MainWindow::wire()
{
    connect(quakestart, &QPushButton::clicked, this, [this] { quakestart_Click(); });
    connect(serverget, &QPushButton::clicked, this, [this] { serverget_Click(); });
    connect(pingall, &QPushButton::clicked, this, [this] { pingall_Click(); });
    connect(abortbutton, &QPushButton::clicked, this, [this] { abortbutton_Click(); });
    connect(sort_button, &QPushButton::clicked, this, [this] { sort_button_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(maintab, &TabControl::currentChanged, this, [this] { maintab_Click(); });

    // Connect from any page; nothing joins while Ping All runs.
    const auto connectTo = [this](bool remember) {
        return [this, remember](const QString &address) {
            if (!m_pingAll->isActive())
                m_game->connectTo(address, remember);
        };
    };
    connect(m_servers, &ServersPage::connectRequested, this, connectTo(true));
    connect(m_recent, &RecentPage::connectRequested, this, connectTo(true));
    connect(m_user, &UserServersPage::connectRequested, this, connectTo(false));
    connect(m_game, &GameControl::recentChanged, m_recent, &RecentPage::RefreshRecentTab);
    connect(m_game, &GameControl::settingsWanted, this,
            [this] { maintab->setCurrentIndex(kSettingsTab); });
    connect(m_recent, &RecentPage::tableChanged, m_servers, &ServersPage::RefreshServerRows);
    connect(m_user, &UserServersPage::status, this, &MainWindow::setStatusText);

    connect(m_pingAll, &PingAllRun::started, this, [this] { beginPingAll(); });
    connect(m_pingAll, &PingAllRun::probing, pingprogress, &QProgressBar::setValue);
    connect(m_pingAll, &PingAllRun::changed, m_servers, &ServersPage::RefreshServerRows);
    connect(m_pingAll, &PingAllRun::probed, m_servers, &ServersPage::scrollAlong);
    connect(m_pingAll, &PingAllRun::finished, this, [this] { endPingAll(); });

    connect(m_updater, &ListUpdater::started, this, [this] {
        m_busy.hold();
        serverget->setText(u"Getting"_s);
        setStatusText(u"Getting latest server list from Stomped...."_s);
        repaint();
        updateButtons();
    });
    connect(m_updater, &ListUpdater::fetched, this, [this] {
        m_busy.release();
        serverget->setText(u"Servers"_s);
        maintab->setCurrentIndex(0);
        repaint();
    });
    connect(m_updater, &ListUpdater::loadStarted, this, [this] { m_servers->setScrollOffset(0); });
    connect(m_updater, &ListUpdater::loaded, this, [this] { showLoadedList(); });
    connect(m_updater, &ListUpdater::finished, this, [this] {
        updateButtons();
        if (m_settings->pingAllAfterUpdate())
            pingall_Click();
    });
    connect(m_updater, &ListUpdater::status, this, &MainWindow::setStatusText);
    m_updater->setMasters([this]() -> std::optional<QString> {
        if (!m_settings->useMasters())
            return std::nullopt;
        return m_settings->masters();
    });
    m_updater->setAutomaticMinutes([this]() -> std::optional<QString> {
        if (!m_settings->updateAutomatically() || m_pingAll->isActive())
            return std::nullopt;
        return m_settings->updateMinutes();
    });
}

void MainWindow::showLoadedList()
{
    m_servers->setCaption(ListFile::captionWithCount(m_table.count(), m_updater->heading()));
    m_servers->RefreshServerRows();
    Form_Resize();
}

void MainWindow::updateButtons()
{
    const int tab = maintab->currentIndex();
    const bool updating = m_updater->isUpdating();
    const bool running = m_pingAll->isActive();
    pingall->setEnabled(tab != kUserServersTab && !updating);
    sort_button->setEnabled(tab != kUserServersTab && tab != kRecentTab && !updating && !running);
    serverget->setEnabled(!updating && !running);
    quakestart->setEnabled(!running);
    maintab->setTabsEnabled(!running);
    m_servers->setListEnabled(!updating);
}

void MainWindow::maintab_Click()
{
    updateButtons();
    if (maintab->currentIndex() == kRecentTab)
        m_recent->RefreshRecentTab();
}

void MainWindow::serverget_Click()
{
    if (!m_closing)
        m_updater->update();
}

void MainWindow::pingall_Click()
{
    if (m_closing || m_pingAll->isActive() || m_recentRunning)
        return;
    if (maintab->currentIndex() == kRecentTab) {
        m_recentRunning = true;
        m_recent->pingAll();
        m_recentRunning = false;
    } else {
        m_pingAll->setAtOnce(m_settings->pingAllAtOnce());
        m_pingAll->setLive(m_settings->pingAllAtOnce() && m_updater->isLive());
        if (!m_pingAll->run())
            return;
        if (m_settings->sortAfterPingAll())
            SortServers();
    }
    if (!m_closing)
        setStatusText(QString());
}

void MainWindow::beginPingAll()
{
    m_servers->setScrollOffset(0);
    m_servers->setPingAllRunning(true);
    updateButtons();
    abortbutton->setText(u"ABORT"_s);
    abortbutton->raise();
    // With one server or none the bar has nothing to count; it shows empty
    // rather than as a busy indicator.
    // At once, the bar counts the probes that have ended.
    const int count = m_table.count();
    pingprogress->setRange(0, qMax(1, m_pingAll->atOnce() ? count : count - 1));
    pingprogress->setValue(0);
    sbar->hide();
    pingprogress->show();
    m_busy.hold();
}

void MainWindow::endPingAll()
{
    sbar->show();
    pingprogress->hide();
    abortbutton->lower();
    m_servers->RefreshServerRows();
    m_busy.release();
    m_servers->setPingAllRunning(false);
    updateButtons();
}

void MainWindow::abortbutton_Click()
{
    abortbutton->setText(u"Wait"_s);
    m_pingAll->abort();
    m_platform.pump->yield();
}

void MainWindow::SortServers()
{
    sort_button->setText(u"Sorting"_s);
    // Only the loaded records take part: the empty one after them keeps
    // its place, so no server can drop out of the list.
    SortKeys::sortRecords(m_table.records(), m_table.count(), m_settings->sortByMap(),
                          m_settings->sortBySpeed());
    m_servers->setScrollOffset(0);
    m_servers->RefreshServerRows();
    sort_button->setText(u"Sort"_s);
}

void MainWindow::sort_button_Click()
{
    SortServers();
}

void MainWindow::quakestart_Click()
{
    m_game->startQuake();
}

void MainWindow::Command1_Click()
{
    HelpAbout::showHelp(m_platform, m_appDir);
}

void MainWindow::Image1_Click()
{
    HelpAbout::showAbout(m_platform);
}

QString MainWindow::statusText() const
{
    return sbar->text();
}

void MainWindow::setStatusText(const QString &text)
{
    sbar->setText(text);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        m_closing = true;
        Form_Unload();
        // Whatever runs stops now; its waits return and show nothing.
        m_updater->cancel();
        m_pingAll->cancel();
        m_probe->cancel();
        if (Quakestartform *box = m_game->startBox())
            box->close();
    }
    QWidget::closeEvent(event);
}
