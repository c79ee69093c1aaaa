// The harmonics bar chart of the record the slider chooses.
#include <string>

#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/quantities/report_insertion.h"
#include "viewer/state/viewer_state.h"
#include "viewer/views/harmonic_bars.h"
#include "viewer/views/view_callbacks.h"
#include "viewer/views/view_records.h"

namespace viewer {
namespace {

using namespace harmonicspanel;

// The graph's label is the chart title, which cbInsertHarmPlot later reads back and extends.
void setTitle(int panel, const std::string& title) { ui::SetCtrlAttribute(panel, kGraph, ui::ATTR_LABEL_TEXT, title); }

// The X axis reads harmonic orders, not the bars' positions.
void labelOrders(int panel) {
    // Any language value other than 0 gives the German axis name.
    const bool german = viewerState().languageState.viewerSettings.language != 0;
    ui::SetCtrlAttribute(panel, kGraph, ui::ATTR_XNAME, std::string(german ? "Ordnung" : "Harmonic order"));
    // Fixed from -1 to 120 so that autoscaling cannot move the bars away from their order labels.
    ui::SetAxisScalingMode(panel, kGraph, ui::VAL_XAXIS, ui::VAL_MANUAL, kSpectrumXMin, kSpectrumXMax);
    // Cleared first because this runs on every redraw, and the inserted items would otherwise pile
    // up.
    ui::ClearAxisItems(panel, kGraph, ui::VAL_XAXIS);
    for (int order = 1; order <= 40; ++order)
        ui::InsertAxisItem(panel, kGraph, ui::VAL_XAXIS, -1, std::to_string(order), harmonicOrderX(order));
    // Without this the axis would show the bars' numeric positions instead of the order texts.
    ui::SetCtrlAttribute(panel, kGraph, ui::ATTR_XUSE_LABEL_STRINGS, 1);
}

// Redraws by running the slider's callback as if its value had changed, so a change to any control
// goes through the same drawing path.
void redraw(int panel) {
    int result = 0;
    ui::CallCtrlCallback(panel, kSlider, ui::EVENT_VAL_CHANGED, 0, 0, &result);
}

}  // namespace

// Reads the phase and voltage/current rings first. It clears all plots (-1) and relabels the axis
// before the lookup, so a missing record leaves an empty but labelled chart.
int cbHarmSlider(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    const ViewerState& s = viewerState();
    const int phase = ui::ctrlInt(panel, kPhase);
    const int current = ui::ctrlInt(panel, kCurrent);
    ui::DeleteGraphPlot(panel, kGraph, -1);
    labelOrders(panel);
    const std::optional<HarmonicRecord> record =
        viewRecord<HarmonicRecord>(s.analysis.recordList, ui::ctrlInt(panel, kSlider));
    if (!record) return 0;

    const std::string when = recordTimeText(record->date, record->time);
    // Kept in a control so that the insertion callback can add the time to the title.
    ui::SetCtrlVal(panel, kShownTime, when);
    setTitle(panel, fmt::Fmt("%s. Harmonics spectrum,  %s", s.project.measurementPlace, when));
    ui::RefreshGraph(panel, kGraph);
    // A phase ring value outside 1 to 4 yields no series and so draws no bars.
    for (const HarmonicBarSeries& series : harmonicBars(*record, current, phase)) {
        ui::PlotStyle style;
        style.color = series.colour;
        style.plotStyle = ui::VAL_VERTICAL_BAR;
        style.pointStyle = ui::VAL_NO_POINT;
        style.lineStyle = ui::VAL_SOLID;
        style.pointFrequency = 1;
        ui::PlotXY(panel, kGraph, series.x.data(), series.y.data(), series.x.size(), style);
    }
    return 0;
}

// The switch's value 1 means currents, matching harmonicBars' current argument; only the Y axis
// name is set here, and the bars come from the redraw.
int cbHarmSwitch(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    ui::SetCtrlAttribute(panel, kGraph, ui::ATTR_YNAME,
                         std::string(ui::ctrlInt(panel, control) == 1 ? "I / A" : "U / V"));
    redraw(panel);
    return 0;
}

// The title names the chosen phase, or all three for kAllPhases, before the chart is redrawn.
int cbPhase(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    const std::string& place = viewerState().project.measurementPlace;
    const int phase = ui::ctrlInt(panel, control);
    setTitle(panel, phase == kAllPhases ? fmt::Fmt("%s. Spectrum of harmonics. Three phases", place)
                                        : fmt::Fmt("%s. Spectrum of harmonics. Phase %i", place, phase));
    redraw(panel);
    return 0;
}

// Only on commit: the graph keeps the " at TIME" title after the picture is inserted, until a
// redraw sets a new title.
int cbInsertHarmPlot(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    std::string title, when;
    ui::GetCtrlAttribute(panel, kGraph, ui::ATTR_LABEL_TEXT, title);
    ui::GetCtrlVal(panel, kShownTime, when);
    setTitle(panel, title + " at " + when);
    // Inserted after the title change, so the picture carries the extended title.
    InsertPicture(panel, kGraph);
    return 0;
}

}  // namespace viewer
