/*
 * Fills the range, clamp and sampling-frequency rings of the setup panels and handles the ranges
 * panel's callbacks. A channel's external-sensor switch enables its clamp ring. It then either
 * re-runs the clamp callback, which rebuilds the current ranges from the chosen clamp's nominal
 * current, or restores the default current ranges. SetRanges_and_Smpl refills each channel's rings
 * for a model and brings the shared parameters in line with what the rings show. cbRangeOK checks
 * the scales, copies the controls back into the parameters and hides the panel.
 */
#include "agent/ranges/ranges_panel.h"

#include "agent/conditions/event_settings_callbacks.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "agent/params/first_run_parameters.h"
#include "agent/params/range_lists.h"
#include "agent/params/ring_items.h"
#include "agent/state/setup_guard.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"

namespace agent {
namespace {

int extChanged(int channel, int panel, int control, int event) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    int on = 0;
    ui::GetCtrlVal(panel, control, on);
    // The clamp ring is dimmed while the switch is off and enabled while it is on.
    ui::SetCtrlAttribute(panel, ranges::kClamp[channel], ui::ATTR_DIMMED, on ? 0 : 1);
    if (on)
        ui::CallCtrlCallback(panel, ranges::kClamp[channel], ui::EVENT_COMMIT, 0, 0, nullptr);
    else
        SetDefaultRanges(panel, ranges::kCurrentRange[channel]);
    return 0;
}

int clampChosen(int channel, int panel, int control, int event) {
    if (event != ui::EVENT_COMMIT) return 0;
    const int currentRing = ranges::kCurrentRange[channel];
    // Cleared before the read, so a failed read leaves the ring empty rather than showing ranges
    // of an earlier clamp.
    ui::ClearListCtrl(panel, currentRing);
    float nominal = 0;
    // Without a clamp to derive them from, the channel offers no current range.
    if (ui::GetCtrlVal(panel, control, nominal) < 0) return 0;
    // The clamp ring's item value is the nominal current; e.g. a 1000 A clamp gives ranges from
    // 31.25 A up to 1000 A.
    fillRing(panel, currentRing, clampCurrentRangeItems(nominal));
    return 0;
}

// A stored range the ring does not offer (the analyzer has no such range)
// gives way to the smallest offered range that holds it, else the largest,
// shown and stored alike: the ring never shows one range while the recording
// configures another.
void showStoredRange(int panel, int ring, float& stored) {
    // A negative status is taken to mean the ring holds no item of this value; only then is a
    // replacement picked.
    if (ui::SetCtrlVal(panel, ring, static_cast<double>(stored)) >= 0) return;
    int count = 0;
    if (ui::GetNumListItems(panel, ring, count) < 0 || count == 0) return;
    // Starting from the last item makes it the fallback. E.g. with items 100, 500 and 1000, a
    // stored 700 picks 1000 as the first item at or above it, and a stored 1200 falls back to
    // 1000.
    int chosen = count - 1;
    for (int i = 0; i < count; ++i) {
        double v = 0;
        if (ui::GetValueFromIndex(panel, ring, i, v) >= 0 && v >= static_cast<double>(stored)) {
            chosen = i;
            break;
        }
    }
    double value = 0;
    if (ui::GetValueFromIndex(panel, ring, chosen, value) < 0) return;
    stored = static_cast<float>(value);
    ui::SetCtrlIndex(panel, ring, chosen);
}

template <class T>
void readInto(int panel, int control, T& field) {
    // Read as a float whatever T is; on a failed read the field keeps its old value.
    float v = 0;
    if (ui::GetCtrlVal(panel, control, v) >= 0) field = static_cast<T>(v);
}

}  // namespace

int SetVoltageRanges(int model, int panel, int control) {
    fillRing(panel, control, voltageRangeItems(model));
    return 0;
}

int SetCurrentRanges(int model, int panel, int control) {
    fillRing(panel, control, currentRangeItems(model));
    return 0;
}

int SetDefaultRanges(int panel, int control) { return fillRing(panel, control, defaultCurrentRangeItems()); }

int fillClampRing(int panel, int control, const ClampTable& table) {
    ui::ClearListCtrl(panel, control);
    // A Missing or Malformed table leaves the ring empty.
    if (table.status != ClampTable::Ok) return -1;
    std::vector<RingItem> items;
    for (const ClampEntry& clamp : table.clamps) items.push_back({clamp.name, clamp.nominal});
    // A partial fill is cleared as well, so ring indices never disagree with the table's clamp
    // order.
    if (fillRing(panel, control, items) < 0) {
        ui::ClearListCtrl(panel, control);
        return -1;
    }
    return 0;
}

int ReadClampInfo(int panel, int control) { return fillClampRing(panel, control, readClampTable(clampTablePath())); }

int SetRanges_and_Smpl(int model) {
    const AgentPanels& p = agentPanels();
    const int panel = p.setupRanges;
    // Runs before the rings are filled, so any ranges it sets are the ones shown and checked
    // below.
    if (rangesFromFirstRun) takeLargestRanges(para, model);
    for (int ch = 0; ch < 4; ++ch) {
        SetCurrentRanges(model, panel, ranges::kCurrentRange[ch]);
        // Each ring is filled before its stored range is shown, because showStoredRange may
        // rewrite the parameter to an offered value.
        showStoredRange(panel, ranges::kCurrentRange[ch], para.currentRange[ch]);
        SetVoltageRanges(model, panel, ranges::kVoltageRange[ch]);
        showStoredRange(panel, ranges::kVoltageRange[ch], para.voltageRange[ch]);
    }
    // A frequency the analyzer does not offer gives way to the one shown, as
    // the ranges do.
    if (!refillSamplingFrequencies(p.panelEvSample, model)) {
        // If the shown frequency cannot be read, para.samplingFrequency keeps its value.
        float shownFrequency = 0;
        if (ui::GetCtrlVal(p.panelEvSample, sampling::kFrequency, shownFrequency) >= 0)
            para.samplingFrequency = shownFrequency;
    }
    return 0;
}

int cbExt1(int panel, int control, int event, void*, int, int) { return extChanged(0, panel, control, event); }
int cbExt2(int panel, int control, int event, void*, int, int) { return extChanged(1, panel, control, event); }
int cbExt3(int panel, int control, int event, void*, int, int) { return extChanged(2, panel, control, event); }
int cbExt4(int panel, int control, int event, void*, int, int) { return extChanged(3, panel, control, event); }
int cbClamp1(int panel, int control, int event, void*, int, int) { return clampChosen(0, panel, control, event); }
int cbClamp2(int panel, int control, int event, void*, int, int) { return clampChosen(1, panel, control, event); }
int cbClamp3(int panel, int control, int event, void*, int, int) { return clampChosen(2, panel, control, event); }
int cbClamp4(int panel, int control, int event, void*, int, int) { return clampChosen(3, panel, control, event); }

int cbRangeOK(int panel, int, int event, void*, int, int) {
    // While refusedWhileRecording reports true, nothing is stored.
    if (event != ui::EVENT_COMMIT || refusedWhileRecording()) return 0;
    for (int ch = 0; ch < 4; ++ch)
        if (!valuesWithinLimits(panel, {ranges::kVoltageScale[ch], ranges::kCurrentScale[ch]})) return 0;
    for (int ch = 0; ch < 4; ++ch) {
        readInto(panel, ranges::kVoltageRange[ch], para.voltageRange[ch]);
        readInto(panel, ranges::kCurrentRange[ch], para.currentRange[ch]);
        // The switch and the clamp index are read straight into their fields; the float-valued
        // controls go through readInto.
        ui::GetCtrlVal(panel, ranges::kExternalSensor[ch], para.externalSensor[ch]);
        readInto(panel, ranges::kVoltageScale[ch], para.voltageScale[ch]);
        readInto(panel, ranges::kCurrentScale[ch], para.currentScale[ch]);
        // The clamp's index is stored, not its nominal current, so it relies on the table's line
        // order staying the same.
        ui::GetCtrlIndex(panel, ranges::kClamp[ch], para.clampIndex[ch]);
    }
    // Cleared, so a later SetRanges_and_Smpl shows these ranges instead of replacing them.
    rangesFromFirstRun = false;
    ui::HidePanel(panel);
    return 0;
}

// Each callback is registered under its own function name for dispatch by name.
void registerRangesCallbacks() {
    ui::registerCallback("cbExt1", cbExt1);
    ui::registerCallback("cbExt2", cbExt2);
    ui::registerCallback("cbExt3", cbExt3);
    ui::registerCallback("cbExt4", cbExt4);
    ui::registerCallback("cbClamp1", cbClamp1);
    ui::registerCallback("cbClamp2", cbClamp2);
    ui::registerCallback("cbClamp3", cbClamp3);
    ui::registerCallback("cbClamp4", cbClamp4);
    ui::registerCallback("cbRangeOK", cbRangeOK);
}

}  // namespace agent
