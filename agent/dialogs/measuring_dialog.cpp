// The measuring panel: intervals, filters, part-set length and the
// description of the measurement.
#include <string>

#include "agent/dialogs/dialog_callbacks.h"
#include "agent/dialogs/measurement_info_file.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "agent/params/first_run_parameters.h"
#include "agent/setup/saved_parameters.h"
#include "agent/state/app_state.h"
#include "agent/state/setup_guard.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/textbox.h"
#include "shared/fixed_text.h"

namespace agent {
// Nothing in para changes until both the recording refusal and the limit check of the four
// controls pass, so a refused OK leaves the previous settings whole.
int cbMeasOK(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    if (setupRefusedWhileRecording()) return 0;
    if (!valuesWithinLimits(panel, {measuring::kStorageInterval, measuring::kFlickerInterval, measuring::kFlickerSystem,
                                    measuring::kFileSetLength}))
        return 0;
    // Only the storage interval is read as a float; the other numeric fields go through ctrlInt.
    float interval = 0;
    ui::GetCtrlVal(panel, measuring::kStorageInterval, interval);
    para.storageInterval = interval;
    para.flickerInterval = ui::ctrlInt(panel, measuring::kFlickerInterval);
    kd::setText(para.projectTitle, ui::ctrlText(panel, measuring::kTitle));
    kd::setText(para.measurementPlace, ui::ctrlText(panel, measuring::kPlace));
    para.filter1 = ui::ctrlInt(panel, measuring::kFilter1);
    para.filter2 = ui::ctrlInt(panel, measuring::kFilter2);
    para.fileSetLength = ui::ctrlInt(panel, measuring::kFileSetLength);
    para.flickerSystem = ui::ctrlInt(panel, measuring::kFlickerSystem);
    // Every accepted OK resets the planned duration to unplanned, whatever was set before.
    para.durationIntervals = kUnplannedDuration;

    int lines = 0;
    ui::GetNumTextBoxLines(panel, measuring::kDescription, lines);
    // All kDescriptionLines entries are written. Entries past the text box's line count are set to
    // empty, which clears older text, and text box lines past kDescriptionLines are dropped.
    for (int i = 0; i < kd::kDescriptionLines; ++i) {
        std::string line;
        if (i < lines) ui::GetTextBoxLine(panel, measuring::kDescription, i, line);
        kd::setText(para.descriptionLines[i], line);
    }
    // Nothing reads the summary; a failed write is not reported.
    writeMeasurementInfo(kd::measurementInfoPath(), para);
    // The summary is written from para after it has been updated, so it matches what was just
    // accepted.
    ui::HidePanel(panel);

    const int eventsPanel = agentPanels().panelEvents;
    // The events switch is set to 0 and its callback is fired as a value change, so the events
    // panel's own handling runs exactly as if the user had turned it off.
    ui::SetCtrlVal(eventsPanel, events::kSwitch, 0);
    ui::CallCtrlCallback(eventsPanel, events::kSwitch, ui::EVENT_VAL_CHANGED, 0, 0, nullptr);
    return 0;
}

// Cancel calls SetSavedParameters before hiding and does not write para itself.
int cbMeasCancel(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    SetSavedParameters();
    ui::HidePanel(panel);
    return 0;
}

}  // namespace agent
