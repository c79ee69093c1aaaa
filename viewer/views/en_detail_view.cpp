// The EN 50160 detail view: one criterion's curves against its limit band on
// a popup over the protocol, with extremes, record times and the verdict.
#include <string>
#include <vector>

#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/localize.h"
#include "platform/ui/output.h"
#include "platform/ui/panels.h"
#include "shared/time_text.h"
#include "viewer/en50160/en_record.h"
#include "viewer/export/print_notice.h"
#include "viewer/graph/time_axis.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/localized_popup.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/views/en_detail.h"
#include "viewer/views/view_callbacks.h"

namespace viewer {
namespace {

using namespace endetailpanel;

// The band's colour serves as both its frame and its fill.
constexpr int kBandColour = 0xFFFF00;
constexpr int kGridColour = 0xA0A0A0;
// Curve colours by phase index 0-2, the same index that the read-out control arrays use.
constexpr int kCurveColours[3] = {0xFF0000, 0x00FF00, 0x0000FF};

// Read-out controls per phase.
constexpr int kMaxText[3] = {11, 7, 3}, kMinText[3] = {8, 4, 2};
constexpr int kMaxTime[3] = {14, 10, 6}, kMinTime[3] = {13, 9, 5};
// Controls for the value count and the first and last record stamps, filled when the view opens.
constexpr int kValueCount = 12, kLastRecord = 15, kFirstRecord = 16, kBandText = 17, kTitle = 18;
// The phase 1 label, cleared when a criterion has one phase so that its lone read-outs carry no
// phase name.
constexpr int kPhase1Label = 26;
// Shown with the phase 2 and 3 read-outs only.
const std::vector<int> kPhase23Controls = {2, 3, 4, 5, 6, 7, 9, 10, 24, 25};

// The protocol's evaluated records, read from the analysis record list; cbDet and cbChangeOrder
// both take them anew.
std::span<const ENRecord> enRecords() { return lst::ListItemsAs<ENRecord>(viewerState().analysis.recordList); }

std::string stampText(const ENRecord& r) {
    return fmt::Fmt("%s  %s", kd::LongRVT2Date(r.date, kd::kViewerDateSeparator), kd::LongRVT2Time(r.time));
}

// Reads the order control and clamps it to 1-40, writing a clamped value back so the control shows
// the order that is drawn: 0 becomes 1, and 45 becomes 40.
int harmonicOrder(int panel) {
    int h = 2;
    ui::GetCtrlVal(panel, kOrder, h);
    if (h < 1 || h > 40) {
        h = h < 1 ? 1 : 40;
        ui::SetCtrlVal(panel, kOrder, h);
    }
    return h;
}

void showPhases23(int panel, bool visible) {
    ui::SetAttributeForCtrls(panel, ui::ATTR_VISIBLE, visible ? 1 : 0, kPhase23Controls);
    // Phases 2 and 3 share one visibility switch, and the phase 1 label reads UL1 only beside
    // them.
    ui::SetCtrlAttribute(panel, kPhase1Label, ui::ATTR_LABEL_TEXT, std::string(visible ? "UL1" : ""));
}

void showVerdict(int panel, bool pass) {
    const char* name = pass ? "pass" : "fail";
    // The picture comes from pass.bmp or fail.bmp in the current folder. Its label is set too,
    // because printedReadouts prints it as the verdict.
    ui::DisplayImageFile(panel, kPicture, fileio::joinPath(fileio::currentFolder(), std::string(name) + ".bmp"));
    ui::SetCtrlAttribute(panel, kPicture, ui::ATTR_LABEL_TEXT, std::string(name));
}

// Passes only when every listed LED on the protocol panel reads 0; an empty list passes.
bool ledsPass(int protocolPanel, const std::vector<int>& leds) {
    for (int led : leds) {
        int v = 0;
        ui::GetCtrlVal(protocolPanel, led, v);
        if (v != 0) return false;
    }
    return true;
}

// The order must be 1-40, which harmonicOrder ensures before each call.
bool harmonicPasses(int order) { return evaluationState().harmonicFailed[order - 1] == 0; }

// The band, the texts, one curve per phase with its extremes, the Y axis and
// the grid with record times.
void drawCriterion(int panel, int button, int order, std::span<const ENRecord> records) {
    const DetailCriterion c = detailCriterion(button, order, viewerState().project.referenceVoltage);
    // One x position per value: 144 records of 60 frequencies give a width of 8640.
    const double width = static_cast<double>(records.size()) * c.valuesPerRecord;
    ui::PlotRectangle(panel, kGraph, 0, c.bandBottom, width, c.bandTop, kBandColour, kBandColour);
    // The axis range starts from the band and widens to every phase's extremes, so the band and
    // the curves both stay in view.
    double top = c.bandTop, bottom = c.bandBottom;
    ui::SetCtrlVal(panel, kTitle, c.title);
    ui::SetCtrlAttribute(panel, kGraph, ui::ATTR_YNAME, c.yName);
    ui::SetCtrlVal(panel, kBandText, c.bandText);

    std::vector<int> curves;
    for (int p = 0; p < c.phases; ++p) {
        const std::vector<double> values = detailValues(records, button, p, order, evaluationState().fundamentalMean);
        // Read-outs of a phase with no finite value are left as the panel had them.
        if (const std::optional<DetailExtremes> e = detailExtremes(values)) {
            if (e->max > top) top = e->max;
            if (e->min < bottom) bottom = e->min;
            ui::SetCtrlVal(panel, kMaxText[p], fmt::Fmt(c.readout, e->max));
            ui::SetCtrlVal(panel, kMinText[p], fmt::Fmt(c.readout, e->min));
            // detailRecordOf maps a value index to its 1-based record: index 125 with 60 values
            // per record is record 3, which is records[2].
            ui::SetCtrlVal(panel, kMaxTime[p], stampText(records[detailRecordOf(e->kmax, c.valuesPerRecord) - 1]));
            ui::SetCtrlVal(panel, kMinTime[p], stampText(records[detailRecordOf(e->kmin, c.valuesPerRecord) - 1]));
        }
        ui::PlotStyle style;
        style.color = kCurveColours[p];
        style.plotStyle = ui::VAL_THIN_LINE;
        style.pointStyle = ui::VAL_NO_POINT;
        style.lineStyle = ui::VAL_SOLID;
        curves.push_back(ui::PlotY(panel, kGraph, values.data(), values.size(), style));
    }
    // With no valid range the Y axis keeps its scaling.
    if (const std::optional<AxisSpan> axis = detailAxis(bottom, top))
        ui::SetAxisScalingMode(panel, kGraph, ui::VAL_LEFT_YAXIS, ui::VAL_MANUAL, axis->lo, axis->hi);
    // The band and the grid run from frame to frame: no room beside the records.
    if (width > 0) ui::SetAxisScalingMode(panel, kGraph, ui::VAL_XAXIS, ui::VAL_MANUAL, 0, width);
    graph::DrawCustomAxis(panel, kGraph, kGridColour, 0, -1, 10, 1, c.valuesPerRecord);
    // Each curve that was plotted (a handle above 0) gets z-plane position 0 after the band and
    // the grid are drawn.
    for (int plot : curves)
        if (plot > 0) ui::SetPlotAttribute(panel, kGraph, plot, ui::ATTR_PLOT_ZPLANE_POSITION, 0);
}

std::string labelOf(int panel, int control) {
    std::string label;
    ui::GetCtrlAttribute(panel, control, ui::ATTR_LABEL_TEXT, label);
    return label;
}

// "label: value" of each control, two blanks apart.
std::string readoutLine(int panel, const std::vector<int>& controls) {
    std::string line;
    for (int control : controls) {
        if (!line.empty()) line += "  ";
        line += labelOf(panel, control) + ": " + ui::ctrlText(panel, control);
    }
    return line;
}

// What the view reads out beside its graph, for the page under the graph.
std::string printedReadouts(int panel) {
    // The band text line, then the verdict from the picture label, one line per visible phase, and
    // the count and record stamps.
    std::string text = readoutLine(panel, {kBandText}) + "\n" + labelOf(panel, kPicture) + "\n";
    const int phaseNames[3] = {kPhase1Label, 24, 25};
    for (int p = 0; p < 3; ++p) {
        int visible = 0;
        // A phase counts as shown when its minimum read-out is visible. The single-phase criteria
        // print one line, and since the phase 1 label is then empty, that line has no phase
        // prefix.
        ui::GetCtrlAttribute(panel, kMinText[p], ui::ATTR_VISIBLE, visible);
        if (!visible) continue;
        const std::string phase = labelOf(panel, phaseNames[p]);
        text += (phase.empty() ? "" : phase + "  ") +
                readoutLine(panel, {kMinText[p], kMinTime[p], kMaxText[p], kMaxTime[p]}) + "\n";
    }
    return text + readoutLine(panel, {kValueCount, kFirstRecord, kLastRecord}) + "\n";
}

}  // namespace

int cbDet(int panel, int control, int event, void*, int, int) {
    // Events other than a commit, and controls other than detail buttons, are ignored.
    if (event != ui::EVENT_COMMIT || !isDetailButton(control)) return 0;
    const std::span<const ENRecord> records = enRecords();
    // Only a protocol's records can be shown; without them nothing opens.
    if (records.empty()) return 0;
    const int detail = ui::LoadPanel(0, kViewerResourceFile, kENDetailPanelId);
    // -1 when the panel cannot be loaded; nothing else has been changed yet.
    if (detail < 0) return -1;
    ui::SetPanelAttribute(detail, ui::ATTR_CONFORM_TO_SYSTEM, 0);
    installLocalizedPopup(detail);
    // Stored so that cbChangeOrder finds the open view and cbENDetOK can clear it.
    viewerPanels().enDetailPanel = detail;

    // Order 1 serves only to read the layout (phases, values per record and LEDs); the harmonic
    // order is read from its control below.
    const DetailCriterion c = detailCriterion(control, 1, viewerState().project.referenceVoltage);
    ui::SetCtrlVal(detail, kFirstRecord, stampText(records.front()));
    ui::SetCtrlVal(detail, kLastRecord, stampText(records.back()));
    const long long n = static_cast<long long>(records.size());
    // 144 frequency records read "8640 values over 10 seconds"; the other criteria count one value
    // per record.
    ui::SetCtrlVal(detail, kValueCount,
                   c.valuesPerRecord == kENSlots ? fmt::Fmt("%i values over 10 seconds", 60 * n)
                                                 : fmt::Fmt("%i values over 10 minutes", n));
    ui::SetCtrlAttribute(detail, kOrder, ui::ATTR_VISIBLE, control == DetailHarmonics ? 1 : 0);
    showPhases23(detail, c.phases == 3);

    const int order = control == DetailHarmonics ? harmonicOrder(detail) : 1;
    // The harmonics take their verdict from the evaluation's per-order failures. The other
    // criteria read the row's LEDs on panel, the protocol panel whose button fired.
    showVerdict(detail, control == DetailHarmonics ? harmonicPasses(order) : ledsPass(panel, c.leds));
    drawCriterion(detail, control, order, records);
    return 0;
}

int cbChangeOrder(int, int, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    const int detail = viewerPanels().enDetailPanel;
    // Without an open detail view, a change of order has nothing to redraw.
    if (detail <= 0) return 0;
    // All plots are deleted (-1) before the redraw, so the previous order's band and curves do not
    // stay.
    ui::DeleteGraphPlot(detail, kGraph, -1);
    // The harmonic view always has three phases.
    showPhases23(detail, true);
    const int order = harmonicOrder(detail);
    const std::span<const ENRecord> records = enRecords();
    showVerdict(detail, harmonicPasses(order));
    ui::SetCtrlAttribute(detail, kGraph, ui::ATTR_YFORMAT_SCALING, 1);
    ui::SetCtrlAttribute(detail, kGraph, ui::ATTR_YFORMAT_EXPONENT, 1);
    // With no records, the panel shows the new verdict but no curves.
    if (!records.empty()) drawCriterion(detail, DetailHarmonics, order, records);
    return 0;
}

int cbENDetOK(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    ui::RemovePopup(0);
    ViewerPanels& p = viewerPanels();
    // The stored panel is cleared only when it is this one.
    if (p.enDetailPanel == panel) p.enDetailPanel = 0;
    ui::DiscardPanel(panel);
    return 0;
}

// The view prints as every graph prints, drawn anew for the page, with the
// view's title over it and its read-outs under it: a picture of the panel
// would be a screen raster.
int cbENDetPrint(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    std::string title, label;
    ui::GetCtrlVal(panel, kTitle, title);
    ui::GetCtrlAttribute(panel, kGraph, ui::ATTR_LABEL_TEXT, label);
    // The graph's label is replaced by the view's title for the print, then restored right after
    // it and before the status is reported.
    ui::SetCtrlAttribute(panel, kGraph, ui::ATTR_LABEL_TEXT, title);
    const int status = ui::PrintCtrlWithText(panel, kGraph, printedReadouts(panel), "", 1, 0);
    ui::SetCtrlAttribute(panel, kGraph, ui::ATTR_LABEL_TEXT, label);
    reportPrintStatus(status);
    return 0;
}

}  // namespace viewer
