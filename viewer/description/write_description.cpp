/*
 * Fills the description panel's text box from the loaded project's settings and a given parameter
 * block. When the project has records, it first sets the analysis panel's overview cursors from
 * the axis range and runs the overview's commit callback. It then reads back the four period texts
 * from the analysis panel's controls and passes everything to descriptionText.
 */
#include "viewer/description/write_description.h"

#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/textbox.h"
#include "viewer/description/description_text.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

// Copies only the project's texts and settings. The period fields stay empty for WriteDescription
// to fill.
DescriptionInput inputOf(const ProjectState& p) {
    DescriptionInput in;
    in.projectTitle = p.projectTitle;
    in.measurementPlace = p.measurementPlace;
    in.descriptionLines = p.descriptionLines;
    in.storageInterval = p.storageInterval;
    in.referenceVoltage = p.referenceVoltage;
    in.signallingFrequency = p.signallingFrequency;
    in.signallingThreshold = p.signallingThreshold;
    in.samplingFrequency = p.samplingFrequency;
    in.flickerInterval = p.flickerInterval;
    return in;
}

}  // namespace

void WriteDescription(const kd::MeasurementParameters& parameters, int language) {
    const ProjectState& project = viewerState().project;
    const int analysis = viewerPanels().analysisPanel;
    DescriptionInput in = inputOf(project);
    // Without records the overview has no period to show; the texts stay empty
    // rather than show those of a project loaded before.
    if (!project.recordsPerFile.empty() && project.recordsPerFile[0] != 0) {
        using namespace analysispanel;
        int xMode = 0, yMode = 0;
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        // Cursor 1 goes to the axis minimum and cursor 2 to one below the axis maximum, with yMin
        // and yMax as their heights.
        ui::GetAxisRange(analysis, kOverview, xMode, xMin, xMax, yMode, yMin, yMax);
        ui::SetGraphCursor(analysis, kOverview, 1, xMin, yMin);
        ui::SetGraphCursor(analysis, kOverview, 2, xMax - 1, yMax);
        int result = 0;
        // The callback runs as on a commit event, and the date and time controls are read only
        // after it has run.
        ui::CallCtrlCallback(analysis, kOverview, ui::EVENT_COMMIT, 0, 0, &result);
        ui::GetCtrlVal(analysis, kFirstDate, in.firstDate);
        ui::GetCtrlVal(analysis, kFirstTime, in.firstTime);
        ui::GetCtrlVal(analysis, kLastDate, in.lastDate);
        ui::GetCtrlVal(analysis, kLastTime, in.lastTime);
    }
    // The language is checked after the cursor step. An invalid language therefore still moves the
    // overview's cursors and reruns its callback, but leaves the text box as it was.
    if (language != 0 && language != 1) return;
    const int panel = viewerPanels().descriptionPanel;
    // The box is cleared first and each line is appended at the end (-1), so nothing of an earlier
    // description remains.
    ui::ResetTextBox(panel, descriptionpanel::kText, "");
    for (const std::string& line : descriptionText(parameters, in, language))
        ui::InsertTextBoxLine(panel, descriptionpanel::kText, -1, line);
}

}  // namespace viewer
