#include "desktop.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace rt {

bool graphicalDesktopAvailable()
{
    const char *chosen = std::getenv("QT_QPA_PLATFORM");
    const std::string_view platform = chosen ? chosen : "";
    if (platform.empty()) {
        // Qt's own choice; a Wayland session may be served without X.
        const char *wayland = std::getenv("WAYLAND_DISPLAY");
        if (wayland && *wayland)
            return true;
    } else if (platform.substr(0, 3) != "xcb") {
        return true;
    }
    // X11: the display named by DISPLAY must accept a connection.
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    xcb_connection_t *connection = xcb_connect(display, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

} // namespace rt
