#pragma once

#include <QStringList>

#include <memory>

namespace rt {

class PrintQueue;
class DesktopSound;
class DesktopVoice;
class DesktopRecords;
class DiskSaver;

// The program's services that reach outside it, the print server, the speech server, the
// audio server, the records' database and the disk the coloured pictures are kept on, each
// with a thread of its own. main() creates this
// once the application object exists, and it is gone before that object: the threads end, or
// are given up, while Qt is still there. What they need of the game (the languages, whether
// the voice and sounds are wanted) the game tells them; they read none of its preferences.
class PlatformServices
{
public:
    // Installs the desktop's printer, voice and sounds, the disk saver and the records, as the
    // services in use.
    // languages: the two-letter codes of the languages the game speaks, for the voice;
    // recordsServer: the school's server the records are sent to (a libpq connection string),
    // empty for none.
    explicit PlatformServices(const QStringList &languages, const QString &recordsServer = QString());
    // Lets them go (see shutdown) and puts the standard services back.
    ~PlatformServices();
    PlatformServices(const PlatformServices &) = delete;
    PlatformServices &operator=(const PlatformServices &) = delete;

    // Ends the work under way, all services at once, within kShutdownMs (services.h) in all.
    // False when a thread is still inside an outside library by then: the process must end
    // without waiting for it.
    bool shutdown();

private:
    std::unique_ptr<PrintQueue> m_printer;
    std::unique_ptr<DesktopVoice> m_voice;
    std::unique_ptr<DesktopSound> m_sound;
    std::unique_ptr<DesktopRecords> m_records;
    std::unique_ptr<DiskSaver> m_saving;
    bool m_printerStuck = false;
    bool m_voiceStuck = false;
    bool m_soundStuck = false;
    bool m_recordsStuck = false;
    bool m_savingStuck = false;
};

} // namespace rt
