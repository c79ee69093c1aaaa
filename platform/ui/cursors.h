#pragma once
// Graph cursors, numbered 1 to the graph's ATTR_NUM_CURSORS (at most 4).
// A cursor in snap mode sits on a point of a plot: setting its position puts
// it on the nearest point (by X) of its plot, or of the first plot with data.
namespace ui {

int SetGraphCursor(int panel, int control, int cursor, double x, double y);
int GetGraphCursor(int panel, int control, int cursor, double& x, double& y);
int SetActiveGraphCursor(int panel, int control, int cursor);
int GetActiveGraphCursor(int panel, int control, int& cursor);
// Puts the cursor on point index of plot (snap mode).
int SetGraphCursorIndex(int panel, int control, int cursor, int plot, int index);
int GetGraphCursorIndex(int panel, int control, int cursor, int& plot, int& index);
// ATTR_CURSOR_COLOR, ATTR_CROSS_HAIR_STYLE, ATTR_CURSOR_POINT_STYLE,
// ATTR_CURSOR_MODE (VAL_FREE_FORM or VAL_SNAP_TO_POINT).
int SetCursorAttribute(int panel, int control, int cursor, int attribute, int value);
int GetCursorAttribute(int panel, int control, int cursor, int attribute, int& value);

}  // namespace ui
