// Start-up and shut-down, the window's place and size, and its layout.
#include "ui/mainwindow.h"

#include "display/listlayout.h"
#include "display/twips.h"
#include "game/gamecontrol.h"
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/settingsstore.h"
#include "saved/userserverspage.h"
#include "settings/settingspage.h"
#include "settings/settingsvalues.h"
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

QString checkText(bool checked)
{
    return checked ? u"1"_s : u"0"_s;
}
} // namespace

void MainWindow::start()
{
    const SettingsStore &store = *m_platform.settings;
    const auto read = [&](const QString &key, const QString &defaultValue) {
        return store.read(kSection, key, defaultValue);
    };

    m_table.resetUnloaded();

    const QSize screen = screenTwips();
    setWindowTop(clampPlace(readPlace(read(u"Top"_s, u"10"_s), 10), float(screen.height())));
    setWindowLeft(clampPlace(readPlace(read(u"Left"_s, u"10"_s), 10), float(screen.width())));
    // A window taller than the screen could never be seen whole.
    const float height = readPlace(read(u"Height"_s, u"5280"_s), 5280);
    setWindowHeight(qRound(qMin(height, float(screen.height()))));

    m_settings->load(store);
    m_game->loadRecent(store);
    m_user->load(store);
    m_filter = readListFilter(store);
    loadFriends(store);

    installPingPif();

    m_platform.pump->yield();
    if (m_closing)
        return;
    show();
    if (m_settings->launchAtStartup())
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
    QHash<QString, QString> values{
        {u"Top"_s, formatPlace(windowTop())},
        {u"Left"_s, formatPlace(windowLeft())},
        {u"Height"_s, formatPlace(float(windowHeight()))},
    };
    m_settings->save(values);
    m_game->saveRecent(values);
    m_user->save(values);

    SettingsStore &store = *m_platform.settings;
    for (const QString &key : writeOrder())
        store.write(kSection, key, values.value(key));
    m_settings->saveOtherSections(store);
    writeListFilter(store, m_filter);
    saveFriends(store);
    if (!store.sync())
        m_platform.dialogs->message(u"Dravimor"_s, u"Your settings could not be saved."_s);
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
    m_platform.dialogs->message(u"Dravimor"_s, u"Hey...QPING.PIF isn't in your "_s + windir
                                                   + u"\\pif directory...I'll copy it there for you!"_s);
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
