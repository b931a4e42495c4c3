#include "runtime/platform.h"

#include "runtime/print/cupsprinter.h"
#include "runtime/services.h"
#include "runtime/sound/sound.h"
#include "runtime/voice/speech.h"

namespace rt {

PlatformServices::PlatformServices()
    : m_printer(std::make_unique<CupsPrinter>()), m_voice(std::make_unique<DesktopVoice>()),
      m_sound(std::make_unique<DesktopSound>())
{
    services().printer = m_printer.get();
    services().speech = m_voice.get();
    services().sound = m_sound.get();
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
    if (m_soundStuck)
        (void)m_sound.release();
}

bool PlatformServices::shutdown()
{
    // The sounds' thread is told first and ends alongside the others; the voice never blocks
    // and ends at once; the printer is given the rest of the time.
    m_sound->stop();
    m_voiceStuck = !m_voice->shutdown();
    m_printerStuck = !m_printer->shutdown();
    m_soundStuck = !m_sound->shutdown();
    return !m_voiceStuck && !m_printerStuck && !m_soundStuck;
}

} // namespace rt
