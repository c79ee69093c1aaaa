// The main graph's own events: cursor read-outs on a commit, the rubber band
// while its toggle is on, the context menu and Ctrl+C.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/output.h"
#include "viewer/export/popup_menu_items.h"
#include "viewer/graph/cursor_readouts.h"
#include "viewer/graph/cursor_styles.h"
#include "viewer/graph/graph_callbacks.h"
#include "viewer/graph/graph_kinds.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/rubber_band.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

// Ctrl+C, as a keypress reports it: the menu-key modifier combined with the character.
constexpr int kCopyKey = ui::VAL_MENUKEY_MODIFIER | 'C';

// One data cursor's main-panel controls: its on/off toggle and its X and Y read-outs.
struct Readouts {
    int toggle, x, y;
};

// The read-outs of data cursor c and the other cursor's position less c's.
void fillReadouts(int panel, int control, int c) {
    const Readouts r = c == RedCursor ? Readouts{mainpanel::kRedCursor, mainpanel::kRedX, mainpanel::kRedY}
                                      : Readouts{mainpanel::kBlackCursor, mainpanel::kBlackX, mainpanel::kBlackY};
    // A cursor whose toggle is off is hidden, so moving it leaves its read-outs unchanged.
    if (!ui::ctrlInt(panel, r.toggle)) return;
    const lst::ListType& list = viewerState().analysis.recordList;
    const bool times = xShowsRecordTimes();
    double x = 0, y = 0;
    ui::GetGraphCursor(panel, control, c, x, y);
    ui::SetCtrlVal(panel, r.x, cursorXText(x, times, list));
    ui::SetCtrlVal(panel, r.y, numberText(y));
    // Runs after this cursor's own read-outs are written; FillDifferences returns at once unless
    // both toggles are on.
    FillDifferences(c);
}

void readouts(int panel, int control) {
    // This graph becomes the output target on every commit without a rubber band, as on a right
    // click.
    OutputTargetState& target = viewerState().outputTarget;
    target.outputTargetPanel = panel;
    target.outputTargetControl = control;
    int c = 0;
    // The active cursor is the one moved; zoom cursors 3 and 4 fill no read-outs.
    ui::GetActiveGraphCursor(panel, control, c);
    if (c == RedCursor || c == BlackCursor) fillReadouts(panel, control, c);
}

void contextMenu(int panel, int control, int top, int left) {
    OutputTargetState& target = viewerState().outputTarget;
    target.outputTargetPanel = panel;
    target.outputTargetControl = control;
    SetPopupMenuDimmed(0, 0, 0, 1, 1);
    ui::RunPopupMenu(viewerPanels().popupMenuBar, popupmenu::kMenu, panel, top, left);
}

void copyToClipboard(int panel, int control) {
    int bitmap = 0;
    // When the display bitmap cannot be taken, the clipboard is left unchanged. Otherwise the
    // bitmap is discarded after it is put on the clipboard, so each copy frees the bitmap it made.
    if (ui::GetCtrlDisplayBitmap(panel, control, 1, bitmap) < 0) return;
    ui::ClipboardPutBitmap(bitmap);
    ui::DiscardBitmap(bitmap);
}

}  // namespace

int GrCallback(int panel, int control, int event, void*, int eventData1, int eventData2) {
    // The rubber-band toggle changes what a commit or a value change means: with the toggle on,
    // they drive the rubber band, and no cursor read-outs are filled.
    const bool rubberBand = ui::ctrlInt(panel, mainpanel::kRubberBand) != 0;
    switch (event) {
    case ui::EVENT_COMMIT:
        if (rubberBand)
            rubberBandRelease(panel, control);
        else
            readouts(panel, control);
        break;
    case ui::EVENT_VAL_CHANGED:
        if (rubberBand) rubberBandDrag(panel, control);
        break;
    case ui::EVENT_RIGHT_CLICK:
        // The right click's two event data are passed to the popup menu as top and left.
        contextMenu(panel, control, eventData1, eventData2);
        break;
    case ui::EVENT_KEYPRESS:
        if (eventData1 == kCopyKey) copyToClipboard(panel, control);
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace viewer::graph
