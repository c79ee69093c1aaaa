#include "viewer/launcher/overview_cursors.h"

#include "platform/ui/cursors.h"
#include "viewer/panels/kdview_ids.h"

namespace viewer {

WindowRecords overviewWindow(int analysisPanel) {
    double x1 = 0, x2 = 0, y = 0;
    ui::GetGraphCursor(analysisPanel, analysispanel::kOverview, 1, x1, y);
    ui::GetGraphCursor(analysisPanel, analysispanel::kOverview, 2, x2, y);
    return windowFromCursors(x1, x2);
}

}  // namespace viewer
