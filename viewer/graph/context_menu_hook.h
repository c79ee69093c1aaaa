#pragma once
// What the main graph's right click needs from the context menu's commands.
namespace viewer::graph {

// Items 3 to 5 of the context menu available, 6 and 7 dimmed, for a graph.
void dimGraphContextMenu();

}  // namespace viewer::graph
