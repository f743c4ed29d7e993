// Start-up and shut-down, the window's place and size, and its layout.
#include "display/listlayout.h"
#include "display/twips.h"
#include "game/gamecontrol.h"
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "probe/pingscript.h"
#include "settings/settingsvalues.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"
#include "widgets/statusbar.h"
#include "widgets/tabcontrol.h"

#include <QFile>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;
using namespace StartupSettings;

namespace {
QSize screenTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize px = screen ? screen->geometry().size() : QSize(1024, 768);
    return {Twips::fromPx(px.width()), Twips::fromPx(px.height())};
}
} // namespace

void MainWindow::start()
{
    m_table.resetUnloaded();
    m_appSettings.load(*m_platform.settings);
    const AppSettings::Values &settings = m_appSettings.values();

    const QSize screen = screenTwips();
    setWindowTop(clampPlace(settings.windowTop, float(screen.height())));
    setWindowLeft(clampPlace(settings.windowLeft, float(screen.width())));
    // A window taller than the screen could never be seen whole.
    setWindowHeight(qRound(qMin(settings.windowHeight, float(screen.height()))));

    installPingPif();
    // A qping.bat that others could have put in AppDir is not run: said once.
    const QString refused = PingScript::choose(m_appDir, m_platform.installedPingScript).refused;
    if (!refused.isEmpty())
        m_platform.dialogs->message(u"Dravimor"_s, refused);

    m_platform.pump->yield();
    if (m_closing)
        return;
    show();
    if (m_appSettings.values().launchAtStartup)
        startGame();
    m_servers->setScrollOffset(0);
    m_abortButton->lower();
    m_table.resetUnloaded();
    updateList();
}

void MainWindow::saveSettings()
{
    if (!m_platform.settings)
        return;
    AppSettings::Values values = m_appSettings.values();
    values.windowTop = windowTop();
    values.windowLeft = windowLeft();
    values.windowHeight = float(windowHeight());
    m_appSettings.setValues(values);
    if (!m_appSettings.save(*m_platform.settings))
        m_platform.dialogs->message(u"Dravimor"_s, tr("Your settings could not be saved."));
}

void MainWindow::installPingPif()
{
    // Only a system that keeps program-information files has a "windir".
    const QString windir = qEnvironmentVariable("windir");
    if (windir.isEmpty())
        return;
    const QString target = windir + u"/pif/qping.pif"_s;
    if (QFile::exists(target) || !QFile::copy(m_appDir + u"/qping.pif"_s, target))
        return;
    m_platform.dialogs->message(u"Dravimor"_s,
                                tr("Hey...QPING.PIF isn't in your %1\\pif directory...I'll copy it "
                                   "there for you!")
                                    .arg(windir));
}

int MainWindow::windowHeight() const
{
    return Twips::fromPx(height()) + ListLayout::kNonClientHeight;
}

void MainWindow::setWindowHeight(int twips)
{
    resize(width(), Twips::toPx(twips - ListLayout::kNonClientHeight));
    // The layout follows at once, shown or not.
    if (!m_inDesign)
        relayout();
}

int MainWindow::windowWidth() const
{
    return Twips::fromPx(width()) + ListLayout::kNonClientWidth;
}

float MainWindow::windowTop() const
{
    return Twips::toPx(qRound(m_topTwips)) == y() ? m_topTwips : float(Twips::fromPx(y()));
}

float MainWindow::windowLeft() const
{
    return Twips::toPx(qRound(m_leftTwips)) == x() ? m_leftTwips : float(Twips::fromPx(x()));
}

void MainWindow::setWindowTop(float twips)
{
    m_topTwips = twips;
    move(x(), Twips::toPx(qRound(twips)));
}

void MainWindow::setWindowLeft(float twips)
{
    m_leftTwips = twips;
    move(Twips::toPx(qRound(twips)), y());
}

void MainWindow::relayout()
{
    m_freeze.freeze(m_tabs);
    m_servers->hideRows();

    if (windowHeight() < ListLayout::kMinWindowHeight)
        setWindowHeight(ListLayout::kMinWindowHeight);
    // The width never changes, whoever resized the window.
    const int clientWidth = Twips::toPx(ListLayout::kWindowWidth - ListLayout::kNonClientWidth);
    if (width() != clientWidth)
        resize(clientWidth, height());
    const ListLayout::Heights h = ListLayout::heightsFor(windowHeight());
    m_tabs->resize(m_tabs->width(), Twips::toPx(h.tab));
    m_servers->setHeights(h.frame, h.scrollBar);
    m_pingAllProgress->move(0, Twips::toPx(h.progressTop));
    // The status bar stays docked along the bottom edge.
    m_statusBar->setGeometry(0, height() - m_statusBar->height(), width(), m_statusBar->height());

    m_platform.pump->yield();

    m_servers->layoutRows(h.frame);
    m_freeze.release();
}

void MainWindow::resizeEvent(QResizeEvent *)
{
    // Qt may deliver a resize in the middle of painting the window; the
    // layout lets other events run, which must not happen there. So it
    // runs from the event queue, once for any number of resizes.
    if (m_inDesign || m_relayoutQueued)
        return;
    m_relayoutQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_relayoutQueued = false;
            relayout();
        },
        Qt::QueuedConnection);
}
