#pragma once
// The command buttons of every dialog (a panel without a menu bar) of both
// programs, for the tests that hold a dialog's keys to its buttons.
#include <functional>
#include <initializer_list>
#include <string>

#include "agent/resources/app_resources.h"
#include "platform/ui/resources.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"

namespace guitest {

// Calls check with every dialog's command button labelled one of labels
// (with its file and panel id) and returns how many there were.
inline int forEveryDialogButton(
    std::initializer_list<const char*> labels,
    const std::function<void(const ui::PanelResource&, const ui::ControlResource&, const char*, int)>& check) {
    viewer::registerViewerResources();
    agent::registerAppResources();
    int buttons = 0;
    for (const char* file : {viewer::kViewerResourceFile, agent::kAgentResourceFile})
        for (int id = 1; id < 100; ++id) {
            ui::PanelResource p;
            if (ui::findPanelResource(file, id, p) != 0 || p.menuBar) continue;
            for (const ui::ControlResource& c : p.controls)
                for (const char* label : labels)
                    if (c.kind == ui::CtrlKind::CommandButton && c.label == label) {
                        check(p, c, file, id);
                        ++buttons;
                    }
        }
    ui::unregisterResourceFiles();
    return buttons;
}

}  // namespace guitest
