#pragma once
// Maximum and minimum of an array with the index of each.
namespace viewer {

// Strict search from element 0: the first occurrence of each extreme wins;
// a value that is not a number compares false and so never replaces one.
// 0, or -1 for n <= 0 (outputs left as they were).
int MaxMin1D(const double* values, int n, double& max, int& maxIndex, double& min, int& minIndex);

// The same over the values that are not missing (not finite): the search
// starts at the first valid value. 0, or -1 when n <= 0 or no value is valid;
// then max = min = 0 and both indexes are -1.
int MaxMin1DNaN(const double* values, int n, double& max, int& maxIndex, double& min, int& minIndex);

}  // namespace viewer
