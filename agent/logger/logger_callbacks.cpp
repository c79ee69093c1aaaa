#include "agent/logger/logger_callbacks.h"

#include <cstdint>
#include <string>

#include "agent/logger/logger_projects.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "platform/fileio/file_lock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/popup.h"
#include "shared/byte_order.h"
#include "shared/project_files.h"

namespace agent {
namespace {

struct Line {
    int index = -1, value = 0;
    std::string label;
};

bool lineAt(int panel, int control, int index, Line& line) {
    line.index = index;
    return ui::GetLabelFromIndex(panel, control, index, line.label) >= 0 &&
           ui::GetValueFromIndex(panel, control, index, line.value) >= 0;
}

// Replaces the line at index with a fresh one; a project that can no longer
// be listed loses its line. False when the line is gone.
bool renewLine(int panel, int control, const Line& line, const std::string& header) {
    if (InsertProjectProperties(panel, control, line.index, line.value, header) == 0) {
        ui::DeleteListItem(panel, control, line.index + 1, 1);
        return true;
    }
    ui::DeleteListItem(panel, control, line.index, 1);
    return false;
}

// The same project may stand in the main window's list and in the start
// panel's: after a stop every line of it shows what its header now says.
void renewLinesOf(const std::string& header) {
    const struct {
        int panel, control;
    } lists[] = {{agentPanels().panelHandle, monitor::kLoggerProjects}, {appPanels().panelStart, start::kProjects}};
    for (const auto& list : lists) {
        int count = 0;
        if (list.panel <= 0 || ui::GetNumListItems(list.panel, list.control, count) < 0) continue;
        for (int i = 0; i < count; ++i) {
            Line line;
            if (!lineAt(list.panel, list.control, i, line) || headerPathOfLine(line.label) != header) continue;
            if (!renewLine(list.panel, list.control, line, header)) --i, --count;
        }
    }
}

int stopProject(int panel, int control, const Line& line) {
    if (!lineSaysRunning(line.label)) return -1;
    if (ui::ConfirmPopup("Stop Project", "Do you want to stop the measurement?") != 1) return -1;
    const std::string header = headerPathOfLine(line.label);
    if (!requestProjectStop(header)) {
        ui::MessagePopup("Stop Project", "The project header cannot be written");
        return -1;
    }
    WaitForStop(header, 0);
    renewLine(panel, control, line, header);
    renewLinesOf(header);
    return 0;
}

int deleteProject(int panel, int control, const Line& line) {
    if (lineSaysRunning(line.label)) return -1;
    const std::string header = headerPathOfLine(line.label);
    // A project that another program records (a PC recording's header does
    // not say it runs) keeps its files: the recording would go on into
    // removed files and be lost. Held here, none starts while it goes.
    const fileio::FileLock held(kd::lockFile(fileio::headerBaseName(header)));
    if (held.heldElsewhere()) {
        ui::MessagePopup("Error", fmt::Fmt("The project %s is being recorded by another program.\nStop that "
                                           "recording first.",
                                           header));
        return -1;
    }
    if (ui::ConfirmPopup("Delete Project", "Would you like to remove this project?") != 1) return -1;
    ui::SetWaitCursor(1);
    const std::string stays = deleteProjectFiles(fileio::headerBaseName(header));
    uint64_t freeBytes = 0, totalBytes = 0;
    if (!stays.empty())
        ui::MessagePopup("Error", "Unable to remove " + stays);
    else if (!fileio::GetDiskSpace(fileio::driveOf(header), freeBytes, totalBytes))
        ui::MessagePopup("Project removed", "The disk space of the drive is unknown");
    else
        ui::MessagePopup("Project removed", fmt::Fmt("Total disk space: %f[p0] MB\n Free space:  %f[p0] MB",
                                                     static_cast<double>(totalBytes / 1048576u),
                                                     static_cast<double>(freeBytes / 1048576u)));
    // The line goes with the header; a project whose header stays stays listed.
    if (!fileio::FileExists(header)) ui::DeleteListItem(panel, control, line.index, 1);
    ui::SetWaitCursor(0);
    return 0;
}

}  // namespace

int cbPrList(int panel, int control, int event, void*, int eventData1, int) {
    Line line;
    if (event == ui::EVENT_LEFT_DOUBLE_CLICK) {
        if (!lineAt(panel, control, eventData1, line)) return -1;
        return stopProject(panel, control, line);
    }
    if (event == ui::EVENT_RIGHT_CLICK) {
        // The line under the pointer, never the selected one: a click beside
        // the lines removes nothing.
        int index = -1;
        ui::GetRightClickedItem(panel, control, index);
        if (index < 0 || !lineAt(panel, control, index, line)) return -1;
        return deleteProject(panel, control, line);
    }
    return 0;
}

void cbShowStatusMRL() {
    const int panel = agentPanels().panelHandle;
    ui::SetCtrlAttribute(panel, monitor::kLoggerProjects, ui::ATTR_VISIBLE, 1);
    std::string folder;
    if (ui::DirSelectPopup("", "Select MRL5 drive", true, false, folder) != ui::VAL_DIRECTORY_SELECTED) return;
    ui::ClearListCtrl(panel, monitor::kLoggerProjects);
    listLoggerProjects(panel, monitor::kLoggerProjects, folder);
    showLoggerRefusal(folder);
}

void cbStopMRL() {
    std::string header;
    if (ui::FileSelectPopup("", "*.hdr", "*.hdr", "Select KD project you wish terminate", ui::FileButton::Select, false,
                            false, true, false, header) == ui::VAL_NO_FILE_SELECTED)
        return;
    const int f = fileio::OpenPlainFile(header);
    uint8_t bytes[4] = {};
    const bool read = f >= 0 && fileio::ReadFile(f, bytes, 4) == 4;
    if (f < 0 || fileio::CloseFile(f) < 0 || !read) {
        ui::MessagePopup("MRL5", "The project header cannot be read");
        return;
    }
    if (kd::getI32(bytes) == 0) {
        ui::MessagePopup("MRL5", "Measurement was already stopped");
        return;
    }
    if (!requestProjectStop(header)) {
        ui::MessagePopup("MRL5", "The project header cannot be written");
        return;
    }
    renewLinesOf(header);
    ui::MessagePopup("MRL5", "Measurement was stopped");
}

}  // namespace agent
