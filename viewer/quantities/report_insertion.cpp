#include "viewer/quantities/report_insertion.h"

namespace viewer {

// No report document exists to take the graph.
void InsertPicture(int, int) {}

}  // namespace viewer
