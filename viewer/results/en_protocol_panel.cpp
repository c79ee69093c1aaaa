#include "viewer/results/en_protocol_panel.h"

#include "platform/ui/attributes.h"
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

void showENProtocol(int panel, const ENProtocol& protocol) {
    const int graph = enprotocolpanel::kBars;
    for (const std::string& line : protocol.boxLines) ui::InsertTextBoxLine(panel, enprotocolpanel::kText, -1, line);
    const ENGuideLine& g = kNinetyFiveLine;
    ui::PlotLine(panel, graph, g.x0, g.y, g.x1, g.y, g.colour);
    ui::PlotText(panel, graph, g.x0, g.y, g.text, "meta", g.colour, ui::VAL_TRANSPARENT);
    for (const ENVerdict& v : protocol.verdicts) {
        const int colour = v.pass ? kPassColour : kFailColour;
        ui::PlotRectangle(panel, graph, v.barX, 0, v.barX + 0.1, v.percent, colour, colour);
        ui::SetCtrlVal(panel, v.led, v.pass ? 0 : 1);
    }
}

bool CalculateENFromBuffer() {
    ViewerState& s = viewerState();
    ViewerPanels& panels = viewerPanels();
    const LanguageState& l = s.languageState;
    const std::string& labels = l.labelFile();
    ui::SetWaitCursor(1);
    const int panel = ui::LoadPanel(0, kViewerResourceFile, kENProtocolPanelId);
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

    const ENProtocol protocol = CalculateENFromBuffer(protocolInputOf(s));
    if (protocol.status != ENProtocolStatus::Complete) {
        ui::DiscardPanel(panel);
        panels.enProtocolPanel = 0;
        ui::SetWaitCursor(0);
        return false;
    }
    showENProtocol(panel, protocol);
    storeProtocolResults(evaluationState(), protocol);
    ui::SetWaitCursor(0);
    return true;
}

}  // namespace viewer
