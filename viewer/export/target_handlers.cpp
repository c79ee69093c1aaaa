/*
 * Each handler records its control as the output target on its own set of events, and on a right
 * click opens the context menu for its kind at the mouse position. Graphs are recorded by panel
 * and control; the protocol, description and statistics results by their fixed resource-id
 * targets, so the commands can match them. Every handler returns 0.
 */
#include "viewer/export/target_handlers.h"

#include "platform/ui/events.h"
#include "viewer/export/output_target.h"

namespace viewer::output {
namespace {

// A graph of a result panel: the target on commit and left click.
int graphTarget(int panel, int control, int event, int top, int left) {
    if (event == ui::EVENT_COMMIT || event == ui::EVENT_LEFT_CLICK) setOutputTarget({panel, control});
    // The target is set again before the menu runs, so the commands act on the graph clicked even
    // without an earlier left click.
    if (event == ui::EVENT_RIGHT_CLICK) {
        setOutputTarget({panel, control});
        runContextMenu(TargetKind::Graph, panel, top, left);
    }
    return 0;
}

}  // namespace

int cbVector_U(int panel, int control, int event, void*, int top, int left) {
    return graphTarget(panel, control, event, top, left);
}

int cbVectorI(int panel, int control, int event, void*, int top, int left) {
    return graphTarget(panel, control, event, top, left);
}

int cbHarmGraph(int panel, int control, int event, void*, int top, int left) {
    return graphTarget(panel, control, event, top, left);
}

int cbENPicture(int panel, int control, int event, void*, int top, int left) {
    if (event == ui::EVENT_GOT_FOCUS) setOutputTarget({panel, control});
    if (event == ui::EVENT_RIGHT_CLICK) {
        setOutputTarget({panel, control});
        runContextMenu(TargetKind::Graph, panel, top, left);
    }
    return 0;
}

int cbDetGraph(int panel, int control, int event, void*, int top, int left) {
    if (event == ui::EVENT_RIGHT_CLICK) {
        setOutputTarget({panel, control});
        runContextMenu(TargetKind::Graph, panel, top, left);
    }
    return 0;
}

int cbENDescription(int panel, int control, int event, void*, int top, int left) {
    if (event == ui::EVENT_COMMIT || event == ui::EVENT_LEFT_CLICK || event == ui::EVENT_LOST_FOCUS)
        setOutputTarget({panel, control});
    if (event == ui::EVENT_RIGHT_CLICK) {
        // The right click names the protocol by its resource id, not by this panel's handle, so
        // the commands treat it as text and find its report.
        setOutputTarget(kProtocolText);
        runContextMenu(TargetKind::Text, panel, top, left);
    }
    return 0;
}

int cbPrDescr(int panel, int, int event, void*, int top, int left) {
    if (event == ui::EVENT_RIGHT_CLICK) {
        setOutputTarget(kDescriptionText);
        runContextMenu(TargetKind::Text, panel, top, left);
    }
    return 0;
}

// The control argument is ignored: any control wired here names the statistics table.
int cbStatResults(int panel, int, int event, void*, int top, int left) {
    if (event == ui::EVENT_GOT_FOCUS) setOutputTarget(kStatisticsTable);
    if (event == ui::EVENT_RIGHT_CLICK) {
        setOutputTarget(kStatisticsTable);
        runContextMenu(TargetKind::Table, panel, top, left);
    }
    return 0;
}

}  // namespace viewer::output
