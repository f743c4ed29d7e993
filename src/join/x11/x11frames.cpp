// Watching another program's window for the frames it draws.
#include <QtGlobal>

// Xlib comes after every Qt header: its macros clash with Qt's names.
#include "join/x11/x11support.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <bit>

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

namespace {
// One colour channel of a pixel, scaled to 0..255 from wherever its mask
// puts it.
quint32 channelOf(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long maximum = mask >> shift;
    return quint32(((pixel & mask) >> shift) * 255u / maximum);
}
} // namespace

double consoleTextShare(Display *display, Window window)
{
    if (!display || !window)
        return 0;
    ErrorGuard guard(display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return 0;
    const int top = int(attributes.height * ConsoleLook::kBandTop);
    const int bottom = int(attributes.height * ConsoleLook::kBandBottom);
    if (attributes.width < ConsoleLook::kColumns || bottom - top < ConsoleLook::kRows)
        return 0;
    // Every pixel of a small window; of a large one, enough to see each
    // stroke of text at the game's smallest size, read line by line so
    // that a huge window is not copied whole.
    const int stepX = std::max(1, attributes.width / 640);
    const int stepY = std::max(1, (bottom - top) / 160);
    ConsoleLook::Band band;
    band.width = (attributes.width + stepX - 1) / stepX;
    for (int y = top; y < bottom; y += stepY) {
        XImage *line =
            XGetImage(display, window, 0, y, unsigned(attributes.width), 1, AllPlanes, ZPixmap);
        if (!line)
            return 0;
        const bool readable = line->red_mask && line->green_mask && line->blue_mask;
        for (int x = 0; readable && x < attributes.width; x += stepX) {
            const unsigned long pixel = XGetPixel(line, x, 0);
            band.pixels.append(channelOf(pixel, line->red_mask) << 16 |
                               channelOf(pixel, line->green_mask) << 8 |
                               channelOf(pixel, line->blue_mask));
        }
        XDestroyImage(line);
        if (!readable)
            return 0;
        ++band.height;
    }
    return ConsoleLook::textShare(band);
}

} // namespace X11Support
