/*
 * Finds an array's maximum and minimum with their indexes through one shared scan. The strict
 * variant starts that scan at element 0. The missing-value variant starts it at the first finite
 * element and skips non-finite ones after it.
 */
#include "viewer/analysis/maxmin.h"

#include <cmath>

namespace viewer {
namespace {

// Both extremes are seeded with values[from], so from must index an element of the array; the
// strict > and < keep the first index of a repeated extreme.
void search(const double* values, int from, int n, double& max, int& maxIndex, double& min, int& minIndex,
            bool skipMissing) {
    max = min = values[from];
    maxIndex = minIndex = from;
    for (int i = from + 1; i < n; ++i) {
        const double v = values[i];
        if (skipMissing && !std::isfinite(v)) continue;
        if (v > max) {
            max = v;
            maxIndex = i;
        }
        if (v < min) {
            min = v;
            minIndex = i;
        }
    }
}

}  // namespace

int MaxMin1D(const double* values, int n, double& max, int& maxIndex, double& min, int& minIndex) {
    if (n <= 0 || !values) return -1;
    search(values, 0, n, max, maxIndex, min, minIndex, false);
    return 0;
}

int MaxMin1DNaN(const double* values, int n, double& max, int& maxIndex, double& min, int& minIndex) {
    int first = 0;
    while (values && first < n && !std::isfinite(values[first])) ++first;
    if (!values || first >= n) {
        max = min = 0;
        maxIndex = minIndex = -1;
        return -1;
    }
    search(values, first, n, max, maxIndex, min, minIndex, true);
    return 0;
}

}  // namespace viewer
