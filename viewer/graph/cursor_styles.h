#pragma once
// The look of the main graph's four cursors and the read-outs of the two
// data cursors.
namespace viewer::graph {

// Styles zoom cursors 3 and 4 for a ZoomMode; other modes change nothing.
void SwitchZoomCursors(int mode);

// Shows (on 1) or hides (on 0) data cursor 1 (red) or 2 (black); a shown
// cursor sits on a point of a plot and fills its X and Y read-outs.
void SwitchCursor(int on, int cursor);

// The difference read-outs from the cursor that moved or was switched: the
// other data cursor's position less this one's, refilled whenever both are
// on; they are enabled only while the difference toggle is on too, so a
// read-out of positions the cursors have left never shows as current.
void FillDifferences(int cursor);

// Enables the difference toggle while both data cursors are on, else sets it
// to 0 and dims it; the difference read-outs dimmed unless it is on.
void DimDifferences();

}  // namespace viewer::graph
