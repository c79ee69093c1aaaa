#pragma once
// The context menu of graphs, text boxes and tables: which of its commands
// (items 3 to 7 of menu 2 of the popup menu bar) are available.
namespace viewer {

// 1 dims an item, 0 makes it available, for items 3, 4, 5, 6 and 7 in order.
void SetPopupMenuDimmed(int d3, int d4, int d5, int d6, int d7);

}  // namespace viewer
