#include "runtime/platform/platform.h"

#include "runtime/platform/disk/disksaver.h"
#include "runtime/platform/print/cupsprinter.h"
#include "runtime/platform/records/recorder.h"
#include "runtime/platform/records/store.h"
#include "runtime/services.h"
#include "runtime/platform/sound/sound.h"
#include "runtime/platform/voice/speech.h"

namespace rt {

PlatformServices::PlatformServices(const QStringList &languages, const QString &recordsServer)
    : m_printer(std::make_unique<PrintQueue>()),
      m_voice(std::make_unique<DesktopVoice>(speechAddressFromEnvironment(), languages)),
      m_sound(std::make_unique<DesktopSound>()),
      m_records(std::make_unique<DesktopRecords>(progressiFile(), recordsServer)),
      m_saving(std::make_unique<DiskSaver>())
{
    setRecords(m_records.get());
    services().printer = m_printer.get();
    services().speech = m_voice.get();
    services().sound = m_sound.get();
    services().saving = m_saving.get();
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
    if (m_savingStuck)
        (void)m_saving.release();
}

bool PlatformServices::shutdown()
{
    // All of them are told first, so that they stop side by side (the records' and the last
    // coloured picture's writes go on meanwhile); then each is waited for until the one deadline,
    // however long the one before took.
    const QDeadlineTimer deadline(kShutdownMs);
    m_saving->beginShutdown();
    m_sound->beginShutdown();
    m_records->beginShutdown();
    m_voice->beginShutdown();
    m_printer->beginShutdown();
    m_voiceStuck = !m_voice->finishShutdown(deadline);
    m_printerStuck = !m_printer->finishShutdown(deadline);
    m_soundStuck = !m_sound->finishShutdown(deadline);
    m_recordsStuck = !m_records->finishShutdown(deadline);
    m_savingStuck = !m_saving->finishShutdown(deadline);
    return !m_voiceStuck && !m_printerStuck && !m_soundStuck && !m_recordsStuck && !m_savingStuck;
}

} // namespace rt
