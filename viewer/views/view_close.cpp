// Closing a spectrum or vector view: during the online view it ends that view
// and brings the analysis panel back; otherwise the view is only hidden.
#include "platform/list/list.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "viewer/state/localized_popup.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/views/view_callbacks.h"

namespace viewer {

int cbHarmPlot(int panel, int event, void*, int, int) {
    if (event != ui::EVENT_CLOSE) return 0;
    ViewerState& s = viewerState();
    if (s.analysis.onlineView != 1) {
        ui::HidePanel(panel);
        return 0;
    }
    s.analysis.onlineView = 0;
    lst::ListDispose(s.analysis.recordList);
    ViewerPanels& p = viewerPanels();
    installLocalizedPopup(p.analysisPanel);
    for (int* handle : {&p.harmonicsPanel, &p.vectorPanel})
        if (*handle == panel) *handle = 0;
    ui::DiscardPanel(panel);
    return 0;
}

}  // namespace viewer
