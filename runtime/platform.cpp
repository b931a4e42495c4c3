#include "runtime/platform.h"

#include "runtime/print/cupsprinter.h"
#include "runtime/records/recorder.h"
#include "runtime/records/store.h"
#include "runtime/services.h"
#include "runtime/sound/sound.h"
#include "runtime/voice/speech.h"

namespace rt {

PlatformServices::PlatformServices()
    : m_printer(std::make_unique<CupsPrinter>()), m_voice(std::make_unique<DesktopVoice>()),
      m_sound(std::make_unique<DesktopSound>()), m_records(std::make_unique<DesktopRecords>(progressiFile()))
{
    setRecords(m_records.get());
    services().printer = m_printer.get();
    services().speech = m_voice.get();
    services().sound = m_sound.get();
}

PlatformServices::~PlatformServices()
{
    shutdown();
    restoreDefaultServices();
    setRecords(nullptr);
    // A thread still inside a library cannot be destroyed; the process ends around it.
    if (m_printerStuck)
        (void)m_printer.release();
    if (m_voiceStuck)
        (void)m_voice.release();
    if (m_soundStuck)
        (void)m_sound.release();
    if (m_recordsStuck)
        (void)m_records.release();
}

bool PlatformServices::shutdown()
{
    // The sounds' and the records' threads are told first and end alongside the others (the
    // records' last writes go on meanwhile); the voice never blocks and ends at once; the
    // printer is given the rest of the time.
    m_sound->stop();
    m_records->stop();
    m_voiceStuck = !m_voice->shutdown();
    m_printerStuck = !m_printer->shutdown();
    m_soundStuck = !m_sound->shutdown();
    m_recordsStuck = !m_records->shutdown();
    return !m_voiceStuck && !m_printerStuck && !m_soundStuck && !m_recordsStuck;
}

} // namespace rt
