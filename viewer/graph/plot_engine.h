#pragma once
// Draws the prepared records of the current analysis on the main graph: each
// checked plot item as a time plot, histogram or cumulative histogram, or
// normalised (the rated plot); two items combined; with the graph's title and
// axis names.
namespace viewer::graph {

// Plots item `item`, or with -1 every checked item, as PlotKind `kind`, and
// sets the title and axis names (kind PlotCombined only writes the texts).
int PlotDataFromList(int item, int kind);

// After item `item` was checked or unchecked in the plot-item checklist
// (plotItemSelected already updated): legend, combined-plot selectors and
// style panel follow, and the item is drawn or removed.
void Prepare_and_Plot(int item);

// Replaces the graph's plots by items a and b combined by CombineOperation op.
void DrawCombinedPlot(int a, int b, int op);

}  // namespace viewer::graph
