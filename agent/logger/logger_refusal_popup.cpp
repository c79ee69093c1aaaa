// The logger's own word on a configuration it did not take, shown with its
// project list: the start says logging has begun before the logger has read
// the configuration, so the list is where its answer can be seen.
#include "agent/logger/logger_projects.h"
#include "platform/ui/popup.h"
#include "shared/logger_refusal.h"

namespace agent {

void showLoggerRefusal(const std::string& folder) {
    if (const std::optional<std::string> note = kd::readLoggerRefusal(folder))
        ui::MessagePopup("MRL5", "The logger did not take its last configuration:\n" + *note);
}

}  // namespace agent
