// One-line hints: the status bar explains the control under the mouse.
#include "saved/recentpage.h"
#include "saved/userserverspage.h"
#include "settings/settingspage.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "widgets/tabcontrol.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>

using namespace Qt::Literals::StringLiterals;

void MainWindow::watchHints(QWidget *root)
{
    root->installEventFilter(this);
    root->setMouseTracking(true);
    for (QWidget *child : root->findChildren<QWidget *>())
        watchHints(child);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Rows made by a later layout explain themselves too.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            watchHints(child);
        break;
    case QEvent::MouseMove: {
        // A move that a child passed up to its parent belongs to the child.
        auto *widget = static_cast<QWidget *>(watched);
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (widget->childAt(at))
            break;
        if (const std::optional<QString> hint = hintFor(watched))
            setStatusText(*hint);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<QString> MainWindow::hintFor(const QObject *control) const
{
    // The free surfaces clear the status bar.
    if (control == this || control == m_tabs || control == m_tabs->tabBar())
        return QString();
    for (int i = 0; i < m_tabs->count(); ++i)
        if (control == m_tabs->page(i))
            return QString();

    const std::pair<const QObject *, QString> buttons[] = {
        {m_helpButton, tr("Help!")},
        {m_startGameButton, tr("Start Quake session")},
        {m_updateButton, tr("Download the latest server-list from Stomped")},
        {m_pingAllButton, tr("Ping all servers (this can take a while)")},
        {m_sortButton, tr("Sort servers")},
    };
    for (const auto &[button, text] : buttons)
        if (control == button)
            return text;
    if (auto hint = m_servers->hintFor(control))
        return hint;
    // The other pages have no controls of their own yet.
    if (!m_user)
        return std::nullopt;
    if (auto hint = m_user->hintFor(control))
        return hint;
    if (auto hint = m_recent->hintFor(control))
        return hint;
    return m_settingsPage->hintFor(control);
}
