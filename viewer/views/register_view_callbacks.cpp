/*
 * Binds each view and event-navigation control callback to the name the resource tables use for
 * it. The panel callback is bound on its own, since panel callbacks take one argument fewer than
 * control callbacks.
 */
#include "platform/ui/events.h"
#include "viewer/events/event_navigation.h"
#include "viewer/views/view_callbacks.h"

namespace viewer {

void registerViewCallbacks() {
    // Each name must match the resource tables' spelling exactly; all entries share the
    // control-callback signature.
    const struct {
        const char* name;
        ui::CtrlCallback fn;
    } callbacks[] = {
        {"cbHarmSlider", cbHarmSlider},
        {"cbHarmSwitch", cbHarmSwitch},
        {"cbPhase", cbPhase},
        {"cbInsertHarmPlot", cbInsertHarmPlot},
        {"cbUnbalanceSlider", cbUnbalanceSlider},
        {"cbInsertVectU", cbInsertVectU},
        {"cbInsertVectI", cbInsertVectI},
        {"cbDet", cbDet},
        {"cbChangeOrder", cbChangeOrder},
        {"cbENDetOK", cbENDetOK},
        {"cbENDetPrint", cbENDetPrint},
        {"cbEventChange", cbEventChange},
        {"cbFirstEvent", cbFirstEvent},
        {"cbBackEvent", cbBackEvent},
        {"cbForwardEvent", cbForwardEvent},
        {"cbLastEvent", cbLastEvent},
        {"cbAnalysisMode", cbAnalysisMode},
        {"cbStartTime", cbStartTime},
        {"cbEventsList", cbEventsList},
    };
    for (const auto& c : callbacks) ui::registerCallback(c.name, c.fn);
    // cbHarmPlot serves as the close handler of both the spectrum and the vector panels.
    ui::registerPanelCallback("cbHarmPlot", cbHarmPlot);
}

}  // namespace viewer
