#pragma once
// Where the time labels of the main graph go: seconds per division from a
// fixed step table, the divisions and the X range that whole divisions need,
// and the list positions that get a label. Also the grid of the custom axis.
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
    bool setRange = false;  // true: the X axis becomes manual over [xmin, xmax]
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

// 1-based list positions that get a label (the label goes to X = position - 1).
std::vector<int> labelPositions(const TimeAxisLayout& layout);

// "hh:mm:ss" of the time word, "hh:mm" when a division spans more than a
// minute; with the date "dd-mm-yyyy hh:mm[:ss]".
std::string timeAxisLabel(int32_t dateWord, int32_t timeWord, double secPerDiv, bool withDate);

// The grid of DrawCustomAxis on an X range and a Y range.
struct CustomAxisGrid {
    int horizontalLines = 1;
    std::vector<double> horizontalY;  // lines from xmin to xmax
    std::vector<double> verticalX;    // lines from ymin to ymax
    std::vector<int> labelPositions;  // 1-based list position of the label under each vertical line
};
CustomAxisGrid customAxisGrid(double xmin, double xmax, double ymin, double ymax, int horizontalLines,
                              int recordsPerLabel);

}  // namespace viewer::graph
