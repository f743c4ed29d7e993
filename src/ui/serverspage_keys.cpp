// The list from the keyboard: the rows' buttons are one stop of the Tab
// chain, the arrow and paging keys move the focus from row to row and
// scroll the list along, Enter connects and the Menu key or Shift+F10
// opens the row's menu. Resting the mouse on a players box shows who
// plays.
#include "serverlist/servertable.h"
#include "ui/serverspage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

std::optional<std::pair<int, bool>> ServersPage::rowOfButton(const QObject *control) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (control == m_rows[i].connectButton)
            return std::pair(i, false);
        if (control == m_rows[i].pingButton)
            return std::pair(i, true);
    }
    return std::nullopt;
}

bool ServersPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const int index = rowOf(watched);
        if (index >= 0 && watched == m_rows[index].playersBox)
            return showPlayersToolTip(index, static_cast<QHelpEvent *>(event)->globalPos());
    }
    const auto row = rowOfButton(watched);
    if (!row)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift+F10 asks for the menu as the Menu key does.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            openRowMenu(static_cast<QWidget *>(watched));
            return true;
        }
        if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            return false;
        return onRowKey(row->first, row->second, key->key());
    }
    // The X11 platform turns the Menu key into a menu request of its own;
    // the key's handling here already asked for the menu once.
    if (event->type() == QEvent::ContextMenu && event->spontaneous() &&
        static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard)
        return true;
    if (event->type() == QEvent::FocusIn)
        setFocusRow(row->first);
    return false;
}

bool ServersPage::onRowKey(int row, bool ping, int key)
{
    const int record = scrollOffset() + row;
    switch (key) {
    case Qt::Key_Up:
        focusRecord(record - 1, ping);
        return true;
    case Qt::Key_Down:
        focusRecord(record + 1, ping);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The page moves and the focus keeps its place on it, except where
        // the list ends.
        const int step = key == Qt::Key_PageUp ? -m_visibleRows : m_visibleRows;
        setScrollOffset(qBound(0, scrollOffset() + step, m_listScrollBar->maximum()));
        focusRecord(record + step, ping);
        return true;
    }
    case Qt::Key_Home:
        focusRecord(0, ping);
        return true;
    case Qt::Key_End:
        focusRecord(shownCount() - 1, ping);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_rows[row].connectButton->isEnabled())
            connectRow(row);
        return true;
    case Qt::Key_Menu:
        openRowMenu(ping ? m_rows[row].pingButton : m_rows[row].connectButton);
        return true;
    default:
        return false;
    }
}

// The same request a right click makes, from the keyboard, at the middle
// of the focused button; whoever offers the row's menu answers it.
void ServersPage::openRowMenu(QWidget *control)
{
    const QPoint middle = control->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, middle, control->mapToGlobal(middle));
    QApplication::sendEvent(control, &request);
}

void ServersPage::focusRecord(int record, bool ping)
{
    const int count = shownCount();
    if (m_visibleRows <= 0 || count <= 0 || !m_table.isLoaded())
        return;
    record = qBound(0, record, count - 1);
    const int offset = scrollOffset();
    if (record < offset)
        setScrollOffset(record);
    else if (record >= offset + m_visibleRows)
        setScrollOffset(record - m_visibleRows + 1);
    const int row = qBound(0, record - scrollOffset(), m_visibleRows - 1);
    setFocusRow(row);
    QPushButton *target = ping ? m_rows[row].pingButton : m_rows[row].connectButton;
    // A focus moved by keys shows its frame, as one moved by Tab does.
    target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    target->setFocus(Qt::TabFocusReason);
}

void ServersPage::setFocusRow(int row)
{
    if (row == m_focusRow || row < 0 || row >= m_rows.size())
        return;
    for (QPushButton *b : {m_rows[m_focusRow].connectButton, m_rows[m_focusRow].pingButton})
        b->setFocusPolicy(Qt::NoFocus);
    m_focusRow = row;
    for (QPushButton *b : {m_rows[row].connectButton, m_rows[row].pingButton})
        b->setFocusPolicy(Qt::TabFocus);
}
