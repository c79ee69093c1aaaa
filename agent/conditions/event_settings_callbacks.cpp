/*
 * Callbacks of the event generator and its sheets. They add and delete trigger condition lines,
 * check sheet values and copy them into para on OK, show the snapshot transfer time, refill the
 * sampling frequency ring, and dim or show controls of the events panel. The sheet handles come
 * from agentPanels(), and para is the shared parameter set. Changes are refused through
 * refusedWhileRecording, and limits are checked with valuesWithinLimits before anything is
 * written.
 */
#include "agent/conditions/event_settings_callbacks.h"

#include <string>

#include "agent/conditions/condition_line.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "agent/params/ring_items.h"
#include "agent/params/snapshot_settings.h"
#include "agent/state/run_state.h"
#include "agent/state/setup_guard.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"

namespace agent {
namespace {

// The start reads the lists under the number the recording knows them by.
static_assert(sampling::kConditions == kConditionList && rms::kConditions == kConditionList);

// Returns the label of the ring's selected item, or an empty string when no valid index can be
// read.
std::string currentLabel(int panel, int ring) {
    int index = -1;
    std::string label;
    if (ui::GetCtrlIndex(panel, ring, index) >= 0 && index >= 0) ui::GetLabelFromIndex(panel, ring, index, label);
    return label;
}

// The count starts at 0, so the result stays 0 unless the call writes one.
int checkedCount(int panel, int control) {
    int n = 0;
    ui::GetNumCheckedItems(panel, control, n);
    return n;
}

int listCount(int panel, int control) {
    int n = 0;
    ui::GetNumListItems(panel, control, n);
    return n;
}

}  // namespace

// One handler serves both sheets. Only sampling::kInsert selects the sampling controls; any other
// control takes the RMS set. The list id is the same on both sheets, as the static_assert above
// requires.
int cbCondInsert(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    const bool samplingSheet = control == sampling::kInsert;
    const int quantityRing = samplingSheet ? sampling::kQuantity : rms::kQuantity;
    const int directionRing = samplingSheet ? sampling::kDirection : rms::kDirection;
    const int thresholdControl = samplingSheet ? sampling::kThreshold : rms::kThreshold;
    // A list that is already full takes no more lines, and no message is shown.
    if (listCount(panel, sampling::kConditions) >= kMaxConditionLines) return 0;
    // A restart of the running recording reads the lists again.
    if (refusedWhileRecording() || !valuesWithinLimits(panel, {thresholdControl})) return 0;
    // The text carries only the two labels and the threshold; the quantity ring's value goes in as
    // the item value.
    const std::string line = conditionLine(currentLabel(panel, quantityRing), currentLabel(panel, directionRing),
                                           ui::ctrlDouble(panel, thresholdControl));
    ui::InsertListItem(panel, sampling::kConditions, -1, line, ui::ctrlInt(panel, quantityRing));
    return 0;
}

// Does nothing on an empty list, without a selected item, or when the change is refused.
int cbCondDelete(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT || listCount(panel, sampling::kConditions) == 0 || refusedWhileRecording()) return 0;
    int index = -1;
    if (ui::GetCtrlIndex(panel, sampling::kConditions, index) >= 0 && index >= 0)
        ui::DeleteListItem(panel, sampling::kConditions, index, 1);
    return 0;
}

// Returns -1 on any refusal. All four sheets pass their limit check before any value is written to
// para.
int cbEventGenOK(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    const AgentPanels& p = agentPanels();
    const int sample = p.panelEvSample, rmsSheet = p.panelEvRMS, rund = p.panelEvRund, dipSheet = p.panelDips;
    if (refusedWhileRecording()) return -1;
    if (!valuesWithinLimits(sample, {sampling::kSheetValue, sampling::kPreTrigger, sampling::kPostTrigger}) ||
        !valuesWithinLimits(rmsSheet, {rms::kSheetValue, rms::kEventFileSeconds}) ||
        !valuesWithinLimits(rund, {signalling::kThreshold, signalling::kFrequency, signalling::kSheetValue,
                                   signalling::kHoldSeconds}) ||
        !valuesWithinLimits(dipSheet, {dips::kThreshold, dips::kReferenceVoltage}))
        return -1;

    // These three values are taken before the snapshot check, because that check reads
    // para.largeBuffer.
    para.referenceVoltage = ui::ctrlFloat(dipSheet, dips::kReferenceVoltage);
    para.dipThreshold = ui::ctrlFloat(dipSheet, dips::kThreshold);
    para.largeBuffer = ui::ctrlInt(sample, sampling::kLargeBuffer);
    // The pre-trigger, post-trigger and frequency are checked and stored only when at least one
    // waveform channel is checked; otherwise para keeps its earlier values.
    if (checkedCount(sample, sampling::kChannels) > 0) {
        const int pre = ui::ctrlInt(sample, sampling::kPreTrigger);
        const int post = ui::ctrlInt(sample, sampling::kPostTrigger);
        const float frequency = ui::ctrlFloat(sample, sampling::kFrequency);
        switch (checkSnapshotWindow(pre, post, frequency, para.analyzerModel, para.largeBuffer)) {
        case SnapshotWindow::ZeroLength:
            ui::MessagePopup("Error", "The pre- and post-triggerring time are equal to zero");
            return -1;
        case SnapshotWindow::ExceedsBuffer:
            ui::MessagePopup("Error",
                             "The total number of values exceeds the buffer size. Change the sampling "
                             "frequency or/and limits");
            return -1;
        case SnapshotWindow::Accepted:
            break;
        }
        // The pre-trigger is stored negated: 20 on the sheet becomes -20 in para.
        para.preTrigger = -pre;
        para.postTrigger = post;
        para.samplingFrequency = frequency;
    }
    para.manualTrigger = 0;
    // Each On flag is 1 exactly when its mask has any bit set.
    para.samplingInputMask = checkedMask(sample, sampling::kInputs, 4);
    para.rmsInputMask = checkedMask(rmsSheet, rms::kInputs, 4);
    para.samplingInputsOn = para.samplingInputMask != 0 ? 1 : 0;
    para.rmsInputsOn = para.rmsInputMask != 0 ? 1 : 0;
    para.waveformChannels = checkedMask(sample, sampling::kChannels, 2);
    para.samplingSheetValue = ui::ctrlInt(sample, sampling::kSheetValue);
    para.rmsSheetValue = ui::ctrlDouble(rmsSheet, rms::kSheetValue);
    para.rmsEventFileSeconds = ui::ctrlInt(rmsSheet, rms::kEventFileSeconds);
    para.signallingHoldSeconds = ui::ctrlInt(rund, signalling::kHoldSeconds);
    para.signallingSheetValue = ui::ctrlInt(rund, signalling::kSheetValue);
    para.signallingFrequency = ui::ctrlFloat(rund, signalling::kFrequency);
    para.signallingThreshold = ui::ctrlFloat(rund, signalling::kThreshold);
    ui::HidePanel(panel);

    // Each memory-panel switch is on when its sheet has condition lines or any input bit, and off
    // otherwise.
    const bool samplingEvents = listCount(sample, sampling::kConditions) > 0 || para.samplingInputsOn;
    const bool rmsEvents = listCount(rmsSheet, rms::kConditions) > 0 || para.rmsInputsOn;
    ui::SetCtrlVal(p.panelMemory, memory::kSamplingSwitch, samplingEvents ? 1 : 0);
    ui::SetCtrlVal(p.panelMemory, memory::kRmsSwitch, rmsEvents ? 1 : 0);
    return 0;
}

// Has no recording guard, since it only updates a display. The value is rounded through float
// before it is shown, and the control is visible only when snapshotTransferShown allows it.
int cbCalcDuration(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    const int pre = ui::ctrlInt(panel, sampling::kPreTrigger);
    const int post = ui::ctrlInt(panel, sampling::kPostTrigger);
    const double frequency = ui::ctrlFloat(panel, sampling::kFrequency);
    const int channels = checkedCount(panel, sampling::kChannels);
    ui::SetCtrlVal(panel, sampling::kTransferTime,
                   static_cast<double>(static_cast<float>(snapshotTransferSeconds(pre, post, frequency, channels))));
    ui::SetCtrlAttribute(panel, sampling::kTransferTime, ui::ATTR_VISIBLE,
                         snapshotTransferShown(pre, post, frequency, channels) ? 1 : 0);
    return 0;
}

// The large-buffer switch is hidden for analyzer model 2, but its value is still read to choose
// the ring items.
bool refillSamplingFrequencies(int sheet, int analyzerModel) {
    ui::SetCtrlAttribute(sheet, sampling::kLargeBuffer, ui::ATTR_VISIBLE, analyzerModel == 2 ? 0 : 1);
    fillRing(sheet, sampling::kFrequency,
             samplingFrequencyItems(analyzerModel, ui::ctrlInt(sheet, sampling::kLargeBuffer)));
    // A refill selects its first frequency; the next OK would take that one
    // in place of the stored one without a word.
    const bool kept = ui::SetCtrlVal(sheet, sampling::kFrequency, static_cast<double>(para.samplingFrequency)) >= 0;
    // Runs the post-trigger control's callback as if it were committed, so that callback sees the
    // refilled ring.
    ui::CallCtrlCallback(sheet, sampling::kPostTrigger, ui::EVENT_COMMIT, 0, 0, nullptr);
    // Returns false when SetCtrlVal rejects the stored frequency, so the caller can tell the ring
    // no longer shows it.
    return kept;
}

// Runs on commit and on value change alike; the result of the refill is ignored here.
int cbExtended(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT && event != ui::EVENT_VAL_CHANGED) return 0;
    refillSamplingFrequencies(panel, para.analyzerModel);
    return 0;
}

int cbConditions(int, int, int event, void*, int, int) {
    // Over the modal event generator it opens, modal too, so it takes input.
    if (event == ui::EVENT_COMMIT) ui::InstallPopup(agentPanels().panelConditions);
    return 0;
}

int cbCondOK(int panel, int, int event, void*, int, int) {
    if (event == ui::EVENT_COMMIT) ui::HidePanel(panel);
    return 0;
}

// On commit, the values are checked and copied and the panel is hidden. Any other event continues
// only while no recording runs, and then takes the trigger and option values below without the
// limit check.
int cbEventOK(int panel, int, int event, void*, int, int) {
    if (event == ui::EVENT_COMMIT) {
        if (refusedWhileRecording() ||
            !valuesWithinLimits(panel, {events::kOption, events::kPostTrigger, events::kPreTrigger}))
            return 0;
        para.manualTrigger = ui::ctrlInt(panel, events::kManualTrigger);
        para.samplingInputMask = checkedMask(panel, events::kSamplingInputs, 4);
        para.rmsInputMask = checkedMask(panel, events::kRmsInputs, 4);
        para.samplingInputsOn = para.samplingInputMask != 0 ? 1 : 0;
        para.rmsInputsOn = para.rmsInputMask != 0 ? 1 : 0;
        para.waveformChannels = checkedMask(panel, events::kChannels, 2);
        ui::HidePanel(panel);
    } else if (runState().RVTstatus) {
        return 0;
    }
    // The trigger times are taken only while some waveform channel is set, with the pre-trigger
    // stored negated here too.
    if (para.waveformChannels != 0) {
        para.preTrigger = -ui::ctrlInt(panel, events::kPreTrigger);
        para.postTrigger = ui::ctrlInt(panel, events::kPostTrigger);
    }
    para.eventsOption = ui::ctrlInt(panel, events::kOption);
    return 0;
}

int cbEvInput(int panel, int control, int event, void*, int, int) {
    if (event == ui::EVENT_VAL_CHANGED)
        ui::SetCtrlAttribute(panel, events::kSamplingInputs, ui::ATTR_DIMMED, ui::ctrlInt(panel, control) == 0 ? 1 : 0);
    return 0;
}

int cbEvInternal(int panel, int control, int event, void*, int, int) {
    if (event == ui::EVENT_VAL_CHANGED)
        ui::SetCtrlAttribute(panel, events::kInternalDetail, ui::ATTR_VISIBLE,
                             ui::ctrlInt(panel, control) != 0 ? 1 : 0);
    return 0;
}

int cbSwitch(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    const int on = ui::ctrlInt(panel, control) != 0 ? 1 : 0;
    // With on = 1, the five sampling controls are dimmed and the RMS inputs enabled; with 0, the
    // reverse.
    ui::SetAttributeForCtrls(panel, ui::ATTR_DIMMED, on,
                             {events::kSamplingInputs, events::kManualTrigger, events::kChannels, events::kPreTrigger,
                              events::kPostTrigger});
    ui::SetCtrlAttribute(panel, events::kRmsInputs, ui::ATTR_DIMMED, 1 - on);
    return 0;
}

// Binds each callback of this file by its resource name; refillSamplingFrequencies is not bound
// and is called directly.
void registerEventSettingsCallbacks() {
    ui::registerCallback("cbCondInsert", cbCondInsert);
    ui::registerCallback("cbCondDelete", cbCondDelete);
    ui::registerCallback("cbEventGenOK", cbEventGenOK);
    ui::registerCallback("cbCalcDuration", cbCalcDuration);
    ui::registerCallback("cbExtended", cbExtended);
    ui::registerCallback("cbConditions", cbConditions);
    ui::registerCallback("cbCondOK", cbCondOK);
    ui::registerCallback("cbEventOK", cbEventOK);
    ui::registerCallback("cbEvInput", cbEvInput);
    ui::registerCallback("cbEvInternal", cbEvInternal);
    ui::registerCallback("cbSwitch", cbSwitch);
}

}  // namespace agent
