// The event sheets' condition lists and the storage panel's refresh command.
#include "agent/panels/agent_panels.h"
#include "agent/panels/kdagent_resources.h"

namespace agent {
namespace {

// The sampling and r.m.s. sheets share this layout, a single list box under kConditionList
// labelled "Conditions", so code that reads the conditions uses one control number on either
// sheet.
ui::PanelResource sheetWithConditionList(int id, const char* title) {
    ui::PanelResource p;
    p.id = id;
    p.title = title;
    ui::ControlResource list;
    list.number = kConditionList;
    list.kind = ui::CtrlKind::ListBox;
    list.label = "Conditions";
    list.rect = {10, 10, 80, 300};
    p.controls.push_back(list);
    return p;
}

}  // namespace

ui::PanelResource samplingEventsPanelResource() {
    return sheetWithConditionList(kSamplingEventsPanelId, "Sampling values");
}

ui::PanelResource rmsEventsPanelResource() {
    return sheetWithConditionList(kRmsEventsPanelId, "R.m.s. values");
}

// The storage panel gets only its Calculate button here, and no rect is set for it, so it keeps
// the rect a ControlResource starts with.
ui::PanelResource memoryPanelResource() {
    ui::PanelResource p;
    p.id = kMemoryPanelId;
    p.title = "Memory management";
    ui::ControlResource refresh;
    refresh.number = kMemoryRefresh;
    refresh.kind = ui::CtrlKind::CommandButton;
    refresh.label = "Calculate";
    p.controls.push_back(refresh);
    return p;
}

}  // namespace agent
