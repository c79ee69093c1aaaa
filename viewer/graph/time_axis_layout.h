#pragma once
// The main graph's time axis: seconds per division from a fixed step table,
// the divisions, and the X range of the whole record list (its first to its
// last record). Also the horizontal grid of the custom axis.
#include <cstdint>
#include <string>
#include <vector>

namespace viewer::graph {

// Seconds per division rounded up to the first step s >= seconds whose
// remainder by the resolution, cut to an integer, is 0 (unchanged when none
// fits); from one hour on, whole hours (rounded down).
double roundedSecondsPerDivision(double seconds, float resolution);

struct TimeAxisLayout {
    bool valid = false;     // false: nothing to lay out (no records or no resolution)
    bool setRange = false;  // true (whole list only): the X axis becomes manual over [xmin, xmax]
    double xmin = 0, xmax = 0;
    int divisions = 0;
    int labelStep = 1;  // records between two labels
    double secPerDiv = 0;
    int first = 1;  // 1-based list position of the first label
    int count = 0;  // records the labels cover, from first on
};

// whole: over all records from X = 0; otherwise over the X range shown now
// (shownMin, shownMax) with the graph's current number of divisions.
TimeAxisLayout layoutTimeAxis(int records, double shownMin, double shownMax, bool whole, int divisions,
                              float resolution);

// The horizontal grid of DrawCustomAxis over a Y range: its lines from ymin
// up, horizontalLines divisions apart (0 counts as 1), and each line's label
// with the decimals the division needs.
struct CustomAxisGrid {
    int horizontalLines = 1;
    std::vector<double> horizontalY;
    std::vector<std::string> yTexts;
};
CustomAxisGrid customAxisGrid(double ymin, double ymax, int horizontalLines);

}  // namespace viewer::graph
