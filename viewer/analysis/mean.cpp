/*
 * Sums the values in order and divides by their count; a NaN or infinity among them carries into
 * the mean.
 */
#include "viewer/analysis/mean.h"

namespace viewer {

int Mean(const double* values, int n, double& mean) {
    if (n <= 0 || !values) return -1;
    double sum = 0.0;
    for (int j = 0; j < n; ++j) sum += values[j];
    mean = sum / n;
    return 0;
}

}  // namespace viewer
