#pragma once
// Arithmetic mean of an array; every value takes part as it is.
namespace viewer {

// 0, or -1 for n <= 0 or a missing array (mean left as it was).
int Mean(const double* values, int n, double& mean);

}  // namespace viewer
