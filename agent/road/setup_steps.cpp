// The settings of the road, each step as the user does it: values into the
// panel's controls, then its OK; a refused OK leaves the panel open with its
// message.
#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/road/main_window_road.h"
#include "agent/road/road_menu.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/user_input.h"

namespace agent {
namespace {

// Items of the main window's setup menu the road opens.
constexpr int kMeasuringMenu = 9;
constexpr int kRangesMenu = 10;
constexpr int kEventsMenu = 13;

bool panelAccepted(int panel, int ok) {
    ui::userPressButton(panel, ok);
    int shown = 0;
    ui::GetPanelAttribute(panel, ui::ATTR_PANEL_VISIBLE, shown);
    return shown == 0;
}

// Direct measurement searches the VISA table; the analyzer's line is chosen
// with a double click, which asks where the project goes.
bool chooseAnalyzer(ui::ScriptedHost& host, const RoadRequest& request) {
    const int panel = appPanels().panelStart;
    ui::userSetValue(panel, start::kDirect, 1);
    int count = 0;
    ui::GetNumListItems(panel, start::kInstruments, count);
    for (int i = 0; i < count; ++i) {
        std::string label;
        ui::GetLabelFromIndex(panel, start::kInstruments, i, label);
        if (label.find(request.analyzer) == std::string::npos) continue;
        host.answerPath(request.header, ui::VAL_NEW_FILE_SELECTED);
        return ui::userDoubleClickItem(panel, start::kInstruments, i) == 0;
    }
    return false;
}

// All four channels on the 400 V and 10 A ranges, unscaled.
bool setRanges() {
    chooseMainMenuItem(kRangesMenu);
    const int panel = agentPanels().setupRanges;
    for (int ch = 0; ch < 4; ++ch) {
        ui::SetCtrlVal(panel, ranges::kVoltageRange[ch], 400);
        ui::SetCtrlVal(panel, ranges::kCurrentRange[ch], 10);
        ui::SetCtrlVal(panel, ranges::kVoltageScale[ch], 1.0);
        ui::SetCtrlVal(panel, ranges::kCurrentScale[ch], 1.0);
    }
    return panelAccepted(panel, ranges::kOk);
}

// 1-s storage, 10-min flicker intervals, one hour of cycles per part set.
bool setMeasuring() {
    chooseMainMenuItem(kMeasuringMenu);
    const int panel = agentPanels().setupMeas;
    ui::SetCtrlVal(panel, measuring::kTitle, std::string("kddemo"));
    ui::SetCtrlVal(panel, measuring::kStorageInterval, 1.0);
    ui::SetCtrlVal(panel, measuring::kFlickerInterval, 600);
    ui::SetCtrlVal(panel, measuring::kFileSetLength, 18000);
    return panelAccepted(panel, measuringButtons::kOk);
}

void clearConditions(int panel, int list, int deleteButton) {
    int count = 0;
    while (ui::GetNumListItems(panel, list, count) == 0 && count > 0) {
        ui::SetCtrlIndex(panel, list, 0);
        ui::userPressButton(panel, deleteButton);
        int left = 0;
        ui::GetNumListItems(panel, list, left);
        if (left >= count) return;
    }
}

void addCondition(int panel, bool samplingSheet, int quantity, int direction, double threshold) {
    ui::SetCtrlVal(panel, samplingSheet ? sampling::kQuantity : rms::kQuantity, quantity);
    ui::SetCtrlVal(panel, samplingSheet ? sampling::kDirection : rms::kDirection, direction);
    ui::SetCtrlVal(panel, samplingSheet ? sampling::kThreshold : rms::kThreshold, threshold);
    ui::userPressButton(panel, samplingSheet ? sampling::kInsert : rms::kInsert);
}

// R.m.s. events while Utrms1 is below 90 % or above 110 % of 230 V, no
// waveform snapshots (each would halt the stream for its transfer); dips
// below 90 %; ripple control at 183.3 Hz above 1 V held 2 s; r.m.s. event
// files of 60 s.
bool setEvents() {
    chooseMainMenuItem(kEventsMenu);
    const AgentPanels& p = agentPanels();
    const int sample = p.panelEvSample, rmsSheet = p.panelEvRMS;
    clearConditions(sample, sampling::kConditions, sampling::kDelete);
    clearConditions(rmsSheet, rms::kConditions, rms::kDelete);
    addCondition(rmsSheet, false, 0, 1, 207.0);
    addCondition(rmsSheet, false, 0, 0, 253.0);
    for (int i = 0; i < 4; ++i) ui::CheckListItem(sample, sampling::kInputs, i, 0);
    for (int i = 0; i < 2; ++i) ui::CheckListItem(sample, sampling::kChannels, i, 0);
    ui::SetCtrlVal(rmsSheet, rms::kEventFileSeconds, 60);
    ui::SetCtrlVal(p.panelEvRund, signalling::kThreshold, 1.0);
    ui::SetCtrlVal(p.panelEvRund, signalling::kFrequency, 183.3);
    ui::SetCtrlVal(p.panelEvRund, signalling::kHoldSeconds, 2);
    ui::SetCtrlVal(p.panelDips, dips::kThreshold, 90.0);
    ui::SetCtrlVal(p.panelDips, dips::kReferenceVoltage, 230.0);
    return panelAccepted(p.panelEv, eventGenerator::kOk);
}

}  // namespace

void chooseMainMenuItem(int item) { ui::userChooseMenuItem(agentPanels().menuHandle, item, agentPanels().panelHandle); }

RoadSetup setUpRecording(ui::ScriptedHost& host, const RoadRequest& request) {
    if (startAgent() != 0) return RoadSetup::AgentNotStarted;
    if (!chooseAnalyzer(host, request)) return RoadSetup::AnalyzerNotListed;
    if (!setRanges() || !setMeasuring() || !setEvents()) return RoadSetup::SettingsRefused;
    return RoadSetup::Ready;
}

}  // namespace agent
