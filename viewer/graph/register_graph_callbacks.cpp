/*
 * Registers the graph's control callbacks by name, so the UI can find each handler from a string.
 * A table pairs each name with its function, and the registrations run in table order. Each string
 * has to match the name the handler is looked up by, so renaming a function in the table leaves
 * its string to be kept in step.
 */
#include "platform/ui/events.h"
#include "viewer/graph/graph_callbacks.h"

namespace viewer::graph {

void registerGraphCallbacks() {
    const struct {
        const char* name;
        ui::CtrlCallback fn;
    } callbacks[] = {
        {"GrCallback", GrCallback},
        {"cbRedCursor", cbRedCursor},
        {"cbBlackCursor", cbBlackCursor},
        {"cbDifference", cbDifference},
        {"cbRedMin", cbRedMin},
        {"cbRedMax", cbRedMax},
        {"cbBlackMin", cbBlackMin},
        {"cdBlackMax", cdBlackMax},
        {"cbZoomX", cbZoomX},
        {"cbZoomY", cbZoomY},
        {"cbZoomXY", cbZoomXY},
        {"cbZoom", cbZoom},
        {"cbRestore", cbRestore},
        {"cbZoomNew", cbZoomNew},
        {"cbListSignals", cbListSignals},
        {"cbKindOfPlot", cbKindOfPlot},
        {"cbPlot1", cbPlot1},
        {"cbPlot2", cbPlot2},
        {"cbSign", cbSign},
        {"cbPlotted", cbPlotted},
        {"cbSignalFeaturesOK", cbSignalFeaturesOK},
        {"cbFreq", cbFreq},
        {"cbRatedPlot", cbRatedPlot},
        {"cbFormatGraphOK", cbFormatGraphOK},
        {"cbFormatGraphCancel", cbFormatGraphCancel},
    };
    // Each pair is registered once, in the order listed.
    for (const auto& c : callbacks) ui::registerCallback(c.name, c.fn);
}

}  // namespace viewer::graph
