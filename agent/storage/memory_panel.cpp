/*
 * Runs the storage setup panel: it shows the drive's sizes, keeps each event-data kind's saving
 * limit in step with its switch, and works out how long the periodic files fit in what is left.
 * The menu command first refreshes the panel with SetFreeMemory, which fires the three switch
 * callbacks so every limit is reset, then calls CalculateMemory and shows the panel modally. Each
 * later switch change runs applySwitch and so recalculates. OK checks for a running recording and
 * for valid limits, cuts para.durationIntervals to what fits, stores the limits and saveFlags in
 * para and hides the panel. registerStorageCallbacks binds the names the panel's controls use to
 * these functions.
 */
#include "agent/storage/memory_panel.h"

#include <cstdint>
#include <string>

#include "agent/panels/agent_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "agent/state/setup_guard.h"
#include "agent/storage/storage_plan.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"

namespace agent {
namespace {

// A switch and the saving limit it governs.
void applySwitch(int panel, int switchControl, int limitControl) {
    // Switching on resets the limit to kDefaultSavingLimitMB (50) and enables the control;
    // switching off sets it to 0 and dims it, so a switched-off kind reserves no space. Any value
    // typed earlier is overwritten either way.
    const bool on = ui::ctrlInt(panel, switchControl) != 0;
    ui::SetCtrlVal(panel, limitControl, on ? kDefaultSavingLimitMB : 0);
    ui::SetCtrlAttribute(panel, limitControl, ui::ATTR_DIMMED, on ? 0 : 1);
    // Recalculated so the sum of the limits and the fitting duration follow the new limit at once.
    CalculateMemory();
}

// Switch callbacks act on both commit and value change; SetFreeMemory fires them with a commit.
bool switchCallbackEvent(int event) { return event == ui::EVENT_COMMIT || event == ui::EVENT_VAL_CHANGED; }

}  // namespace

int SetFreeMemory() {
    const AgentPanels& p = agentPanels();
    const int panel = p.panelMemory;
    // A commit on each switch runs its applySwitch, so every switched-on kind's limit returns to
    // 50 MB and every switched-off one to 0.
    for (int control : {memory::kRmsSwitch, memory::kSamplingSwitch, memory::kSignallingSwitch})
        ui::CallCtrlCallback(panel, control, ui::EVENT_COMMIT, 0, 0, nullptr);
    std::string header;
    // The drive measured is that of the header path typed in the main window; a path with no drive
    // falls back to "/".
    ui::GetCtrlVal(p.panelHandle, monitor::kHeaderPath, header);
    std::string drive = fileio::driveOf(header);
    if (drive.empty()) drive = "/";
    uint64_t freeBytes = 0, totalBytes = 0;
    fileio::GetDiskSpace(drive, freeBytes, totalBytes);
    // Sizes are shown as megabytes of 1048576 bytes.
    ui::SetCtrlVal(panel, memory::kTotalMB, megabytes(totalBytes));
    ui::SetCtrlVal(panel, memory::kFreeMB, megabytes(freeBytes));
    return 0;
}

int CalculateMemory() {
    const int panel = agentPanels().panelMemory;
    const int limits = ui::ctrlInt(panel, memory::kSamplingLimit) + ui::ctrlInt(panel, memory::kRmsLimit) +
                       ui::ctrlInt(panel, memory::kSignallingLimit);
    double freeMB = 0;
    // The free size is read back from the panel, so SetFreeMemory must have filled it first;
    // cbM_Management keeps that order.
    ui::GetCtrlVal(panel, memory::kFreeMB, freeMB);
    ui::SetCtrlVal(panel, memory::kLimitsMB, limits);
    // Example: frequency and half-wave switches on, storage interval 1 s, gives 5 x (84 + 320) +
    // 1196 / 1 = 3216 bytes per second.
    const double rate = storageByteRate(ui::ctrlInt(panel, memory::kFrequencySwitch) != 0,
                                        ui::ctrlInt(panel, memory::kHalfWaveSwitch) != 0, para.storageInterval);
    // Example: 1000 MB free and limits of 150 MB leave 850; 850000000 / (3600 x 3216) is 73.4, so
    // 73 hours, shown as "3 days 1 hours".
    const int hours = fittingHours(freeMB - limits, rate);
    ui::SetCtrlVal(panel, memory::kDuration, fittingDurationText(hours));
    // With a flicker interval of 600 s, those 73 hours give 73 x 3600 / 600 = 438 intervals.
    return fittingIntervals(hours, para.flickerInterval);
}

int cbManageOK(int panel, int, int event, void*, int, int) {
    // Returning -1 from any check below ends before HidePanel, so the panel stays open for
    // correction.
    if (event != ui::EVENT_COMMIT) return 0;
    if (refusedWhileRecording()) return -1;
    if (!valuesWithinLimits(panel, {memory::kSamplingLimit, memory::kRmsLimit, memory::kSignallingLimit})) return -1;
    const int fitting = CalculateMemory();
    // The recording length is only ever cut down to what fits, never raised.
    if (fitting < para.durationIntervals) para.durationIntervals = fitting;
    para.samplingLimitMB = ui::ctrlInt(panel, memory::kSamplingLimit);
    para.rmsLimitMB = ui::ctrlInt(panel, memory::kRmsLimit);
    para.signallingLimitMB = ui::ctrlInt(panel, memory::kSignallingLimit);
    struct Kind {
        int switchControl, limitControl;
        const char* text;
    };
    static constexpr Kind kKinds[] = {
        {memory::kSamplingSwitch, memory::kSamplingLimit, "The saving limit for sampling values is 0 MB"},
        {memory::kRmsSwitch, memory::kRmsLimit, "The saving limit for r.m.s. values is 0 MB"},
        {memory::kSignallingSwitch, memory::kSignallingLimit, "The saving limit for signalling voltages is 0 MB"},
    };
    bool refused = false;
    // Every switched-on kind whose limit is 0 gets its own message; with more than one, the focus
    // ends on the last one's limit.
    for (const Kind& k : kKinds) {
        if (ui::ctrlInt(panel, k.switchControl) == 0 || ui::ctrlInt(panel, k.limitControl) != 0) continue;
        ui::MessagePopup("Error", k.text);
        ui::SetActiveCtrl(panel, k.limitControl);
        refused = true;
    }
    if (refused) return -1;
    // Example: half-wave, frequency and r.m.s. switches on give 1 | 2 | 8 = 11.
    para.saveFlags = saveFlagsOf(
        {ui::ctrlInt(panel, memory::kHalfWaveSwitch) != 0, ui::ctrlInt(panel, memory::kFrequencySwitch) != 0,
         ui::ctrlInt(panel, memory::kSamplingSwitch) != 0, ui::ctrlInt(panel, memory::kRmsSwitch) != 0,
         ui::ctrlInt(panel, memory::kSignallingSwitch) != 0});
    ui::HidePanel(panel);
    return 0;
}

int cbCalculateMemory(int, int, int event, void*, int, int) {
    // Recalculates after a commit on any control wired to this name.
    if (event == ui::EVENT_COMMIT) CalculateMemory();
    return 0;
}

int cbSCalculateMemory(int panel, int, int event, void*, int, int) {
    if (switchCallbackEvent(event)) applySwitch(panel, memory::kSamplingSwitch, memory::kSamplingLimit);
    return 0;
}

int cbRCalculateMemory(int panel, int, int event, void*, int, int) {
    if (switchCallbackEvent(event)) applySwitch(panel, memory::kRmsSwitch, memory::kRmsLimit);
    return 0;
}

int cbRundCalculateMemory(int panel, int, int event, void*, int, int) {
    if (switchCallbackEvent(event)) applySwitch(panel, memory::kSignallingSwitch, memory::kSignallingLimit);
    return 0;
}

// SetFreeMemory runs first so CalculateMemory reads the fresh free size and the reset limits.
void cbM_Management(int, int, void*, int) {
    SetFreeMemory();
    CalculateMemory();
    // Modal, as every setup dialog of the menu.
    ui::InstallPopup(agentPanels().panelMemory);
}

void registerStorageCallbacks() {
    ui::registerCallback("cbManageOK", cbManageOK);
    ui::registerCallback("cbCalculateMemory", cbCalculateMemory);
    ui::registerCallback("cbSCalculateMemory", cbSCalculateMemory);
    ui::registerCallback("cbRCalculateMemory", cbRCalculateMemory);
    ui::registerCallback("cbRundCalculateMemory", cbRundCalculateMemory);
    ui::registerMenuCallback("cbM_Management", cbM_Management);
}

}  // namespace agent
