#include "agent/setup/saved_parameters.h"

#include <string>

#include "agent/panels/agent_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "agent/params/range_lists.h"
#include "agent/params/ring_items.h"
#include "agent/ranges/ranges_panel.h"
#include "agent/storage/storage_plan.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/popup.h"
#include "platform/ui/textbox.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"

namespace agent {
namespace {

void fire(int panel, int control, int event) { ui::CallCtrlCallback(panel, control, event, 0, 0, nullptr); }

// A stored range that the ring lacks (the RVT340's 1 kV, 20 A and 32 A are
// in neither the lists shown before its task start nor the list of a channel
// without a sensor) is shown in the model's own list, so that the ring never
// shows another range than the recording configures.
void showRange(int panel, int ring, float stored, const std::vector<RingItem>& modelItems) {
    if (ui::SetCtrlVal(panel, ring, static_cast<double>(stored)) >= 0) return;
    if (fillRing(panel, ring, modelItems) >= 0) ui::SetCtrlVal(panel, ring, static_cast<double>(stored));
}

// Clamp rings, external-sensor switches and the current rings they derive,
// then the ranges and scales. The stored clamp is selected before the switch
// callbacks build the current ranges from it, so a clamp channel's stored
// range is found in its own list.
void showRanges(int panel) {
    const ClampTable table = readClampTable(clampTablePath());
    for (int ch = 0; ch < 4; ++ch) {
        const int sensor = ranges::kExternalSensor[ch];
        if (fillClampRing(panel, ranges::kClamp[ch], table) < 0) {
            ui::SetCtrlVal(panel, sensor, 0);
            ui::SetCtrlAttribute(panel, sensor, ui::ATTR_DIMMED, 1);
        } else {
            ui::SetCtrlAttribute(panel, sensor, ui::ATTR_DIMMED, 0);
            ui::SetCtrlVal(panel, sensor, para.externalSensor[ch] != 0 ? 1 : 0);
            ui::SetCtrlIndex(panel, ranges::kClamp[ch], para.clampIndex[ch]);
        }
    }
    // Dimmed clamps say why; a damaged table is told at once.
    ui::SetCtrlAttribute(panel, ranges::kClampNote, ui::ATTR_VISIBLE, table.status == ClampTable::Missing ? 1 : 0);
    if (table.status == ClampTable::Malformed) ui::MessagePopup("Error", table.error);
    for (int ch = 0; ch < 4; ++ch) fire(panel, ranges::kExternalSensor[ch], ui::EVENT_VAL_CHANGED);
    for (int ch = 0; ch < 4; ++ch) {
        showRange(panel, ranges::kVoltageRange[ch], para.voltageRange[ch], voltageRangeItems(para.analyzerModel));
        // A clamp's ranges come from its nominal current alone.
        int sensor = 0;
        ui::GetCtrlVal(panel, ranges::kExternalSensor[ch], sensor);
        if (sensor)
            ui::SetCtrlVal(panel, ranges::kCurrentRange[ch], static_cast<double>(para.currentRange[ch]));
        else
            showRange(panel, ranges::kCurrentRange[ch], para.currentRange[ch], currentRangeItems(para.analyzerModel));
        ui::SetCtrlVal(panel, ranges::kVoltageScale[ch], static_cast<double>(para.voltageScale[ch]));
        ui::SetCtrlVal(panel, ranges::kCurrentScale[ch], static_cast<double>(para.currentScale[ch]));
    }
}

void showMeasuring(const AgentPanels& p) {
    ui::SetCtrlVal(p.setupSave, saving::kFolder, kd::textOf(para.projectFolder));
    ui::SetCtrlVal(p.panelDips, dips::kThreshold, static_cast<double>(para.dipThreshold));
    ui::SetCtrlVal(p.panelDips, dips::kReferenceVoltage, static_cast<double>(para.referenceVoltage));
    ui::SetCtrlVal(p.panelEvRund, signalling::kFrequency, static_cast<double>(para.signallingFrequency));
    const int meas = p.setupMeas;
    ui::SetCtrlVal(meas, measuring::kStorageInterval, static_cast<double>(para.storageInterval));
    ui::SetCtrlVal(meas, measuring::kFlickerInterval, para.flickerInterval);
    ui::SetCtrlVal(meas, measuring::kTitle, kd::textOf(para.projectTitle));
    ui::SetCtrlVal(meas, measuring::kPlace, kd::textOf(para.measurementPlace));
    ui::SetCtrlVal(meas, measuring::kFilter1, para.filter1);
    ui::SetCtrlVal(meas, measuring::kFilter2, para.filter2);
    ui::SetCtrlVal(meas, measuring::kFlickerSystem, para.flickerSystem);
    // The measuring panel's OK takes the part-set length back, so it shows
    // the stored one rather than whatever the panel held before.
    ui::SetCtrlVal(meas, measuring::kFileSetLength, para.fileSetLength);
    ui::ResetTextBox(meas, measuring::kDescription, "");
    for (const auto& line : para.descriptionLines)
        ui::InsertTextBoxLine(meas, measuring::kDescription, -1, kd::textOf(line));
}

void showEvents(const AgentPanels& p) {
    const int sample = p.panelEvSample;
    ui::SetCtrlVal(p.panelEvents, events::kManualTrigger, para.manualTrigger);
    checkFromMask(sample, sampling::kInputs, 4, para.samplingInputMask);
    checkFromMask(p.panelEvRMS, rms::kInputs, 4, para.rmsInputMask);
    checkFromMask(sample, sampling::kChannels, 2, para.waveformChannels);
    if (para.waveformChannels != 0) {
        ui::SetCtrlVal(sample, sampling::kPreTrigger, -para.preTrigger);
        ui::SetCtrlVal(sample, sampling::kPostTrigger, para.postTrigger);
    }
    ui::SetCtrlVal(p.panelEvents, events::kOption, para.eventsOption);
    ui::SetCtrlVal(sample, sampling::kLargeBuffer, para.largeBuffer);
    // Its callback refills the frequency ring for the model and shows the
    // stored frequency again.
    fire(sample, sampling::kLargeBuffer, ui::EVENT_COMMIT);
}

void showStorage(const AgentPanels& p) {
    const std::string base = kd::textOf(para.projectBaseName);
    // No project chosen yet: the header path stays empty, so the start asks for one.
    ui::SetCtrlVal(
        p.panelHandle, monitor::kHeaderPath,
        base.empty() ? std::string() : kd::headerFile(kd::projectBase(kd::textOf(para.projectFolder), base)));
    const int mem = p.panelMemory;
    ui::SetCtrlVal(mem, memory::kSamplingLimit, para.samplingLimitMB);
    ui::SetCtrlVal(mem, memory::kRmsLimit, para.rmsLimitMB);
    ui::SetCtrlVal(mem, memory::kSignallingLimit, para.signallingLimitMB);
    const SaveSwitches s = saveSwitchesOf(para.saveFlags);
    ui::SetCtrlVal(mem, memory::kHalfWaveSwitch, s.halfWave ? 1 : 0);
    ui::SetCtrlVal(mem, memory::kFrequencySwitch, s.frequency ? 1 : 0);
    ui::SetCtrlVal(mem, memory::kSamplingSwitch, s.sampling ? 1 : 0);
    ui::SetCtrlVal(mem, memory::kRmsSwitch, s.rms ? 1 : 0);
    ui::SetCtrlVal(mem, memory::kSignallingSwitch, s.signalling ? 1 : 0);
}

}  // namespace

void SetSavedParameters() {
    const AgentPanels& p = agentPanels();
    showRanges(p.setupRanges);
    showMeasuring(p);
    showEvents(p);
    fire(p.setupMeas, measuring::kRefresh, ui::EVENT_COMMIT);
    fire(p.setupRanges, ranges::kRefresh, ui::EVENT_COMMIT);
    showStorage(p);
}

}  // namespace agent
