// The event settings: the sheets' condition editors, inputs and snapshot
// window, the signalling and dip sheets, the event generator that holds them,
// and the older events and conditions panels.
#include "agent/panels/setup_panels.h"
#include "agent/params/snapshot_settings.h"
#include "agent/resources/control_builders.h"
#include "agent/resources/setup_resources.h"
#include "shared/event_text.h"

namespace agent {
namespace {

using ui::CtrlKind;
using ui::DataType;

// Gives one item for each quantity number from 0 to 8, labelled by kd::quantityName, so the ring's
// value is the quantity number itself.
std::vector<ui::ItemResource> quantityItems() {
    std::vector<ui::ItemResource> items;
    for (int q = 0; q < 9; ++q) items.push_back({kd::quantityName(q), q});
    return items;
}

// In the direction ring, 0 means ">" and 1 means "<".
std::vector<ui::ItemResource> directionItems() { return {{">", 0}, {"<", 1}}; }

// Shared by every input checklist in this file. Item values follow position, so "Input 1" has the
// value 0 and "Input 4" the value 3.
const std::vector<std::string> kInputLabels = {"Input 1", "Input 2", "Input 3", "Input 4"};

// Quantity, direction and threshold of a new condition, and its two buttons.
void addConditionEditor(ui::PanelResource& p, int quantity, int direction, int threshold, int insert, int remove) {
    // The control numbers are passed in so that each sheet uses its own. On either sheet, Insert
    // calls cbCondInsert and Delete calls cbCondDelete. The threshold starts at 0.0 and may range
    // from -1e9 to 1e9.
    p.controls.push_back(res::ring(quantity, "Quantity", DataType::Int, quantityItems(), {100, 10, 20, 90}));
    p.controls.push_back(res::ring(direction, "Direction", DataType::Int, directionItems(), {100, 110, 20, 40}));
    p.controls.push_back(res::real(threshold, "Threshold", 0.0, -1e9, 1e9, {100, 160, 20, 90}));
    p.controls.push_back(res::button(insert, "Insert", "cbCondInsert", {130, 10, 20, 70}));
    p.controls.push_back(res::button(remove, "Delete", "cbCondDelete", {130, 90, 20, 70}));
}

}  // namespace

// Adds the controls after the condition list that sheetWithConditionList puts first. The names
// resolve to the sampling namespace's numbers.
void addSamplingSheetControls(ui::PanelResource& p) {
    using namespace sampling;
    // On this sheet the sheet value is an integer, while on the r.m.s. sheet it is a real.
    p.controls.push_back(res::integer(kSheetValue, "Sheet value", 0, -1e9, 1e9, {10, 320, 20, 80}));
    addConditionEditor(p, kQuantity, kDirection, kThreshold, kInsert, kDelete);
    p.controls.push_back(res::checklist(kInputs, "Trigger inputs", kInputLabels, {170, 10, 80, 120}));
    p.controls.push_back(res::checklist(kChannels, "Channels", {"Voltages", "Currents"}, {170, 140, 50, 120}));
    // The pre-trigger, the frequency and the post-trigger all call cbCalcDuration, so a change to
    // any one of the three triggers the same callback.
    ui::ControlResource pre = res::integer(kPreTrigger, "Pre-trigger / cycles", 5, 0, 100000, {260, 10, 20, 80});
    pre.callback = "cbCalcDuration";
    p.controls.push_back(pre);
    std::vector<ui::ItemResource> frequencies;
    // samplingFrequencyItems(1, 0) gives float values, which floatItem widens. That is why the
    // ring below is typed Double.
    for (const RingItem& item : samplingFrequencyItems(1, 0))
        frequencies.push_back(res::floatItem(item.label, item.value));
    ui::ControlResource frequency =
        res::ring(kFrequency, "Sampling frequency / Hz", DataType::Double, frequencies, {260, 100, 20, 100});
    frequency.callback = "cbCalcDuration";
    p.controls.push_back(frequency);
    ui::ControlResource post = res::integer(kPostTrigger, "Post-trigger / cycles", 5, 0, 100000, {260, 210, 20, 80});
    post.callback = "cbCalcDuration";
    p.controls.push_back(post);
    // Hidden from the start. It defaults to 3.0 s, shows one decimal and may range from 0 to 1e12.
    ui::ControlResource transfer = res::real(kTransferTime, "Transfer time / s", 3.0, 0, 1e12, {290, 10, 20, 100}, 1);
    transfer.visible = false;
    p.controls.push_back(transfer);
    // The large-buffer switch starts off and calls cbExtended.
    p.controls.push_back(res::binarySwitch(kLargeBuffer, "Large buffer", 0, "cbExtended", {290, 210, 20, 60}));
}

// Unlike the sampling sheet, the condition editor comes first here, and the sheet value is a real.
void addRmsSheetControls(ui::PanelResource& p) {
    using namespace rms;
    addConditionEditor(p, kQuantity, kDirection, kThreshold, kInsert, kDelete);
    p.controls.push_back(res::checklist(kInputs, "Event inputs", kInputLabels, {170, 10, 80, 120}));
    p.controls.push_back(res::real(kSheetValue, "Sheet value", 0.0, -1e9, 1e9, {170, 140, 20, 80}));
    // The event file length defaults to 3600 s, within 1 to 1e7.
    p.controls.push_back(res::integer(kEventFileSeconds, "Event file length / s", 3600, 1, 1e7, {200, 140, 20, 80}));
}

// Unlike the two sheets, which add controls to a panel made elsewhere, this builds a whole panel
// under kSignallingPanelId.
ui::PanelResource signallingPanelResource() {
    using namespace signalling;
    ui::PanelResource p;
    p.id = kSignallingPanelId;
    p.title = "Signalling voltages";
    p.controls.push_back(res::real(kThreshold, "Threshold / V", 1.0, 0, 1e6, {10, 10, 20, 90}, 1));
    // The frequency defaults to 175.0 Hz, and the threshold above defaults to 1.0 V. Both show one
    // decimal.
    p.controls.push_back(res::real(kFrequency, "Frequency / Hz", 175.0, 0, 1e6, {40, 10, 20, 90}, 1));
    p.controls.push_back(res::integer(kSheetValue, "Sheet value", 0, -1e9, 1e9, {70, 10, 20, 90}));
    p.controls.push_back(res::integer(kHoldSeconds, "Hold time / s", 10, 0, 1e7, {100, 10, 20, 90}));
    return p;
}

ui::PanelResource dipSettingsPanelResource() {
    using namespace dips;
    ui::PanelResource p;
    p.id = kDipSettingsPanelId;
    p.title = "Dips";
    // The dip threshold is a percentage from 0 to 100 and defaults to 90.0. The reference voltage
    // defaults to 230.0 V.
    p.controls.push_back(res::real(kThreshold, "Dip threshold / %", 90.0, 0, 100, {10, 10, 20, 90}, 1));
    p.controls.push_back(res::real(kReferenceVoltage, "Reference voltage / V", 230.0, 0, 1e6, {40, 10, 20, 90}, 1));
    return p;
}

ui::PanelResource eventGeneratorPanelResource() {
    using namespace eventGenerator;
    ui::PanelResource p;
    p.id = kEventGeneratorPanelId;
    p.title = "Event generator";
    // Cancel calls cbEventCancel, the same callback as the older events panel's Cancel.
    p.controls.push_back(res::button(kOk, "OK", "cbEventGenOK", {340, 10, 24, 80}));
    p.controls.push_back(res::button(kCancel, "Cancel", "cbEventCancel", {340, 100, 24, 80}));
    // Closing the panel acts as Cancel, and accepting it acts as OK.
    p.closeControl = kCancel;
    p.acceptControl = kOk;
    // The canvas is 320 high and 460 wide from (10, 10), so it ends at 330, just above the buttons
    // at top 340.
    p.controls.push_back(res::control(kTabCanvas, CtrlKind::Canvas, "", {10, 10, 320, 460}));
    return p;
}

// This panel has only an OK button, which is also its accept control. No close control is set.
ui::PanelResource conditionsPanelResource() {
    ui::PanelResource p;
    p.id = kConditionsPanelId;
    p.title = "Conditions";
    p.controls.push_back(res::button(conditionsPanel::kOk, "OK", "cbCondOK", {100, 10, 24, 80}));
    p.acceptControl = conditionsPanel::kOk;
    return p;
}

ui::PanelResource eventsPanelResource() {
    using namespace events;
    ui::PanelResource p;
    p.id = kEventsPanelId;
    p.title = "Events";
    p.controls.push_back(res::button(kOk, "OK", "cbEventOK", {300, 10, 24, 80}));
    p.controls.push_back(res::button(kCancel, "Cancel", "cbEventCancel", {300, 100, 24, 80}));
    p.closeControl = kCancel;
    p.acceptControl = kOk;
    // The option is an integer with the full ±1e9 range and defaults to 0.
    p.controls.push_back(res::integer(kOption, "Option", 0, -1e9, 1e9, {10, 10, 20, 80}));
    // Its callback is empty, unlike the other switches on this panel.
    p.controls.push_back(res::binarySwitch(kManualTrigger, "Manual trigger", 0, "", {40, 10, 20, 60}));
    p.controls.push_back(res::checklist(kRmsInputs, "R.m.s. inputs", kInputLabels, {70, 10, 80, 120}));
    p.controls.push_back(res::checklist(kSamplingInputs, "Snapshot inputs", kInputLabels, {70, 140, 80, 120}));
    p.controls.push_back(res::checklist(kChannels, "Channels", {"Voltages", "Currents"}, {160, 10, 50, 120}));
    p.controls.push_back(res::integer(kPostTrigger, "Post-trigger / cycles", 5, 0, 100000, {220, 10, 20, 80}));
    p.controls.push_back(res::integer(kPreTrigger, "Pre-trigger / cycles", 5, 0, 100000, {220, 100, 20, 80}));
    // Hidden from the start. It is an integer from -1e9 to 1e9 that defaults to 0.
    ui::ControlResource detail = res::integer(kInternalDetail, "Internal", 0, -1e9, 1e9, {250, 10, 20, 80});
    detail.visible = false;
    p.controls.push_back(detail);
    p.controls.push_back(res::binarySwitch(kSwitch, "External", 0, "cbSwitch", {250, 100, 20, 90}));
    // The inputs switch starts on (1), while the manual, external and internal switches start off.
    p.controls.push_back(res::binarySwitch(kInputSwitch, "Inputs", 1, "cbEvInput", {250, 200, 20, 80}));
    p.controls.push_back(
        res::binarySwitch(kInternalSwitch, "Internal trigger", 0, "cbEvInternal", {250, 290, 20, 130}));
    p.controls.push_back(res::button(kShowConditions, "Conditions", "cbConditions", {300, 190, 24, 80}));
    return p;
}

}  // namespace agent
