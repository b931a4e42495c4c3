/*
 * Decides, before Qt starts, whether a graphical desktop can be reached and which platform plugin
 * Qt should load. graphicalDesktopAvailable reads the session's environment into a DesktopSetting
 * and passes it to choosePlatform together with the real probes: a plugin file is present, an X
 * server accepts a connection, a Wayland socket accepts one. It then pins the first usable
 * candidate in QT_QPA_PLATFORM. Because choosePlatform takes its probes as a parameter, the choice
 * can be exercised without a display. RuntimeFolderStandIn supplies a private XDG_RUNTIME_DIR when
 * none is set and removes it on destruction.
 */
#include "desktop.h"

#include <QByteArray>
#include <QLibraryInfo>
#include <QString>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace rt {

namespace {

// An unset variable reads as empty, so every caller here treats unset and empty alike.
std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Empty pieces are kept and at least one piece is always returned: "a::b" gives "a", "", "b", and
// "" gives one empty piece.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool isWayland(std::string_view name)
{
    return name == "wayland" || name.substr(0, 8) == "wayland-";
}

// The file of a platform's plugin in Qt's "platforms" folder.
std::string pluginFile(const std::string &name)
{
    // The generic Wayland plugin breaks the "libq" + name pattern that the others follow, such as
    // "libqxcb.so" for "xcb".
    if (name == "wayland")
        return "libqwayland-generic.so";
    return "libq" + name + ".so";
}

// The socket that the Wayland client library connects to.
std::optional<std::string> waylandSocket(const DesktopSetting &setting)
{
    // An unset WAYLAND_DISPLAY means the default name. An absolute name is used as it is, a
    // relative one lives in the runtime folder, and without that folder there is no socket to try.
    const std::string name = setting.waylandDisplay.empty() ? "wayland-0" : setting.waylandDisplay;
    if (name.front() == '/')
        return name;
    if (setting.runtimeDir.empty())
        return std::nullopt;
    return setting.runtimeDir + "/" + name;
}

bool usable(const std::string &name, const DesktopSetting &setting, const DesktopProbes &probes)
{
    if (name.empty() || !probes.hasPlugin(pluginFile(name)))
        return false;
    // X11 also needs DISPLAY set and an X server that accepts a connection.
    if (name == "xcb")
        return !setting.display.empty() && probes.xServerAnswers(setting.display);
    if (isWayland(name)) {
        const std::optional<std::string> socket = waylandSocket(setting);
        return socket && probes.compositorAnswers(*socket);
    }
    // Platforms that draw off the screen or straight on a device need only their plugin.
    return true;
}

// The folder of the running program, where Qt also looks for plugins.
std::string programFolder()
{
    char path[4096];
    // One byte is held back, and the returned length is used because readlink does not end the
    // text with a NUL. On failure the folder is empty, which platformPluginFolders skips.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string exe(path, size_t(length));
    // Drops the file name, so "/opt/game/bin/game" gives "/opt/game/bin".
    return exe.substr(0, exe.rfind('/'));
}

bool pluginInstalled(const std::string &file)
{
    for (const std::string &folder :
         platformPluginFolders(variable("QT_QPA_PLATFORM_PLUGIN_PATH"), variable("QT_PLUGIN_PATH"),
                               QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString(), programFolder())) {
        struct stat info {};
        // Only a regular file counts as an installed plugin.
        if (::stat((folder + "/" + file).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return true;
    }
    return false;
}

bool xServerAnswers(const std::string &display)
{
    // xcb_connect returns a connection object even when it fails, so its error state is what is
    // checked; it is disconnected either way.
    xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

bool compositorAnswers(const std::string &socket)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path too long for sun_path together with its terminating NUL is refused rather than cut
    // short.
    if (socket.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Actually connecting, not just finding the file, is what tells a compositor that is listening
    // from a socket file with no listener.
    const bool reachable = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return reachable;
}

} // namespace

// Search order: each QT_QPA_PLATFORM_PLUGIN_PATH entry as it stands, then the "platforms"
// subfolder of each QT_PLUGIN_PATH entry, of Qt's installed plugins and of the program's folder.
// For example, ("", "/a:/b", "/q", "") gives "/a/platforms", "/b/platforms", "/q/platforms".
std::vector<std::string> platformPluginFolders(const std::string &platformPluginPath, const std::string &pluginPath,
                                               const std::string &installedPlugins, const std::string &programFolder)
{
    std::vector<std::string> folders;
    for (const std::string &folder : split(platformPluginPath, ':'))
        if (!folder.empty())
            folders.push_back(folder);
    std::vector<std::string> pluginFolders;
    for (const std::string &folder : split(pluginPath, ':'))
        if (!folder.empty())
            pluginFolders.push_back(folder);
    pluginFolders.push_back(installedPlugins);
    if (!programFolder.empty())
        pluginFolders.push_back(programFolder);
    for (const std::string &folder : pluginFolders)
        folders.push_back(folder + "/platforms");
    return folders;
}

std::optional<std::string> choosePlatform(const DesktopSetting &setting, const DesktopProbes &probes)
{
    std::vector<std::string> candidates;
    // An explicit QT_QPA_PLATFORM may name several platforms separated by ';', which are tried in
    // order.
    if (!setting.platforms.empty()) {
        candidates = split(setting.platforms, ';');
    } else {
        // As Qt does: Wayland first in a Wayland session, except on GNOME, where Qt keeps to X11.
        const bool gnome = lowerCase(setting.desktopName).find("gnome") != std::string::npos;
        // Wayland goes first only in a Wayland session with WAYLAND_DISPLAY set; otherwise X11 is
        // first and Wayland is the fallback.
        const bool waylandFirst = setting.sessionType == "wayland" && !setting.waylandDisplay.empty() && !gnome;
        candidates = waylandFirst ? std::vector<std::string> { "wayland", "xcb" }
                                  : std::vector<std::string> { "xcb", "wayland" };
    }
    // Only the name before any ':' is checked, but the whole entry is returned, so any options
    // after the name still reach Qt.
    for (const std::string &entry : candidates) {
        // Qt takes a platform's name in any case.
        if (usable(lowerCase(entry.substr(0, entry.find(':'))), setting, probes))
            return entry;
    }
    return std::nullopt;
}

bool graphicalDesktopAvailable()
{
    DesktopSetting setting;
    setting.platforms = variable("QT_QPA_PLATFORM");
    setting.display = variable("DISPLAY");
    setting.waylandDisplay = variable("WAYLAND_DISPLAY");
    setting.runtimeDir = variable("XDG_RUNTIME_DIR");
    setting.sessionType = variable("XDG_SESSION_TYPE");
    // The two desktop variables are joined so that "gnome" is found in either one.
    setting.desktopName = variable("XDG_CURRENT_DESKTOP") + ":" + variable("XDG_SESSION_DESKTOP");
    const std::optional<std::string> chosen =
            choosePlatform(setting, { pluginInstalled, xServerAnswers, compositorAnswers });
    if (!chosen)
        return false;
    // Qt tries only this one, which is known to work.
    ::setenv("QT_QPA_PLATFORM", chosen->c_str(), 1);
    return true;
}

RuntimeFolderStandIn::RuntimeFolderStandIn()
{
    // An existing runtime folder is left alone, and m_folder stays empty so that the destructor
    // undoes nothing.
    if (!variable("XDG_RUNTIME_DIR").empty())
        return;
    std::string cache = variable("XDG_CACHE_HOME");
    // An empty or relative XDG_CACHE_HOME gives way to ~/.cache; when HOME is empty, the password
    // database supplies it.
    if (cache.empty() || cache.front() != '/') {
        std::string home = variable("HOME");
        if (home.empty()) {
            if (const passwd *user = ::getpwuid(::getuid()); user && user->pw_dir)
                home = user->pw_dir;
        }
        if (home.empty() || home.front() != '/')
            return;
        cache = home + "/.cache";
    }
    // Only the user's own folders are made, and the last one for the user alone.
    const std::string folder = cache + "/gravicchio/runtime";
    // Each level is created with mode 0700. An existing level is accepted, and any other error
    // gives up without setting the variable.
    for (const std::string &step : { cache, cache + "/gravicchio", folder })
        if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST)
            return;
    struct stat info {};
    // lstat refuses a symbolic link at the path instead of following it, and the folder must
    // belong to the user.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return;
    // Permissions other than 0700 are tightened; if that fails, the variable stays unset.
    if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    m_folder = folder;
}

RuntimeFolderStandIn::~RuntimeFolderStandIn()
{
    // The variable is unset only while it still names this folder, so a value changed in the
    // meantime is kept.
    if (!m_folder.empty() && variable("XDG_RUNTIME_DIR") == m_folder)
        ::unsetenv("XDG_RUNTIME_DIR");
}

bool scaleFactorUsable(const std::string &value)
{
    // Read as Qt reads it: a number alone, blanks around it allowed, "NaN" and "inf" in any case.
    const QString text = QString::fromLocal8Bit(QByteArray::fromStdString(value)).trimmed();
    if (text.isEmpty())
        return true;
    bool number = false;
    // Text that is not a number is accepted; a number must be finite and lie within
    // kLeastScale..kMostScale, so "inf" and "NaN" fail.
    const double factor = text.toDouble(&number);
    if (!number)
        return true;
    return std::isfinite(factor) && factor >= kLeastScale && factor <= kMostScale;
}

} // namespace rt
