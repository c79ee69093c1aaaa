/*
 * Runs the EN 50160 protocol on the viewer's state and shows it on a freshly loaded protocol
 * panel. CalculateENFromBuffer loads and localizes the panel, builds the input with
 * protocolInputOf and hands it to the evaluating overload. Only a complete protocol is drawn with
 * showENProtocol and stored; otherwise the panel is discarded and its handle reset to 0.
 * showENProtocol writes the text lines, the 95 % guide line, one bar and lamp per verdict, and the
 * X axis names from barGroups.
 */
#include "viewer/results/en_protocol_panel.h"

#include <algorithm>

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/graph.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/textbox.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"

namespace viewer {
namespace {

// The top of the chart's percent scale; a failed bar's frame reaches up to it.
constexpr double kFullBar = 100;
constexpr double kBarWidth = 0.1;

}  // namespace

std::vector<ENBarGroup> barGroups(const std::vector<ENVerdict>& verdicts, int language) {
    // Short names: the chart gives each criterion little more than its bars'
    // width; the frequency's are its bands in Hz.
    struct Named {
        ENKey key;
        const char *english, *german;
    };
    static constexpr Named kNames[] = {
        {ENKey::SlowVoltage, "U", "U"},
        {ENKey::Thd, "THD", "THD"},
        {ENKey::Harmonics, "Harm", "OS"},
        {ENKey::Frequency,
         "\xB1"
         "0.5",
         "\xB1"
         "0,5"},
        {ENKey::FrequencyWide, "48-53", "48-53"},
        {ENKey::Unbalance, "Unb.", "Uns."},
        {ENKey::Flicker, "Plt", "Plt"},
    };
    std::vector<ENBarGroup> groups;
    for (const Named& n : kNames) {
        double first = 0, last = 0;
        bool any = false;
        for (const ENVerdict& v : verdicts) {
            if (v.key != n.key) continue;
            // The first matching verdict sets both first and last; later verdicts can only widen
            // that range.
            first = any ? std::min(first, v.barX) : v.barX;
            last = any ? std::max(last, v.barX) : v.barX;
            any = true;
        }
        // The name sits midway between the left edge of the first bar and the right edge of the
        // last: bars at 1.0 and 1.2 give (1.0 + 1.2 + 0.1) / 2 = 1.15. Groups follow the order of
        // kNames, a criterion with no verdicts gets no name, and any language other than 1 takes
        // English.
        if (any) groups.push_back({language == 1 ? n.german : n.english, (first + last + kBarWidth) / 2});
    }
    return groups;
}

ENProtocolInput protocolInputOf(const ViewerState& s) {
    ENProtocolInput in;
    in.records = lst::ListItemsAs<ENRecord>(s.analysis.recordList);
    in.referenceVoltage = s.project.referenceVoltage;
    in.language = s.languageState.language;
    in.projectPath = s.project.projectPath;
    in.texts.projectTitle = s.project.projectTitle;
    in.texts.measurementPlace = s.project.measurementPlace;
    for (size_t i = 0; i < 6; ++i) in.texts.descriptionLines[i] = s.project.descriptionLines[i];
    return in;
}

void showENProtocol(int panel, const ENProtocol& protocol, int language) {
    const int graph = enprotocolpanel::kBars;
    for (const std::string& line : protocol.boxLines) ui::InsertTextBoxLine(panel, enprotocolpanel::kText, -1, line);
    const ENGuideLine& g = kNinetyFiveLine;
    ui::PlotLine(panel, graph, g.x0, g.y, g.x1, g.y, g.colour);
    ui::PlotText(panel, graph, g.x0, g.y, g.text, "meta", g.colour, ui::VAL_TRANSPARENT);
    for (const ENVerdict& v : protocol.verdicts) {
        const int colour = v.pass ? kPassColour : kFailColour;
        ui::PlotRectangle(panel, graph, v.barX, 0, v.barX + kBarWidth, v.percent, colour, colour);
        // A failed bar's whole column is framed: a fail at 0 % has no bar to see.
        if (!v.pass)
            ui::PlotRectangle(panel, graph, v.barX, 0, v.barX + kBarWidth, kFullBar, kFailColour, ui::VAL_TRANSPARENT);
        // Lamp value 1 means failed and 0 means passed; the headless evaluation reads 0 as pass.
        ui::SetCtrlVal(panel, v.led, v.pass ? 0 : 1);
    }
    // Label strings are used in place of the numeric X axis labels, so only the group names are
    // shown.
    ui::SetCtrlAttribute(panel, graph, ui::ATTR_XUSE_LABEL_STRINGS, 1);
    ui::ClearAxisItems(panel, graph, ui::VAL_XAXIS);
    for (const ENBarGroup& b : barGroups(protocol.verdicts, language))
        ui::InsertAxisItem(panel, graph, ui::VAL_XAXIS, -1, b.name, b.centre);
}

bool CalculateENFromBuffer() {
    ViewerState& s = viewerState();
    ViewerPanels& panels = viewerPanels();
    const LanguageState& l = s.languageState;
    const std::string& labels = l.labelFile();
    ui::SetWaitCursor(1);
    const int panel = ui::LoadPanel(0, kViewerResourceFile, kENProtocolPanelId);
    // A failed load leaves enProtocolPanel unchanged and evaluates nothing.
    if (panel < 0) {
        ui::SetWaitCursor(0);
        return false;
    }
    panels.enProtocolPanel = panel;
    ui::LocalizePanel(panel, labels);
    ui::SetPanelAttribute(panel, ui::ATTR_CONFORM_TO_SYSTEM, 0);
    ui::InstallPopup(panel);
    ui::LocalizePanel(panel, labels);
    ui::ResetTextBox(panel, enprotocolpanel::kText, "");

    // The overload taking an ENProtocolInput does the evaluation; this one only manages the panel
    // around it.
    const ENProtocol protocol = CalculateENFromBuffer(protocolInputOf(s));
    if (protocol.status != ENProtocolStatus::Complete) {
        ui::DiscardPanel(panel);
        // Reset to 0 so that code reading the protocol panel, such as readProtocol, sees no panel.
        panels.enProtocolPanel = 0;
        ui::SetWaitCursor(0);
        return false;
    }
    showENProtocol(panel, protocol, l.language);
    storeProtocolResults(evaluationState(), protocol);
    ui::SetWaitCursor(0);
    return true;
}

}  // namespace viewer
