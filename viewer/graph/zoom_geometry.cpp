/*
 * Orders two values into a range, and maps a mouse pixel in the plot area to graph coordinates for
 * the rubber band.
 */
#include "viewer/graph/zoom_geometry.h"

#include <algorithm>

namespace viewer::graph {

Range ordered(double a, double b) { return a <= b ? Range{a, b} : Range{b, a}; }

GraphPoint mouseToGraph(int mx, int my, const PlotArea& area, Range x, Range y) {
    GraphPoint p{x.min, y.max};
    if (area.width > 0) p.x = x.min + (mx - area.left) * (x.max - x.min) / area.width;
    // Pixel rows grow downwards, so Y is measured down from y.max.
    if (area.height > 0) p.y = y.max - (my - area.top) * (y.max - y.min) / area.height;
    p.x = std::clamp(p.x, x.min, x.max);
    p.y = std::clamp(p.y, y.min, y.max);
    return p;
}

}  // namespace viewer::graph
