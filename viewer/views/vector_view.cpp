// The voltage and current vector diagrams of the record the slider chooses.
#include <string>

#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/unbalance_record.h"
#include "viewer/quantities/report_insertion.h"
#include "viewer/state/viewer_state.h"
#include "viewer/views/phasors.h"
#include "viewer/views/view_callbacks.h"
#include "viewer/views/view_records.h"

namespace viewer {
namespace {

using namespace vectorpanel;

constexpr int kPhasorColour = 0xFF0000;

// The numerics of magnitude and angle per phase, voltages then currents.
constexpr int kVoltageValues[3] = {19, 15, 14}, kVoltageAngles[3] = {18, 17, 16};
// Indexed by phase 0 to 2. showValues fills these controls, and cbInsertVectU reads the voltage
// ones back in the same order.
constexpr int kCurrentValues[3] = {13, 9, 8}, kCurrentAngles[3] = {12, 11, 10};

// Both axes span ±1.5 times the largest magnitude, which leaves room for the labels beyond the
// tips; magnitudes 230, 231 and 229 give ±346.5.
void drawDiagram(int panel, int graph, const float (&magnitude)[3], const float (&angle)[3], const char* name) {
    const double m = largestMagnitude(magnitude);
    ui::SetAxisScalingMode(panel, graph, ui::VAL_XAXIS, ui::VAL_MANUAL, -1.5 * m, 1.5 * m);
    ui::SetAxisScalingMode(panel, graph, ui::VAL_LEFT_YAXIS, ui::VAL_MANUAL, -1.5 * m, 1.5 * m);
    for (int i = 0; i < 3; ++i) {
        // Angle 0 points up and angles grow clockwise, so 120 degrees lies at lower right.
        const PhasorTip tip = phasorTip(magnitude[i], angle[i]);
        // The label stands 10% beyond the tip along the phasor, named U1 to U3 or I1 to I3.
        ui::PlotText(panel, graph, 1.1 * tip.x, 1.1 * tip.y, fmt::Fmt("%s%i", name, i + 1), "application",
                     kPhasorColour, ui::VAL_TRANSPARENT);
        // Each phasor is a two-point line from the origin to its tip.
        const double x[2] = {0.0, tip.x}, y[2] = {0.0, tip.y};
        ui::PlotStyle style;
        style.color = kPhasorColour;
        style.plotStyle = ui::VAL_CONNECTED_POINTS;
        style.pointStyle = ui::VAL_EMPTY_SQUARE;
        style.lineStyle = ui::VAL_SOLID;
        ui::PlotXY(panel, graph, x, y, 2, style);
    }
    for (int j = 1; j <= 4; ++j) {
        // Four reference circles at 0.3, 0.6, 0.9 and 1.2 times m; with m = 230 the largest has
        // radius 276, inside the axis limit of 345.
        const double r = 0.3 * m * j;
        ui::PlotOval(panel, graph, -r, -r, r, r, ui::VAL_BLACK, ui::VAL_TRANSPARENT);
    }
}

// Each float is widened to double for the numeric control.
void showValues(int panel, const int (&controls)[3], const float (&values)[3]) {
    for (int i = 0; i < 3; ++i) ui::SetCtrlVal(panel, controls[i], static_cast<double>(values[i]));
}

}  // namespace

// Both graphs are cleared before the lookup, so a missing record leaves them empty and the
// numerics unchanged.
int cbUnbalanceSlider(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    ui::DeleteGraphPlot(panel, kVoltageGraph, -1);
    ui::DeleteGraphPlot(panel, kCurrentGraph, -1);
    int value = 0;
    ui::GetCtrlVal(panel, kSlider, value);
    // viewRecord clamps the slider value into the list, so any value reaches a record when the
    // list holds one.
    const std::optional<UnbalanceRecord> record = viewRecord<UnbalanceRecord>(viewerState().analysis.recordList, value);
    if (!record) return 0;

    const std::string when = recordTimeText(record->date, record->time);
    ui::SetCtrlVal(panel, kShownTime, when);
    ui::SetCtrlAttribute(panel, kVoltageGraph, ui::ATTR_LABEL_TEXT, fmt::Fmt("Vector diagram (voltage),  %s", when));
    ui::SetCtrlAttribute(panel, kCurrentGraph, ui::ATTR_LABEL_TEXT, fmt::Fmt("Vector diagram (current),  %s", when));
    drawDiagram(panel, kVoltageGraph, record->U, record->phiU, "U");
    drawDiagram(panel, kCurrentGraph, record->I, record->phiI, "I");
    // Magnitudes and angles go to their own numerics so that the insertion can print them under
    // the diagram.
    showValues(panel, kVoltageValues, record->U);
    showValues(panel, kVoltageAngles, record->phiU);
    showValues(panel, kCurrentValues, record->I);
    showValues(panel, kCurrentAngles, record->phiI);
    return 0;
}

// On commit, the title gains the place and the shown time. Three lines with magnitude and angle
// are printed at the graph's lower left before the picture is inserted.
int cbInsertVectU(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    std::string title, when;
    ui::GetCtrlAttribute(panel, kVoltageGraph, ui::ATTR_LABEL_TEXT, title);
    ui::GetCtrlVal(panel, kShownTime, when);
    ui::SetCtrlAttribute(panel, kVoltageGraph, ui::ATTR_LABEL_TEXT,
                         title + " at " + viewerState().project.measurementPlace + ". Time" + when);
    int mode = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    // Only the axis limits are used; the mode is read and discarded for both axes.
    ui::GetAxisScalingMode(panel, kVoltageGraph, ui::VAL_XAXIS, mode, xMin, xMax);
    ui::GetAxisScalingMode(panel, kVoltageGraph, ui::VAL_LEFT_YAXIS, mode, yMin, yMax);
    for (int i = 0; i < 3; ++i) {
        const std::string line =
            fmt::Fmt("U%i=%f[w6p2] V %f[w6p2] deg.", i + 1, ui::ctrlDouble(panel, kVoltageValues[i]),
                     ui::ctrlDouble(panel, kVoltageAngles[i]));
        // Offsets are in axis units: U1 at yMin + 70, U2 at yMin + 35, U3 at yMin, so the spacing
        // on screen follows the diagram's scale.
        ui::PlotText(panel, kVoltageGraph, xMin, yMin + 35.0 * (2 - i), line, "menu", ui::VAL_BLACK,
                     ui::VAL_TRANSPARENT);
    }
    InsertPicture(panel, kVoltageGraph);
    return 0;
}

// Returns 0 for every event, without drawing or inserting anything.
int cbInsertVectI(int, int, int, void*, int, int) { return 0; }

}  // namespace viewer
