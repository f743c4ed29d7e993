// The window for the keyboard and for screen readers: spoken names of the
// controls whose text alone says too little, the Tab order, and the keys
// that stand for the top buttons and the tabs.
#include "alerts/serveralerts.h"
#include "probe/pingallrun.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"
#include "widgets/controls.h"
#include "widgets/picturebutton.h"
#include "widgets/statusbar.h"
#include "widgets/tabcontrol.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>

using namespace Qt::Literals::StringLiterals;

namespace {
// The window is a plain widget, which screen readers would take for a
// panel; it is the program's window.
QAccessibleInterface *mainWindowInterface(const QString &className, QObject *object)
{
    if (className == u"MainWindow"_s)
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

void addShortcut(QWidget *window, const QKeySequence &keys, const std::function<void()> &action)
{
    auto *shortcut = new QShortcut(keys, window);
    QObject::connect(shortcut, &QShortcut::activated, window, action);
}
} // namespace

void MainWindow::nameControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(mainWindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
    m_logo->setAccessibleName(tr("About Dravimor"));
    m_helpButton->setAccessibleName(tr("Help"));
    m_versionLabel->setAccessibleName(tr("Version %1").arg(u"2.0"_s));
    m_pingAllProgress->setAccessibleName(tr("Ping All progress"));
    m_tabs->setAccessibleName(tr("Pages"));
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->page(i)->setAccessibleName(m_tabs->tabBar()->tabText(i));
    setStatusText(QString());
}

void MainWindow::setUpKeyboard()
{
    m_abortButton->setFocusPolicy(Qt::NoFocus);

    // Left to right along the top, then the tabs; the pages follow.
    const QList<QWidget *> order = {m_logo,         m_helpButton,    m_startGameButton,
                                    m_updateButton, m_pingAllButton, m_abortButton,
                                    m_sortButton,   m_tabs->tabBar()};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    addShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { stepTab(1); });
    addShortcut(this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { stepTab(-1); });
    addShortcut(this, QKeySequence(Qt::Key_F5), [this] {
        if (m_updateButton->isEnabled())
            updateList();
    });
    addShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        if (m_pingAllButton->isEnabled())
            pingAll();
    });
    addShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_F), [this] { showFind(); });
    addShortcut(this, QKeySequence(Qt::Key_Escape), [this] {
        if (m_pingAll->isActive())
            abortPingAll();
        else
            m_alerts->cancelWait();
    });
}

void MainWindow::stepTab(int step)
{
    // While Ping All runs the tabs stay where they are, as for the mouse.
    if (!m_tabs->tabsEnabled())
        return;
    const int count = m_tabs->count();
    m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
}

// ABORT covers Ping All while a run lasts: it takes Ping All's place in
// the Tab chain, and the focus with it.
void MainWindow::swapPingAllFocus(bool running)
{
    QPushButton *shown = running ? m_abortButton : m_pingAllButton;
    QPushButton *covered = running ? m_pingAllButton : m_abortButton;
    const bool hadFocus = covered->hasFocus();
    shown->setFocusPolicy(Qt::TabFocus);
    covered->setFocusPolicy(Qt::NoFocus);
    if (hadFocus)
        shown->setFocus(Qt::TabFocusReason);
}
