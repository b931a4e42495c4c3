#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// Picks the windowing system that Qt will use, before the application object exists, and
// tells Qt through QT_QPA_PLATFORM. Qt itself gives up with an abort when the platform it
// tries cannot be loaded or cannot open its display; choosing first lets the program say
// why in its own words and end normally. False when no platform can show the windows.
bool graphicalDesktopAvailable();

// What the choice reads from the environment.
struct DesktopSetting
{
    std::string platforms;      // QT_QPA_PLATFORM: entries separated by ";", each "name" or "name:options"
    std::string display;        // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY: a socket name in runtimeDir, or an absolute path
    std::string runtimeDir;     // XDG_RUNTIME_DIR
    std::string sessionType;    // XDG_SESSION_TYPE
    std::string desktopName;    // XDG_CURRENT_DESKTOP and XDG_SESSION_DESKTOP, joined
};

// What the choice asks of the machine.
struct DesktopProbes
{
    // Whether Qt's platform plugin of this file name ("libqxcb.so") is installed.
    std::function<bool(const std::string &file)> hasPlugin;
    // Whether the X server named by a non-empty DISPLAY value accepts a connection.
    std::function<bool(const std::string &display)> xServerAnswers;
    // Whether a Wayland compositor accepts a connection on this socket path.
    std::function<bool(const std::string &socket)> compositorAnswers;
};

// The entry of the platform list to hand to Qt, options included, or nothing when none of
// the candidates can be used. With QT_QPA_PLATFORM set, its entries are tried in their order;
// without it, the one Qt would pick (Wayland in a Wayland session, X11 otherwise) comes first
// and the other is the fallback. A platform is usable when its plugin is installed and, for
// X11 and Wayland, its display answers.
std::optional<std::string> choosePlatform(const DesktopSetting &setting, const DesktopProbes &probes);

// The folders where Qt looks for its platform plugins, in its order: those of
// QT_QPA_PLATFORM_PLUGIN_PATH, then the "platforms" folder of each plugin folder Qt knows:
// those of QT_PLUGIN_PATH, Qt's own, and the program's folder.
std::vector<std::string> platformPluginFolders(const std::string &platformPluginPath, const std::string &pluginPath,
                                               const std::string &installedPlugins, const std::string &programFolder);

// Qt looks for the user's runtime folder as it starts; where the desktop names none (su, sudo,
// ssh, cron) it makes one in the temporary folder and says so on standard error. While this
// object lives, a folder of the program's own in the user's cache (mode 0700) stands in for
// it; once it is gone, the environment is as the desktop gave it again, so that the speech
// and audio servers are looked for where their own clients look.
class RuntimeFolderStandIn
{
public:
    RuntimeFolderStandIn();
    ~RuntimeFolderStandIn();
    RuntimeFolderStandIn(const RuntimeFolderStandIn &) = delete;
    RuntimeFolderStandIn &operator=(const RuntimeFolderStandIn &) = delete;

    // The folder standing in, or empty when the desktop named one.
    const std::string &folder() const { return m_folder; }

private:
    std::string m_folder;
};

// Whether QT_SCALE_FACTOR, as Qt will read it, leaves windows a person can use: unset, not a
// number (which Qt ignores), or an enlargement from kLeastScale to kMostScale. Anything
// else makes the windows vanish to nothing or grow larger than any screen.
inline constexpr double kLeastScale = 0.5;
inline constexpr double kMostScale = 8.0;
bool scaleFactorUsable(const std::string &value);

// The line shown on standard error when QT_SCALE_FACTOR leaves no usable window.
inline constexpr const char *badScaleMessage =
        QT_TRANSLATE_NOOP("runtime", "Il gravicchio: con QT_SCALE_FACTOR=%1 le finestre non si possono usare: scegli "
                                     "un valore da 0.5 a 8, oppure togli la variabile.");

// The line shown on standard error when there is no desktop to show the windows on.
inline constexpr const char *noDesktopMessage =
        QT_TRANSLATE_NOOP("runtime", "Il gravicchio: serve un desktop grafico, ma nessuno schermo è raggiungibile (né un "
                                     "server X né un compositor Wayland utilizzabile): avvia il gioco da una sessione "
                                     "grafica.");

} // namespace rt
