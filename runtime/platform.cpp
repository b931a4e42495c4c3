#include "runtime/platform.h"

#include "runtime/print/cupsprinter.h"
#include "runtime/services.h"
#include "runtime/voice/speech.h"

namespace rt {

PlatformServices::PlatformServices()
    : m_printer(std::make_unique<CupsPrinter>()), m_voice(std::make_unique<DesktopVoice>())
{
    services().printer = m_printer.get();
    services().speech = m_voice.get();
}

PlatformServices::~PlatformServices()
{
    shutdown();
    restoreDefaultServices();
    // A thread still inside a library cannot be destroyed; the process ends around it.
    if (m_printerStuck)
        (void)m_printer.release();
    if (m_voiceStuck)
        (void)m_voice.release();
}

bool PlatformServices::shutdown()
{
    // The voice never blocks and ends at once; the printer is given the rest of the time.
    m_voiceStuck = !m_voice->shutdown();
    m_printerStuck = !m_printer->shutdown();
    return !m_voiceStuck && !m_printerStuck;
}

} // namespace rt
