#pragma once
// The look of the main graph's four cursors and the read-outs of the two
// data cursors.
namespace viewer::graph {

// Styles zoom cursors 3 and 4 for a ZoomMode; other modes change nothing.
void SwitchZoomCursors(int mode);

// Shows (on 1) or hides (on 0) data cursor 1 (red) or 2 (black); a shown
// cursor sits on a point of a plot and fills its X and Y read-outs.
void SwitchCursor(int on, int cursor);

}  // namespace viewer::graph
