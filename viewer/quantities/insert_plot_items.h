#pragma once
// Fills a plot-item checklist with the quantities of an analysis kind.
namespace viewer {

// Fills the main panel's plot-item checklist with the quantities of a kind.
void InsertPlotItems(int kind);

// Appends one item per label of the kind (its value the item's position),
// after emptying the list for the kinds that replace it. A kind without a
// plot list leaves the list as it is.
void fillPlotItemList(int panel, int control, int kind);

}  // namespace viewer
