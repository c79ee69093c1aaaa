// The saving panel (loaded and filled, never shown): the project folder.
#include <string>

#include "agent/dialogs/dialog_callbacks.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "agent/state/app_state.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "shared/fixed_text.h"

namespace agent {

int cdMDir(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    std::string folder;
    if (ui::DirSelectPopup("", "Select Directory", true, true, folder) != ui::VAL_DIRECTORY_SELECTED) folder.clear();
    ui::SetCtrlVal(panel, saving::kFolder, folder);
    return 0;
}

int cbSavingOK(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    if (setupRefusedWhileRecording()) return 0;
    std::string folder;
    ui::GetCtrlVal(panel, saving::kFolder, folder);
    kd::setText(para.projectFolder, folder);
    // The folder's last part names the project; POSIX folders are split at
    // "/" as the stored Windows forms are at "\".
    const size_t last = folder.find_last_of("\\/");
    if (last == std::string::npos) return 0;
    const std::string name = folder.substr(last + 1);
    kd::setText(para.projectBaseName, name);
    ui::SetPanelAttribute(agentPanels().panelHandle, ui::ATTR_TITLE, fmt::Fmt("KD Agent Project: %s", name));
    ui::HidePanel(panel);
    return 0;
}

int cbSavingCancel(int panel, int, int event, void*, int, int) {
    if (event == ui::EVENT_COMMIT) ui::HidePanel(panel);
    return 0;
}

}  // namespace agent
