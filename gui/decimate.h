#pragma once
// Long traces are drawn from a min/max envelope per pixel column (the data
// stays whole in the model); short or unsorted ones point by point. Values
// that are not finite split a trace into separate stretches.
#include <QPolygonF>
#include <cstddef>
#include <vector>

#include "gui/graph_frame.h"

namespace gui {

// x may be null (Y plots: x is the index).
std::vector<QPolygonF> tracePolylines(const double* x, const double* y, size_t n, const GraphFrame& f);

// The distinct pixels of a scatter of points, for drawing markers once each.
std::vector<QPointF> scatterPixels(const double* x, const double* y, size_t n, const GraphFrame& f, int pointFrequency);

}  // namespace gui
