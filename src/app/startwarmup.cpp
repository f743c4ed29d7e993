#include "app/startwarmup.h"

#include <QDBusConnection>
#include <fontconfig/fontconfig.h>
#include <system_error>

namespace {
// A thread for the work, or none when the system has no thread to spare:
// then the work is done where it is first needed, as always.
std::thread sideThread(void (*work)())
{
    try {
        return std::thread(work);
    } catch (const std::system_error &) {
        return {};
    }
}
} // namespace

StartWarmUp::StartWarmUp(bool reachBus)
{
    // The bus first: its helper takes the longer. The connection Qt makes
    // here is the one it keeps for the program's life and hands to every
    // later caller; they wait for it if it is still being made.
    if (reachBus)
        m_bus = sideThread([] { QDBusConnection::sessionBus(); });
    // The font library loads its configuration once per process, safely
    // from any thread; Qt's font database later finds it loaded.
    m_fonts = sideThread([] { FcInit(); });
}

StartWarmUp::~StartWarmUp()
{
    waitForFonts();
    if (m_bus.joinable())
        m_bus.join();
}

void StartWarmUp::waitForFonts()
{
    if (m_fonts.joinable())
        m_fonts.join();
}
