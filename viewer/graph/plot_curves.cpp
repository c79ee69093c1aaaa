/*
 * Turns one item's column of values into the curves the main graph draws. histogramCurve filters
 * out non-finite values, finds their range with MaxMin1D, fills kHistogramBins bins with Histogram
 * and then converts the counts to percent of the valid values. normalise rescales a column in
 * place and returns the range it used. combine applies one arithmetic operation point by point.
 * None of them keeps state between calls, and each works only on the vectors passed in.
 */
#include "viewer/graph/plot_curves.h"

#include <cmath>

#include "viewer/analysis/histogram.h"
#include "viewer/analysis/maxmin.h"
#include "viewer/graph/graph_kinds.h"

namespace viewer::graph {

HistogramCurve histogramCurve(const std::vector<double>& values, bool cumulative) {
    HistogramCurve c;
    std::vector<double> valid;
    valid.reserve(values.size());
    for (double v : values)
        if (std::isfinite(v)) valid.push_back(v);
    // With no finite value, the curve stays empty and validValues stays 0, so callers test percent
    // for emptiness before plotting.
    if (valid.empty()) return c;
    c.validValues = static_cast<int>(valid.size());
    double max = 0, min = 0;
    int maxIndex = 0, minIndex = 0;
    // MaxMin1D runs on the filtered copy, so min and max here are always finite.
    MaxMin1D(valid.data(), c.validValues, max, maxIndex, min, minIndex);
    if (max == min) {
        // No width to divide into bins: all values sit in one.
        c.centres = {min};
        c.percent = {100.0};
        return c;
    }
    std::vector<int> counts(kHistogramBins);
    c.centres.resize(kHistogramBins);
    Histogram(valid.data(), c.validValues, min, max, counts.data(), c.centres.data(), kHistogramBins);
    c.percent.resize(kHistogramBins);
    double sum = 0;
    for (int k = 0; k < kHistogramBins; ++k) {
        // Example: 1000 valid values with 37 in bin k give 3.7. In cumulative mode the running sum
        // is stored instead, so the last bin reaches 100 up to rounding.
        const double p = 100.0 * counts[static_cast<size_t>(k)] / c.validValues;
        sum += p;
        c.percent[static_cast<size_t>(k)] = cumulative ? sum : p;
    }
    return c;
}

RatedRange normalise(std::vector<double>& values) {
    RatedRange r;
    int maxIndex = 0, minIndex = 0;
    // A negative return from MaxMin1DNaN is taken to mean there is no valid value, so r.valid
    // stays false and values is not touched.
    if (MaxMin1DNaN(values.data(), static_cast<int>(values.size()), r.max, maxIndex, r.min, minIndex) < 0) return r;
    r.valid = true;
    const double span = r.max - r.min;
    // Non-finite entries are skipped, so missing values stay missing. Example: min 2 and max 6
    // turn 5 into 0.75. With span 0, every finite value becomes 0.
    for (double& v : values)
        if (std::isfinite(v)) v = span > 0 ? (v - r.min) / span : 0.0;
    return r;
}

std::vector<double> combine(const std::vector<double>& a, const std::vector<double>& b, int op) {
    std::vector<double> r;
    // After this range test, the switch's default branch stands for CombineQuotient.
    if (a.size() != b.size() || op < CombineSum || op > CombineQuotient) return r;
    r.resize(a.size());
    for (size_t j = 0; j < a.size(); ++j) {
        switch (op) {
        case CombineSum:
            r[j] = a[j] + b[j];
            break;
        case CombineDifference:
            r[j] = a[j] - b[j];
            break;
        case CombineProduct:
            r[j] = a[j] * b[j];
            break;
        default:
            // A zero in b is not caught; IEEE arithmetic gives infinity or NaN at that point.
            r[j] = a[j] / b[j];
            break;
        }
    }
    return r;
}

}  // namespace viewer::graph
