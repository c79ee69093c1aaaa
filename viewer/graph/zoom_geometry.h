#pragma once
// Ranges of the zoom commands and the mouse position of a rubber band in
// graph units.
namespace viewer::graph {

struct Range {
    double min = 0, max = 0;
};
// The two values in order.
Range ordered(double a, double b);

struct PlotArea {
    int left = 0, top = 0, width = 0, height = 0;  // pixels, relative to the control
};
struct GraphPoint {
    double x = 0, y = 0;
};

// The graph point under the mouse at (mx, my) in the control, each coordinate
// clamped to its axis range (Y grows upwards).
GraphPoint mouseToGraph(int mx, int my, const PlotArea& area, Range x, Range y);

}  // namespace viewer::graph
