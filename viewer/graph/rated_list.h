#pragma once
// The rated plot's list of each item's minimum and maximum (main panel list 37).
#include <string>

namespace viewer::graph {

// One row per item: a row the item already has is replaced.
void addRatedRow(int item, const std::string& label, double min, double max);
void removeRatedRow(int item);

}  // namespace viewer::graph
