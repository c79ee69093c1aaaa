#pragma once
// Puts the labels of the time overview on a graph.
#include "viewer/project/time_overview.h"

namespace viewer {

// Clears the graph's X labels, sets the manual X range when the axis asks
// for it and adds each label as the time of its record. The Y axis shows no
// labels: it only holds the bar of the analysis window.
void showTimeAxis(int panel, int control, const TimeAxis& axis);

}  // namespace viewer
