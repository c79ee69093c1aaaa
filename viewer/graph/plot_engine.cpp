/*
 * Draws the current analysis's records on the main graph and keeps each item's plot handle in the
 * shared PlotItemState. Prepare_and_Plot reacts to one item being checked or unchecked: it updates
 * the legend and both combine selectors, shows a style in the signal-features panel, and then
 * calls PlotDataFromList for the whole graph or only that item. PlotDataFromList reads columns
 * through itemColumn and draws them as time plots or histograms via drawItem. It then writes the
 * title, the axis names and the pre-trigger mark. DrawCombinedPlot clears every plot and draws two
 * items, either against each other or merged by combine.
 */
#include "viewer/graph/plot_engine.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "viewer/graph/graph_kinds.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/plot_columns.h"
#include "viewer/graph/plot_curves.h"
#include "viewer/graph/plot_texts.h"
#include "viewer/graph/rated_list.h"
#include "viewer/graph/time_axis.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

// The fixed colour of the single curve DrawCombinedPlot draws, whatever the items' own colours
// are.
constexpr int kCombinedColor = 0x000080;

// An index counts as checked only inside both plotItemCount and the selection vector, so
// out-of-range indices give false instead of reading past the vector.
bool isChecked(const PlotItemState& p, int i) {
    return i >= 0 && i < p.plotItemCount && static_cast<size_t>(i) < p.plotItemSelected.size() &&
           p.plotItemSelected[static_cast<size_t>(i)] != 0;
}

bool ratedOn() { return ui::ctrlInt(mainPanel(), mainpanel::kRatedPlot) != 0; }

// Copies one item's stored style; a point frequency below 1 is raised to 1 before it is passed on.
ui::PlotStyle itemStyle(const PlotItemState& p, size_t i, int pointFrequency) {
    ui::PlotStyle s;
    s.color = p.plotItemColor[i];
    s.plotStyle = p.plotItemStyle[i];
    s.pointStyle = p.plotItemPointStyle[i];
    s.lineStyle = p.plotItemLineStyle[i];
    s.pointFrequency = pointFrequency < 1 ? 1 : pointFrequency;
    return s;
}

// The label a name list and the rated list use for an item.
std::string nameOf(int item, bool rated) {
    // With rated on, the unit part after the first slash is dropped; for example, "Power/kW"
    // becomes "Power".
    const std::string label = plotItemLabel(item);
    return rated ? cutAtSlash(label) : label;
}

// Draws one item as the plot kind (over time, or its distribution) and keeps
// its plot handle; with rated values on, its row of the rated list too.
void drawItem(int i, int kind, bool rated) {
    ViewerState& s = viewerState();
    PlotItemState& p = s.plotItems;
    const size_t k = static_cast<size_t>(i);
    const int gp = graphPanel();
    // With rated on, the column is normalised in place before drawing, so the curve spans 0..1 and
    // the original minimum and maximum survive only in the rated-list row.
    std::vector<double> y = itemColumn(s.analysis.recordList, i, s.analysis.dataKind);
    if (rated) {
        const RatedRange r = normalise(y);
        addRatedRow(i, nameOf(i, true), r.min, r.max);
    }
    int handle = 0;
    if (kind == PlotTime) {
        // Waveform samples need explicit X positions shifted by the pre-trigger samples; periodic
        // records are plotted against their index.
        if (s.analysis.dataKind == -1) {
            const std::vector<int> x = waveformPositions(s.analysis.recordList, s.project.samplingFrequency);
            handle = ui::PlotXY(gp, kMainGraph, x.data(), y.data(), y.size(), itemStyle(p, k, p.pointFrequency));
        } else {
            handle = ui::PlotY(gp, kMainGraph, y.data(), y.size(), itemStyle(p, k, p.pointFrequency));
        }
    } else {
        // Histogram and cumulative plots share this path and differ only in the running sum. They
        // pass a point frequency of 1 instead of the item's setting.
        const HistogramCurve h = histogramCurve(y, kind == PlotCumulative);
        // A histogram without finite values draws nothing and leaves the handle at 0.
        if (!h.percent.empty())
            handle =
                ui::PlotXY(gp, kMainGraph, h.centres.data(), h.percent.data(), h.percent.size(), itemStyle(p, k, 1));
    }
    // Non-positive handles are stored as 0; rateItem skips any item whose handle is 0 or less.
    p.plotItemPlot[k] = handle > 0 ? handle : 0;
}

void clearItemPlots(PlotItemState& p) {
    // Only forgets the handles. The callers remove the plots themselves first, with
    // DeleteGraphPlot and -1.
    for (int& h : p.plotItemPlot) h = 0;
}

void setName(int attribute, const std::string& name) {
    ui::SetCtrlAttribute(graphPanel(), kMainGraph, attribute, name);
}

// Names of a CombineXY plot: each axis after the item whose values it carries.
void nameXYAxes(int a, int b) {
    setName(ui::ATTR_XNAME, plotItemLabel(a));
    setName(ui::ATTR_YNAME, plotItemLabel(b));
}

// Returns the status of GetCtrlVal; callers treat a negative result as "no value".
int listValue(int control, int& value) { return ui::GetCtrlVal(mainPanel(), control, value); }

}  // namespace

int PlotDataFromList(int item, int kind) {
    ViewerState& s = viewerState();
    PlotItemState& p = s.plotItems;
    const int main = mainPanel(), gp = graphPanel();
    const bool german = germanTexts();
    // dataKind -1 marks waveform records, whose first value word follows the sample index.
    const bool waveform = s.analysis.dataKind == -1;

    // The old pre-trigger mark goes (it is drawn anew over the new Y range);
    // the title starts with the plot kind.
    deletePlot(p.preTriggerPlot);
    // The ring's value is read apart from kind: the axis names and the pre-trigger mark follow the
    // ring, while the drawing follows kind.
    const int ringValue = ui::ctrlInt(main, mainpanel::kPlotKind);
    int ringIndex = -1;
    std::string ringLabel;
    if (ui::GetCtrlIndex(main, mainpanel::kPlotKind, ringIndex) >= 0 && ringIndex >= 0)
        ui::GetLabelFromIndex(main, mainpanel::kPlotKind, ringIndex, ringLabel);
    const bool rated = ratedOn();
    // Example: the ring on the time plot with rated on gives the head "Rated plot  ". graphTextIn
    // finds the end of the head by its two blanks.
    const std::string head = (ringValue == PlotTime && rated ? std::string(kRatedPlotHead) : ringLabel) + "  ";

    // A whole redraw sets the X axis up for the kind.
    if (item == -1) {
        if (kind == PlotTime) {
            // Waveform X values are sample positions, so the time mode of the X axis is switched
            // off; periodic records use date and time.
            s.graphAxis.xAxisTime = waveform ? 0 : 1;
            SetXAxisMode(s.graphAxis.xAxisTime, dateWithTime(), 1);
        } else {
            s.graphAxis.xAxisTime = 0;
            setAutoscale(ui::VAL_LEFT_YAXIS);
            // Only the combined kind resets the X mode here; histograms keep the X mode they had.
            if (kind == PlotCombined) SetXAxisMode(0, dateWithTime(), 1);
        }
    }

    // The checked items' names and plots: all of them anew, or only the one
    // item that was checked or unchecked.
    std::string names;
    // Kinds from PlotCombined on draw nothing here; only the texts below are written.
    if (kind < PlotCombined) {
        if (item == -1) {
            ui::DeleteGraphPlot(gp, kMainGraph, -1);
            clearItemPlots(p);
        }
        // The names are rebuilt from every checked item, even for a single-item update, so the
        // axis name lists all drawn items.
        for (int i = 0; i < p.plotItemCount; ++i)
            if (isChecked(p, i)) names += " " + nameOf(i, rated);
        if (item == -1) {
            for (int i = 0; i < p.plotItemCount; ++i)
                if (isChecked(p, i)) drawItem(i, kind, rated);
        } else if (item >= 0 && item < p.plotItemCount) {
            const size_t k = static_cast<size_t>(item);
            if (isChecked(p, item)) {
                // The old plot is deleted before redrawing, so a re-checked item never gets two
                // plots.
                deletePlot(p.plotItemPlot[k]);
                drawItem(item, kind, rated);
            } else {
                deletePlot(p.plotItemPlot[k]);
                // An unchecked item also loses its row in the rated list, so the list matches the
                // drawn items.
                if (rated) removeRatedRow(item);
            }
        }
    }

    // The title: the event file for a waveform, the resolution otherwise.
    if (waveform) {
        std::string event;
        const int analysis = viewerPanels().analysisPanel;
        int index = -1;
        if (ui::GetCtrlIndex(analysis, analysispanel::kEventFiles, index) >= 0 && index >= 0)
            ui::GetLabelFromIndex(analysis, analysispanel::kEventFiles, index, event);
        ui::SetCtrlAttribute(gp, kMainGraph, ui::ATTR_LABEL_TEXT, waveformTitle(head, event, german));
    } else {
        ui::SetCtrlAttribute(gp, kMainGraph, ui::ATTR_LABEL_TEXT,
                             periodicTitle(head, s.analysis.analysisResolution, german));
    }

    // The axis names, for the kind the ring shows.
    switch (ringValue) {
    case PlotTime:
        setName(ui::ATTR_YNAME, timePlotYName(names, german));
        setName(ui::ATTR_XNAME, waveform ? samplesXName(s.project.samplingFrequency, german) : timeXName(german));
        break;
    case PlotHistogram:
    case PlotCumulative:
        setName(ui::ATTR_YNAME, probabilityYName(german));
        setName(ui::ATTR_XNAME, histogramXName(names, german));
        break;
    case PlotCombined: {
        const int op = ui::ctrlInt(main, mainpanel::kCombineOperation);
        int a = 0, b = 0;
        if (op == CombineXY) {
            // The axis names are set only when both selectors return a value.
            if (listValue(mainpanel::kCombineFirst, a) >= 0 && listValue(mainpanel::kCombineSecond, b) >= 0)
                nameXYAxes(a, b);
        } else {
            setName(ui::ATTR_XNAME, timeXName(german));
            setName(ui::ATTR_YNAME, combinedYName(german));
        }
        break;
    }
    default:
        break;
    }

    // The Y labels' scaling follows an autoscaled range.
    setYLabelScaling(false);
    // The Y range is read after drawing, so it covers the curves just plotted.
    const AxisRange y = axisRange(ui::VAL_LEFT_YAXIS);
    if (y.autoscale && y.max > y.min)
        setYLabelScaling(true, static_cast<int>(std::trunc(std::log10(y.max - y.min))) - 1);

    // Marks the 200 ms before a waveform's trigger.
    if (waveform && ringValue == PlotTime) {
        // The width of the pre-trigger mark in samples is 0.2 × fs; for example, fs = 1000 Hz
        // gives 200.
        const double end = std::trunc(0.2 * static_cast<double>(s.project.samplingFrequency));
        // The rectangle spans the Y range read above, which is why the old mark was deleted at the
        // start.
        const int h = ui::PlotRectangle(gp, kMainGraph, 0, y.min, end, y.max, 0x000080, ui::VAL_TRANSPARENT);
        p.preTriggerPlot = h > 0 ? h : 0;
    }
    // Always returns 0.
    return 0;
}

void Prepare_and_Plot(int item) {
    ViewerState& s = viewerState();
    PlotItemState& p = s.plotItems;
    // Indices outside the plot items are ignored.
    if (item < 0 || item >= p.plotItemCount) return;
    const int main = mainPanel();
    const int features = viewerPanels().signalFeaturesPanel;
    int legendBefore = 0;
    ui::GetNumListItems(main, mainpanel::kLegend, legendBefore);
    const bool checked = isChecked(p, item);
    // Unchecking while the legend is empty has nothing to remove, so the function returns before
    // the wait cursor is set.
    if (legendBefore == 0 && !checked) return;
    ui::SetWaitCursor(1);
    setAutoscale(ui::VAL_LEFT_YAXIS);
    const int kind = ui::ctrlInt(main, mainpanel::kPlotKind);
    const size_t k = static_cast<size_t>(item);

    auto showStyles = [&](int color, int plotStyle, int lineStyle, int pointStyle) {
        ui::SetCtrlVal(features, signalfeaturespanel::kColor, color);
        ui::SetCtrlVal(features, signalfeaturespanel::kPlotStyle, plotStyle);
        ui::SetCtrlVal(features, signalfeaturespanel::kLineStyle, lineStyle);
        ui::SetCtrlVal(features, signalfeaturespanel::kPointStyle, pointStyle);
    };
    auto showItemStyles = [&](size_t i) {
        showStyles(p.plotItemColor[i], p.plotItemStyle[i], p.plotItemLineStyle[i], p.plotItemPointStyle[i]);
    };

    if (checked) {
        const std::string label = plotItemLabel(item);
        // The item index is stored as each row's value, so the rows are later found by item with
        // GetIndexFromValue, not by position.
        ui::InsertListItem(main, mainpanel::kCombineFirst, -1, label, item);
        ui::InsertListItem(main, mainpanel::kCombineSecond, -1, label, item);
        ui::InsertListItem(main, mainpanel::kLegend, -1, legendRow(p.plotItemColor[k], label), item);
        // Selects index legendBefore, the position the row takes when it is inserted at the end.
        ui::SetCtrlIndex(main, mainpanel::kLegend, legendBefore);
        showItemStyles(k);
    } else {
        // While zoomed, the redraw below is skipped, so the plot is deleted here directly.
        if (s.graphAxis.graphZoomed) deletePlot(p.plotItemPlot[k]);
        for (int list : {mainpanel::kLegend, mainpanel::kCombineFirst, mainpanel::kCombineSecond}) {
            int index = -1;
            // The loop removes every row carrying this item's value, duplicates included.
            while (ui::GetIndexFromValue(main, list, index, item) >= 0 && index >= 0)
                ui::DeleteListItem(main, list, index, 1);
        }
        int rows = 0;
        ui::GetNumListItems(main, mainpanel::kLegend, rows);
        int shown = -1;
        if (rows == 0) {
            // With no legend rows left, the style panel is reset to fixed defaults.
            showStyles(0xFFFFFF, 0, 0, 0);
        } else if (ui::GetCtrlVal(main, mainpanel::kLegend, shown) >= 0 && shown >= 0 && shown < p.plotItemCount) {
            showItemStyles(static_cast<size_t>(shown));
            // The item selected in the legend becomes the one shown in the style panel and the
            // plot-item list.
            ui::SetCtrlIndex(main, mainpanel::kPlotItems, shown);
        }
    }

    int legendAfter = 0;
    ui::GetNumListItems(main, mainpanel::kLegend, legendAfter);
    // Going from no rows to some, or from some to none, needs a full redraw that also sets up the
    // axes. Otherwise only this item changes, and nothing is redrawn while the graph is zoomed.
    if (legendBefore == 0 || legendAfter == 0)
        PlotDataFromList(-1, kind);
    else if (!s.graphAxis.graphZoomed)
        PlotDataFromList(item, kind);
    ui::SetWaitCursor(0);
}

void DrawCombinedPlot(int a, int b, int op) {
    ViewerState& s = viewerState();
    const int gp = graphPanel();
    const bool german = germanTexts();
    ui::DeleteGraphPlot(gp, kMainGraph, -1);
    clearItemPlots(s.plotItems);
    // DeleteGraphPlot with -1 has already removed the pre-trigger mark, so only its handle is
    // cleared.
    s.plotItems.preTriggerPlot = 0;
    const lst::ListType& list = s.analysis.recordList;
    const size_t n = lst::ListNumItems(list);
    if (op == CombineXY) {
        setAutoscale(ui::VAL_XAXIS);
        setAutoscale(ui::VAL_LEFT_YAXIS);
        nameXYAxes(a, b);
    } else {
        setName(ui::ATTR_YNAME, combinedYName(german));
        // Combined values are plotted against the record index, so X is fixed at 0 to the record
        // count.
        ui::SetAxisScalingMode(gp, kMainGraph, ui::VAL_XAXIS, ui::VAL_MANUAL, 0, static_cast<double>(n));
        setName(ui::ATTR_XNAME, timeXName(german));
    }
    const std::vector<double> A = itemColumn(list, a, s.analysis.dataKind);
    const std::vector<double> B = itemColumn(list, b, s.analysis.dataKind);
    ui::PlotStyle style;
    style.color = kCombinedColor;
    style.pointFrequency = 1;
    if (op == CombineXY) {
        // XY needs two non-empty columns of equal length; otherwise only the axis names change.
        if (A.empty() || A.size() != B.size()) return;
        style.plotStyle = ui::VAL_SCATTER;
        style.pointStyle = ui::VAL_EMPTY_CIRCLE;
        ui::PlotXY(gp, kMainGraph, A.data(), B.data(), A.size(), style);
        return;
    }
    const std::vector<double> combined = combine(A, B, op);
    // combine returns an empty result for an unknown operation or for columns of different
    // lengths; then nothing is drawn.
    if (combined.empty()) return;
    style.plotStyle = ui::VAL_THIN_LINE;
    style.lineStyle = ui::VAL_SOLID;
    ui::PlotY(gp, kMainGraph, combined.data(), combined.size(), style);
}

}  // namespace viewer::graph
