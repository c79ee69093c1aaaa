/*
 * Reads and places the two cursors of the analysis panel's overview graph. The records between
 * their x positions form the analysis window, which windowFromCursors turns into record numbers.
 */
#include "viewer/launcher/overview_cursors.h"

#include "platform/ui/axes.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "viewer/panels/kdview_ids.h"

namespace viewer {

WindowRecords overviewWindow(int analysisPanel) {
    double x1 = 0, x2 = 0, y = 0;
    // Only each cursor's x is used; y is written by both calls and then ignored.
    ui::GetGraphCursor(analysisPanel, analysispanel::kOverview, 1, x1, y);
    ui::GetGraphCursor(analysisPanel, analysispanel::kOverview, 2, x2, y);
    return windowFromCursors(x1, x2);
}

void coverWholeOverview(int analysisPanel) {
    int xMode = 0, yMode = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    ui::GetAxisRange(analysisPanel, analysispanel::kOverview, xMode, xMin, xMax, yMode, yMin, yMax);
    ui::SetGraphCursor(analysisPanel, analysispanel::kOverview, 1, xMin, yMin);
    ui::SetGraphCursor(analysisPanel, analysispanel::kOverview, 2, xMax - 1, yMax);
    int result = 0;
    // The commit runs the overview's own callback as if the user had moved the cursors.
    ui::CallCtrlCallback(analysisPanel, analysispanel::kOverview, ui::EVENT_COMMIT, 0, 0, &result);
}

}  // namespace viewer
