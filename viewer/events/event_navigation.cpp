/*
 * Handles the main panel's event stepping, event choice, analysis-kind ring and related controls
 * by setting other panels' controls and firing their callbacks. In the dip analysis the main event
 * list itself moves, and a row is shown through the dips table. In every other analysis showEvent
 * selects the row in the analysis panel's event list and reruns the analysis through its Start
 * button. It then re-checks the plot items that were checked before. eventStepTarget keeps the
 * index arithmetic apart from the controls.
 */
#include "viewer/events/event_navigation.h"

#include <algorithm>
#include <vector>

#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

bool dipAnalysis() { return viewerState().analysis.analysisKind == AnalysisDips; }

// A position whose check state cannot be read counts as unchecked.
std::vector<int> checkedPositions(int panel, int control) {
    std::vector<int> positions;
    int n = 0;
    ui::GetNumListItems(panel, control, n);
    for (int i = 0; i < n; ++i) {
        int checked = 0;
        if (ui::IsListItemChecked(panel, control, i, checked) == 0 && checked) positions.push_back(i);
    }
    return positions;
}

// Runs the analysis again for event k of the analysis panel's list and plots
// again what was plotted before.
void showEvent(int k) {
    const ViewerPanels& p = viewerPanels();
    int rows = 0;
    ui::GetNumListItems(p.analysisPanel, analysispanel::kEventFiles, rows);
    // k is checked against the analysis panel's list, although the caller may have taken it from
    // the main panel's list.
    if (k < 0 || k >= rows) return;
    // The checked positions are saved before Start fires and re-applied afterwards by position,
    // each with its own commit, as a user's click would.
    const std::vector<int> plotted = checkedPositions(p.mainPanel, mainpanel::kPlotItems);
    ui::SetCtrlIndex(p.analysisPanel, analysispanel::kEventFiles, k);
    ui::fireCtrlEvent(p.analysisPanel, analysispanel::kStart, ui::EVENT_COMMIT);
    for (int position : plotted) {
        ui::CheckListItem(p.mainPanel, mainpanel::kPlotItems, position, 1);
        ui::SetCtrlIndex(p.mainPanel, mainpanel::kPlotItems, position);
        ui::fireCtrlEvent(p.mainPanel, mainpanel::kPlotItems, ui::EVENT_COMMIT);
    }
}

int step(EventStep which, int panel, int event) {
    // Only commits act, and every path returns 0.
    if (event != ui::EVENT_COMMIT) return 0;
    int c = -1, n = 0;
    ui::GetCtrlIndex(panel, mainpanel::kEventList, c);
    ui::GetNumListItems(panel, mainpanel::kEventList, n);
    const bool dips = dipAnalysis();
    // c stays -1 when nothing is selected; eventStepTarget handles that case.
    const std::optional<int> k = eventStepTarget(which, dips, c, n);
    if (!k) return 0;
    if (dips) {
        ui::SetCtrlIndex(panel, mainpanel::kEventList, *k);
        // Firing value-changed lets the list's own callback show the row, as a user change would.
        ui::fireCtrlEvent(panel, mainpanel::kEventList, ui::EVENT_VAL_CHANGED);
    } else {
        showEvent(*k);
    }
    return 0;
}

}  // namespace

std::optional<int> eventStepTarget(EventStep which, bool dips, int c, int n) {
    if (dips) {
        switch (which) {
        case EventStep::First:
            // From c 3, First gives 0; at c 0, or with no selection (c -1), it gives nothing.
            return c <= 0 ? std::nullopt : std::optional<int>(0);
        case EventStep::Back:
            return c <= 0 ? std::nullopt : std::optional<int>(c - 1);
        case EventStep::Forward:
            // Forward from c 4 of n 5 gives nothing; from c -1 it gives 0.
            return c >= n - 1 ? std::nullopt : std::optional<int>(c + 1);
        case EventStep::Last:
            // Last compares for equality, so any c other than n - 1 moves to n - 1.
            return c == n - 1 ? std::nullopt : std::optional<int>(n - 1);
        }
        return std::nullopt;
    }
    int k = c;
    switch (which) {
    case EventStep::First:
        k = 0;
        break;
    case EventStep::Back:
        // With c 2 and n 5, Back gives 1 and Forward 3; at c 0 Back clamps to 0, and at c 4
        // Forward clamps to 4, and both return nothing.
        k = std::max(c - 1, 0);
        break;
    case EventStep::Forward:
        k = std::min(c + 1, n - 1);
        break;
    case EventStep::Last:
        k = n - 1;
        break;
    }
    // No target when the index would stay, so the event already shown is not analysed again.
    if (k == c) return std::nullopt;
    return k;
}

int cbEventChange(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    int k = -1;
    // No selection (-1) or a failed read does nothing.
    if (ui::GetCtrlIndex(panel, control, k) != 0 || k < 0) return 0;
    if (dipAnalysis()) {
        const int dips = viewerPanels().dipsPanel;
        ui::SetCtrlIndex(dips, dipspanel::kTable, k);
        // The double click on the dips table at the same index shows the dip, so the table's rows
        // must match the list's rows by index.
        ui::fireCtrlEvent(dips, dipspanel::kTable, ui::EVENT_LEFT_DOUBLE_CLICK);
    } else {
        showEvent(k);
    }
    return 0;
}

int cbFirstEvent(int panel, int, int event, void*, int, int) { return step(EventStep::First, panel, event); }
int cbBackEvent(int panel, int, int event, void*, int, int) { return step(EventStep::Back, panel, event); }
int cbForwardEvent(int panel, int, int event, void*, int, int) { return step(EventStep::Forward, panel, event); }
int cbLastEvent(int panel, int, int event, void*, int, int) { return step(EventStep::Last, panel, event); }

int cbAnalysisMode(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    const int analysis = viewerPanels().analysisPanel;
    int index = -1;
    if (ui::GetCtrlIndex(panel, control, index) != 0 || index < 0) return 0;
    // The main ring's index is copied to the analysis panel's ring, and its value-changed handling
    // runs before Start, so the new kind is in place when the analysis reruns.
    ui::SetCtrlIndex(analysis, analysispanel::kAnalysisKind, index);
    ui::fireCtrlEvent(analysis, analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
    ui::fireCtrlEvent(analysis, analysispanel::kStart, ui::EVENT_COMMIT);
    return 0;
}

int cbStartTime(int panel, int, int event, void*, int, int) {
    // The Start button is looked up on the same panel as this control.
    if (event == ui::EVENT_LEFT_DOUBLE_CLICK) ui::fireCtrlEvent(panel, analysispanel::kStart, ui::EVENT_COMMIT);
    return 0;
}

int cbEventsList(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT && event != ui::EVENT_VAL_CHANGED) return 0;
    int checked = 0;
    // Checking item 1 also checks item 0; unchecking item 1 leaves item 0 alone, and item 0 can
    // still be unchecked on its own.
    if (ui::IsListItemChecked(panel, control, 1, checked) == 0 && checked) ui::CheckListItem(panel, control, 0, 1);
    return 0;
}

}  // namespace viewer
