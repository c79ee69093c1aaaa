// The event sheets' condition lists and the storage panel's refresh command.
#include "agent/panels/agent_panels.h"
#include "agent/resources/kdagent_resources.h"
#include "agent/resources/setup_resources.h"

namespace agent {
namespace {

// Both event sheets start from this panel: the given id and title, plus one list box under the
// shared number kConditionList at (10, 10), 80 high and 300 wide. The sheet builders then push
// their own controls after it.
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

// The condition list comes first in controls, followed by the sampling sheet's controls.
ui::PanelResource samplingEventsPanelResource() {
    ui::PanelResource p = sheetWithConditionList(kSamplingEventsPanelId, "Sampling values");
    addSamplingSheetControls(p);
    return p;
}

// This is the same list, followed by the r.m.s. sheet's controls.
ui::PanelResource rmsEventsPanelResource() {
    ui::PanelResource p = sheetWithConditionList(kRmsEventsPanelId, "R.m.s. values");
    addRmsSheetControls(p);
    return p;
}

// The OK button is pushed before addMemoryPanelControls. Its number kMemoryRefresh is asserted
// there to equal memory::kOk, so this button is the memory panel's OK and its accept control.
ui::PanelResource memoryPanelResource() {
    ui::PanelResource p;
    p.id = kMemoryPanelId;
    p.title = "Memory management";
    ui::ControlResource refresh;
    refresh.number = kMemoryRefresh;
    refresh.kind = ui::CtrlKind::CommandButton;
    refresh.label = "OK";
    refresh.callback = "cbManageOK";
    refresh.rect = {230, 10, 24, 80};
    p.controls.push_back(refresh);
    p.acceptControl = kMemoryRefresh;
    addMemoryPanelControls(p);
    return p;
}

}  // namespace agent
