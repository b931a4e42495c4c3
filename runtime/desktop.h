#pragma once

namespace rt {

// Whether the windowing system that Qt is about to use can be reached. Qt itself gives up
// with an abort when it cannot open a display; asking first lets the program say why and
// end normally. True for any platform other than X11 (Qt decides for those).
bool graphicalDesktopAvailable();

// The line shown on standard error when there is no desktop to show the windows on.
inline constexpr const char *noDesktopMessage =
        "Il gravicchio: serve un desktop grafico, ma nessuno schermo è raggiungibile "
        "(DISPLAY non impostato o non valido): avvia il gioco da una sessione grafica.";

} // namespace rt
