/*
 * Binds each launcher callback to the name the resource tables use for it. Panels loaded
 * afterwards find their callbacks by that name.
 */
#include "platform/ui/events.h"
#include "viewer/launcher/launcher_callbacks.h"

namespace viewer {

void registerLauncherCallbacks() {
    ui::registerCallback("cbValGraph", cbValGraph);
    ui::registerCallback("cbStartAnalysis", cbStartAnalysis);
    ui::registerCallback("cbTask", cbTask);
    ui::registerCallback("cbEvents", cbEvents);
    ui::registerCallback("cbTimeZoom", cbTimeZoom);
    ui::registerCallback("cbTimeRestore", cbTimeRestore);
}

}  // namespace viewer
