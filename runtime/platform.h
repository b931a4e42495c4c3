#pragma once

#include <memory>

namespace rt {

class CupsPrinter;
class DesktopVoice;

// The program's services that reach outside it, the print server and the speech server, each
// with a thread of its own. main() creates this once the application object exists and it is
// gone before that object: the threads end, or are given up, while Qt is still there.
class PlatformServices
{
public:
    // Installs the desktop's printer and voice as the services in use.
    PlatformServices();
    // Lets both go (see shutdown) and puts the standard services back.
    ~PlatformServices();
    PlatformServices(const PlatformServices &) = delete;
    PlatformServices &operator=(const PlatformServices &) = delete;

    // Ends the work under way, both at once, within a second at most. False when a thread is
    // still inside an outside library by then: the process must end without waiting for it.
    bool shutdown();

private:
    std::unique_ptr<CupsPrinter> m_printer;
    std::unique_ptr<DesktopVoice> m_voice;
    bool m_printerStuck = false;
    bool m_voiceStuck = false;
};

} // namespace rt
