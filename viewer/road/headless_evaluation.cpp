/*
 * Runs a whole project evaluation through the viewer's own panels, with a scripted host answering
 * every question. evaluateProject queues the header path for the file selection, starts the
 * viewer, checks that the project opened and reads the overview window's dates. startKind then
 * selects EN 50160 and fires Start; readProtocol copies the lamps and verdict rows off the
 * protocol panel and closes it. The same follows for dips, read by readDips. Messages and write
 * failures are collected only from what was added during this call.
 */
#include "viewer/road/headless_evaluation.h"

#include <algorithm>
#include <cstddef>

#include "platform/fileio/fileio.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/textbox.h"
#include "viewer/app/start_viewer.h"
#include "viewer/launcher/overview_cursors.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/report_file.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/writes/write_failures.h"

namespace viewer {
namespace {

// The protocol's lamps in the order of its sections.
constexpr int kLamps[] = {16, 15, 14, 7, 6, 5, 13, 12, 11, 17, 3, 4, 10, 9, 8};

int startKind(int kind) {
    const int panel = viewerPanels().analysisPanel;
    ui::SetCtrlVal(panel, analysispanel::kAnalysisKind, kind);
    // The value-changed event lets the panel react to the new kind as if a user had picked it
    // before Start is committed; the result of Start's callback is returned.
    ui::fireCtrlEvent(panel, analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
    return ui::fireCtrlEvent(panel, analysispanel::kStart, ui::EVENT_COMMIT);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void readProtocol(ProjectEvaluation& out) {
    const int panel = viewerPanels().enProtocolPanel;
    if (panel <= 0) return;
    for (int led : kLamps) {
        ProtocolLamp lamp;
        // It starts at 1, so a lamp whose value cannot be read counts as failed.
        int state = 1;
        ui::GetCtrlAttribute(panel, led, ui::ATTR_LABEL_TEXT, lamp.label);
        ui::GetCtrlVal(panel, led, state);
        lamp.pass = state == 0;
        out.lamps.push_back(lamp);
    }
    int lines = 0;
    ui::GetNumTextBoxLines(panel, enprotocolpanel::kText, lines);
    for (int i = 0; i < lines; ++i) {
        std::string line;
        ui::GetTextBoxLine(panel, enprotocolpanel::kText, i, line);
        // Trailing spaces are cut first, so a padded row still ends in pass or fail.
        line = trimmed(line);
        if (endsWith(line, "pass") || endsWith(line, "fail")) out.verdictRows.push_back(line);
    }
    // The protocol's Close: the panel goes, its results stay.
    ui::fireCtrlEvent(panel, enprotocolpanel::kClose, ui::EVENT_COMMIT);
}

void readDips(ProjectEvaluation& out) {
    const int panel = viewerPanels().dipsPanel;
    if (panel <= 0) return;
    int rows = 0;
    ui::GetNumListItems(panel, dipspanel::kTable, rows);
    for (int i = 0; i < rows; ++i) {
        std::string label;
        ui::GetLabelFromIndex(panel, dipspanel::kTable, i, label);
        (label.rfind("dip", 0) == 0 ? out.dips : out.swells) += 1;
    }
}

std::string existing(const std::string& path) { return fileio::FileExists(path) ? path : std::string(); }

}  // namespace

ProjectEvaluation evaluateProject(const std::string& headerPath, ui::ScriptedHost& host) {
    ProjectEvaluation out;
    // These counts are taken before the run, so only calls and failures added during this
    // evaluation are reported.
    const size_t before = host.calls().size();
    const size_t failedBefore = writeFailures().size();
    // Queued before startViewer, whose file selection takes it.
    host.answerPath(headerPath);
    if (startViewer() == 0) {
        const ViewerState& s = viewerState();
        const ViewerPanels& p = viewerPanels();
        out.opened =
            s.project.projectPath == headerPath && !s.project.recordsPerFile.empty() && s.project.recordsPerFile[0] > 0;
        if (out.opened) {
            // The load counted the parts: the window only has to cover them all.
            coverWholeOverview(p.analysisPanel);
            out.firstRecord = ui::ctrlText(p.analysisPanel, analysispanel::kFirstDate) + " " +
                              ui::ctrlText(p.analysisPanel, analysispanel::kFirstTime);
            out.lastRecord = ui::ctrlText(p.analysisPanel, analysispanel::kLastDate) + " " +
                             ui::ctrlText(p.analysisPanel, analysispanel::kLastTime);
            out.duration = ui::ctrlText(p.analysisPanel, analysispanel::kDuration);

            out.enResult = startKind(AnalysisEN50160);
            readProtocol(out);
            // A report path is looked for only when Start returned 0 and the protocol panel gave
            // lamps; an absent file leaves the string empty.
            if (out.enResult == 0 && !out.lamps.empty())
                out.enReport = existing(ReportFileName(headerPath, kENProtocolPanelId, enprotocolpanel::kText));
            out.dipsResult = startKind(AnalysisDips);
            readDips(out);
            if (out.dipsResult == 0)
                out.dipsReport = existing(ReportFileName(headerPath, kDipsPanelId, dipspanel::kTable));
        }
    }
    const std::vector<writer::WriteFailure> failures = writeFailures();
    out.writeFailures.assign(failures.begin() + static_cast<std::ptrdiff_t>(failedBefore), failures.end());
    const std::vector<ui::PopupCall> calls = host.calls();
    for (size_t i = before; i < calls.size(); ++i)
        if (calls[i].kind == ui::PopupKind::Message) out.messages.push_back(calls[i].title + ": " + calls[i].text);
    return out;
}

}  // namespace viewer
