#pragma once
// The curves the main graph draws from an item's values: histograms in
// percent, the cumulative histogram, the normalised ("rated") values and the
// combination of two items.
#include <vector>

namespace viewer::graph {

struct HistogramCurve {
    std::vector<double> centres;  // X: bin centres
    std::vector<double> percent;  // Y: percent of the valid values per bin (running sum when cumulative)
    int validValues = 0;
};

// 256 bins between the smallest and the largest valid value; missing values
// (not finite) are left out. When every valid value is the same, one bin at
// that value holds 100 %; without valid values the curve is empty.
HistogramCurve histogramCurve(const std::vector<double>& values, bool cumulative);

struct RatedRange {
    bool valid = false;  // false: no valid value, nothing changed
    double min = 0, max = 0;
};

// Maps the values to 0..1 between their smallest and largest valid value;
// missing values stay missing. Equal values all become 0.
RatedRange normalise(std::vector<double>& values);

// a + b, a - b, a x b or a / b per point (CombineSum to CombineQuotient);
// missing values are not treated specially. Empty for any other operation or
// when the lengths differ.
std::vector<double> combine(const std::vector<double>& a, const std::vector<double>& b, int op);

}  // namespace viewer::graph
