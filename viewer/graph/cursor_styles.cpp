/*
 * Sets how the main graph's four cursors look and writes the data cursors' read-outs on the main
 * panel. SwitchZoomCursors gives zoom cursors 3 and 4 one shared style for a zoom mode.
 * SwitchCursor styles one data cursor, turns on snapping, and fills its X and Y read-outs from its
 * snapped position. FillDifferences writes the dX and dY read-outs, and DimDifferences enables or
 * dims the difference controls; both depend on the main panel's two cursor toggles, which
 * bothCursorsOn reads. Panel handles are looked up on each call, not kept.
 */
#include "viewer/graph/cursor_styles.h"

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "viewer/graph/cursor_readouts.h"
#include "viewer/graph/graph_kinds.h"
#include "viewer/graph/main_graph.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_state.h"

namespace viewer::graph {
namespace {

// A hidden cursor is not removed: it stays on the graph in this light grey, with no cross hair and
// no point.
constexpr int kHiddenColor = 0xE0E0E0;

// Colour, cross-hair style and point style together decide whether a cursor is seen, so hiding and
// showing always set all three.
void style(int cursor, int color, int crossHair, int point) {
    const int gp = graphPanel();
    ui::SetCursorAttribute(gp, kMainGraph, cursor, ui::ATTR_CURSOR_COLOR, color);
    ui::SetCursorAttribute(gp, kMainGraph, cursor, ui::ATTR_CROSS_HAIR_STYLE, crossHair);
    ui::SetCursorAttribute(gp, kMainGraph, cursor, ui::ATTR_CURSOR_POINT_STYLE, point);
}

}  // namespace

void SwitchZoomCursors(int mode) {
    int color = 0, crossHair = 0, point = 0;
    switch (mode) {
    case ZoomOff:
        color = kHiddenColor, crossHair = ui::VAL_NO_CROSS, point = ui::VAL_NO_POINT;
        break;
    case ZoomX:
        color = 0x000000, crossHair = ui::VAL_VERTICAL_LINE, point = ui::VAL_DOTTED_EMPTY_SQUARE;
        break;
    case ZoomY:
        color = 0x000000, crossHair = ui::VAL_HORIZONTAL_LINE, point = ui::VAL_DOTTED_EMPTY_SQUARE;
        break;
    case ZoomXY:
        color = 0x000000, crossHair = ui::VAL_LONG_CROSS, point = ui::VAL_SMALL_CROSS;
        break;
    // A value outside ZoomMode returns before any attribute is set, so both zoom cursors keep
    // their present look.
    default:
        return;
    }
    for (int c : {FirstZoomCursor, SecondZoomCursor}) style(c, color, crossHair, point);
}

void SwitchCursor(int on, int cursor) {
    // Only cursors 1 and 2 are data cursors; calls for the zoom cursors change nothing.
    if (cursor != RedCursor && cursor != BlackCursor) return;
    const int gp = graphPanel();
    double x = 0, y = 0;
    ui::GetGraphCursor(gp, kMainGraph, cursor, x, y);
    if (!on) {
        style(cursor, kHiddenColor, ui::VAL_NO_CROSS, ui::VAL_NO_POINT);
        return;
    }
    style(cursor, cursor == RedCursor ? 0xFF0000 : 0x000000, ui::VAL_SHORT_CROSS, ui::VAL_SMALL_CROSS);
    // A data cursor measures points of the plots: it snaps onto the nearest one.
    ui::SetCursorAttribute(gp, kMainGraph, cursor, ui::ATTR_CURSOR_MODE, ui::VAL_SNAP_TO_POINT);
    // Writing the old position back while snap mode is on moves the cursor onto a plot point, and
    // the second read fetches where it actually landed, so the read-outs match the drawn cursor.
    ui::SetGraphCursor(gp, kMainGraph, cursor, x, y);
    ui::GetGraphCursor(gp, kMainGraph, cursor, x, y);
    const int main = mainPanel();
    const bool red = cursor == RedCursor;
    // With record times on X, x = 4.6 reads the record drawn at round(4.6) = 5, which is list
    // position 6; otherwise the read-out is x itself.
    ui::SetCtrlVal(main, red ? mainpanel::kRedX : mainpanel::kBlackX,
                   cursorXText(x, xShowsRecordTimes(), viewerState().analysis.recordList));
    ui::SetCtrlVal(main, red ? mainpanel::kRedY : mainpanel::kBlackY, numberText(y));
}

namespace {

bool bothCursorsOn() {
    const int main = mainPanel();
    return ui::ctrlInt(main, mainpanel::kRedCursor) != 0 && ui::ctrlInt(main, mainpanel::kBlackCursor) != 0;
}

}  // namespace

void FillDifferences(int cursor) {
    // A zoom cursor, or either data cursor switched off, leaves the difference read-outs as they
    // are.
    if ((cursor != RedCursor && cursor != BlackCursor) || !bothCursorsOn()) return;
    const int gp = graphPanel(), main = mainPanel();
    double x = 0, y = 0, x2 = 0, y2 = 0;
    ui::GetGraphCursor(gp, kMainGraph, cursor, x, y);
    // The differences are the other cursor's position less this one's: with cursor 1 at x = 2 and
    // cursor 2 at x = 5 on a numeric axis, dX is 3 when called for cursor 1 and -3 for cursor 2.
    ui::GetGraphCursor(gp, kMainGraph, cursor == RedCursor ? BlackCursor : RedCursor, x2, y2);
    const lst::ListType& list = viewerState().analysis.recordList;
    // On a record-time axis dX is the time between the two records, always positive, so it does
    // not change with which cursor moved.
    ui::SetCtrlVal(main, mainpanel::kDeltaX,
                   xShowsRecordTimes() ? recordTimeDifference(x, x2, list) : numberText(x2 - x));
    ui::SetCtrlVal(main, mainpanel::kDeltaY, numberText(y2 - y));
}

void DimDifferences() {
    const int main = mainPanel();
    const bool both = bothCursorsOn();
    // With a cursor off, the toggle is cleared before it is dimmed, so shown below is false and
    // both read-outs are dimmed as well.
    if (!both) ui::SetCtrlVal(main, mainpanel::kDifference, 0);
    setDimmed(main, {mainpanel::kDifference}, both ? 0 : 1);
    const bool shown = both && ui::ctrlInt(main, mainpanel::kDifference) != 0;
    setDimmed(main, {mainpanel::kDeltaX, mainpanel::kDeltaY}, shown ? 0 : 1);
}

}  // namespace viewer::graph
