#include "app/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

FontWarmUp::FontWarmUp()
{
    // The font library loads its configuration once per process, safely
    // from any thread; Qt's font database later finds it loaded.
    try {
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: the fonts load when first needed, as always.
    }
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}
