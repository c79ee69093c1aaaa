/*
 * Requests a logger stop and waits for the logger's acknowledgement file. requestProjectStop
 * removes any stale ".stp" before writing status 0, so a later WaitForStop ends only on a fresh
 * answer or at the deadline.
 */
#include "agent/logger/logger_projects.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/event_loop.h"
#include "shared/project_files.h"
#include "shared/project_header.h"

namespace agent {

bool requestProjectStop(const std::string& headerPath) {
    // When the old acknowledgement cannot be removed, the header is left untouched.
    if (fileio::RemoveIfExists(kd::stopAcknowledgeFile(fileio::headerBaseName(headerPath))) != 0) return false;
    return kd::updateHeaderCounter(headerPath, kd::HeaderCounter::RunningStatus, 0) == 0;
}

int WaitForStop(const std::string& headerPath, int) {
    ui::SetWaitCursor(1);
    const std::string stp = kd::stopAcknowledgeFile(fileio::headerBaseName(headerPath));
    const double deadline = clk::Timer() + kStopAcknowledgeSeconds;
    for (;;) {
        // The file is looked for before the deadline is checked, so a file that appears just at
        // the deadline is still taken.
        if (fileio::FileExists(stp)) {
            fileio::DeleteFile(stp);
            break;
        }
        // A timeout also returns 0, so the caller cannot tell it from an acknowledged stop.
        if (clk::Timer() >= deadline) break;
        clk::Delay(kStopAcknowledgePause);
    }
    ui::SetWaitCursor(0);
    return 0;
}

}  // namespace agent
