// Watching another program's window for the frames it draws.
#include <QtGlobal>

// Xlib comes after every Qt header: its macros clash with Qt's names.
#include "platform/x11support.h"

#include <X11/extensions/Xdamage.h>

namespace X11Support {

FrameWatch::FrameWatch(Display *display, Window window) : m_display(display)
{
    int errorBase = 0;
    if (!display || !window || !XDamageQueryExtension(display, &m_eventBase, &errorBase))
        return;
    ErrorGuard guard(display);
    // One report until the damage is taken off again: a report, not every
    // rectangle of every frame.
    m_damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
}

FrameWatch::~FrameWatch()
{
    if (!m_damage)
        return;
    ErrorGuard guard(m_display);
    XDamageDestroy(m_display, m_damage);
    XSync(m_display, False);
    // Reports still queued are of no use to anybody.
    XEvent event;
    while (XCheckTypedEvent(m_display, m_eventBase + XDamageNotify, &event)) {
    }
}

void FrameWatch::reset()
{
    if (!m_damage)
        return;
    ErrorGuard guard(m_display);
    XDamageSubtract(m_display, m_damage, 0, 0);
    XSync(m_display, False);
    XEvent event;
    while (XCheckTypedEvent(m_display, m_eventBase + XDamageNotify, &event)) {
    }
}

bool FrameWatch::drewSince()
{
    if (!m_damage)
        return false;
    ErrorGuard guard(m_display);
    XSync(m_display, False);
    bool drew = false;
    XEvent event;
    while (XCheckTypedEvent(m_display, m_eventBase + XDamageNotify, &event)) {
        const auto *notify = reinterpret_cast<const XDamageNotifyEvent *>(&event);
        if (notify->damage == m_damage)
            drew = true;
    }
    if (drew) {
        XDamageSubtract(m_display, m_damage, 0, 0);
        XFlush(m_display);
    }
    return drew;
}

} // namespace X11Support
