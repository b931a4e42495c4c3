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
    // All of them are told first, so that they stop side by side; then each is waited for
    // until the one deadline, however long the one before took.
    const QDeadlineTimer deadline(kShutdownMs);
    m_sound->beginShutdown();
    m_voice->beginShutdown();
    m_printer->beginShutdown();
    m_voiceStuck = !m_voice->finishShutdown(deadline);
    m_printerStuck = !m_printer->finishShutdown(deadline);
    m_soundStuck = !m_sound->finishShutdown(deadline);
    return !m_voiceStuck && !m_printerStuck && !m_soundStuck;
}

} // namespace rt
