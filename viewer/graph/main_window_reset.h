#pragma once
// The main window emptied of what it showed: before an analysis, and when
// another project is opened.

namespace viewer::graph {

// Zoom restored, cursors off, event list, plots, item lists and records
// gone with the graph's time labels, zoomed ranges, title, axis names and
// the cursors' read-outs; the plot kind back to a plain time plot; the
// graph's tools dimmed.
void resetMainWindow();

// The same emptying, the tools left as they are, and the rest of what
// belongs to the project shown before: the items' check marks; the event
// navigation dimmed.
void forgetShownProject();

}  // namespace viewer::graph
