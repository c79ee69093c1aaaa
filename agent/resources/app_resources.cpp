// The agent's resource file: the panels of the recording and the setup, the
// frame's panels, and the buttons of the measuring and saving panels.
#include <algorithm>

#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/resources/app_resources.h"
#include "agent/resources/control_builders.h"
#include "agent/resources/kdagent_resources.h"
#include "platform/ui/resources.h"

namespace agent {
namespace {

// A linear search by id. It returns null when the file holds no such panel, so the edits below are
// skipped rather than failing.
ui::PanelResource* panelOf(ui::ResourceFile& f, int id) {
    auto it = std::find_if(f.panels.begin(), f.panels.end(), [id](const ui::PanelResource& p) { return p.id == id; });
    return it == f.panels.end() ? nullptr : &*it;
}

// A panel whose id the file already holds is kept and the new one dropped, so the resource file's
// own definition wins.
void addPanel(ui::ResourceFile& f, ui::PanelResource p) {
    if (!panelOf(f, p.id)) f.panels.push_back(std::move(p));
}

}  // namespace

void registerAppResources() {
    ui::ResourceFile f = kdagentResourceFile();
    addPanel(f, startPanelResource());
    addPanel(f, interfacePanelResource());
    addPanel(f, scriptPanelResource());
    // The measuring panel gains its OK and Cancel buttons here. Cancel also serves as the panel's
    // close control and OK as its accept control.
    if (ui::PanelResource* p = panelOf(f, kMeasuringPanelId)) {
        p->controls.push_back(res::button(measuringButtons::kOk, "OK", "cbMeasOK", {280, 10, 24, 90}));
        p->controls.push_back(res::button(measuringButtons::kCancel, "Cancel", "cbMeasCancel", {280, 110, 24, 90}));
        p->closeControl = measuringButtons::kCancel;
        p->acceptControl = measuringButtons::kOk;
    }
    // The saving panel is extended in the same way, with a Browse button besides OK and Cancel.
    if (ui::PanelResource* p = panelOf(f, kSavingPanelId)) {
        p->controls.push_back(res::button(savingButtons::kBrowse, "Browse", "cdMDir", {10, 420, 24, 90}));
        p->controls.push_back(res::button(savingButtons::kOk, "OK", "cbSavingOK", {40, 10, 24, 90}));
        p->controls.push_back(res::button(savingButtons::kCancel, "Cancel", "cbSavingCancel", {40, 110, 24, 90}));
        p->closeControl = savingButtons::kCancel;
        p->acceptControl = savingButtons::kOk;
    }
    // Registration comes last, after every edit, because f is moved into it.
    ui::registerResourceFile(kAgentResourceFile, std::move(f));
}

}  // namespace agent
