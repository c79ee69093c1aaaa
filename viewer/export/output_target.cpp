/*
 * Keeps the output target in the viewer state, so each handler and command reads the control last
 * chosen. It also opens the context menu with its items dimmed to the target's kind.
 */
#include "viewer/export/output_target.h"

#include "platform/ui/menus.h"
#include "viewer/export/popup_menu_items.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {

OutputTarget outputTarget() {
    const OutputTargetState& t = viewerState().outputTarget;
    return {t.outputTargetPanel, t.outputTargetControl};
}

void setOutputTarget(OutputTarget target) {
    OutputTargetState& t = viewerState().outputTarget;
    t.outputTargetPanel = target.panel;
    t.outputTargetControl = target.control;
}

// Graphs get items 3 to 5, text targets 5 and 6, tables 6 only; item 7 is dimmed for every kind.
void runContextMenu(TargetKind kind, int panel, int top, int left) {
    switch (kind) {
    case TargetKind::Graph:
        SetPopupMenuDimmed(0, 0, 0, 1, 1);
        break;
    case TargetKind::Text:
        SetPopupMenuDimmed(1, 1, 0, 0, 1);
        break;
    case TargetKind::Table:
        SetPopupMenuDimmed(1, 1, 1, 0, 1);
        break;
    }
    ui::RunPopupMenu(viewerPanels().popupMenuBar, popupmenu::kMenu, panel, top, left);
}

}  // namespace viewer
