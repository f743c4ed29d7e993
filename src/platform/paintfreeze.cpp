/*
 * Switches off one window's updates at a time, and on again at release.
 */
#include "platform/paintfreeze.h"

void PaintFreeze::freeze(QWidget *window)
{
    if (m_window == window)
        return;
    release();
    m_window = window;
    window->setUpdatesEnabled(false);
}

void PaintFreeze::release()
{
    // QPointer reads null once the window is destroyed.
    if (m_window) {
        m_window->setUpdatesEnabled(true);
        m_window->update();
    }
    m_window = nullptr;
}
