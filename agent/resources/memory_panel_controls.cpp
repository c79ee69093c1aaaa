// MemoryPanel: the five save switches, the three saving limits, the drive's
// sizes and the fitting duration.
#include "agent/panels/agent_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/resources/control_builders.h"
#include "agent/resources/setup_resources.h"

namespace agent {

// The start fires the OK to cap the recording length to the free space.
static_assert(memory::kOk == kMemoryRefresh);

// Adds the memory panel's controls after the OK button that memoryPanelResource pushes first.
void addMemoryPanelControls(ui::PanelResource& p) {
    using namespace memory;
    // The three event switches start off, and each calls its own memory callback. The frequency
    // and half-wave switches start on and have no callback.
    p.controls.push_back(
        res::binarySwitch(kSignallingSwitch, "Signalling events", 0, "cbRundCalculateMemory", {10, 10, 20, 150}));
    p.controls.push_back(res::binarySwitch(kRmsSwitch, "R.m.s. events", 0, "cbRCalculateMemory", {40, 10, 20, 150}));
    p.controls.push_back(
        res::binarySwitch(kSamplingSwitch, "Sampling values", 0, "cbSCalculateMemory", {70, 10, 20, 150}));
    p.controls.push_back(res::binarySwitch(kFrequencySwitch, "Frequency values", 1, "", {100, 10, 20, 150}));
    p.controls.push_back(res::binarySwitch(kHalfWaveSwitch, "Half-wave values", 1, "", {130, 10, 20, 150}));
    // Each limit is an integer from 0 to 1e7 MB and starts at 0. The three sit at tops 30, 80 and
    // 130 in the column at left 180.
    for (auto [number, label, top] :
         {std::tuple{kSignallingLimit, "Signalling limit / MB", 30}, std::tuple{kRmsLimit, "R.m.s. limit / MB", 80},
          std::tuple{kSamplingLimit, "Sampling limit / MB", 130}}) {
        ui::ControlResource limit = res::integer(number, label, 0, 0, 1e7, {top, 180, 20, 130});
        // The limits start dimmed.
        limit.dimmed = true;
        p.controls.push_back(limit);
    }
    p.controls.push_back(res::button(kCancel, "Cancel", "cbManageCancel", {230, 100, 24, 80}));
    p.closeControl = kCancel;
    // Free and total are reals up to 1e15 MB shown with no decimals. The limits figure between
    // them is an integer.
    p.controls.push_back(res::real(kFreeMB, "Free / MB", 0.0, 0, 1e15, {30, 330, 20, 130}, 0));
    p.controls.push_back(res::integer(kLimitsMB, "Limits / MB", 0, 0, 1e9, {80, 330, 20, 130}));
    p.controls.push_back(res::real(kTotalMB, "Total / MB", 0.0, 0, 1e15, {130, 330, 20, 130}, 0));
    // The duration that fits is shown as text of up to 64 characters.
    p.controls.push_back(res::text(kDuration, "Fits", 64, {180, 330, 20, 160}));
    p.controls.push_back(res::button(kCalculate, "Calculate", "cbCalculateMemory", {230, 190, 24, 80}));
}

}  // namespace agent
