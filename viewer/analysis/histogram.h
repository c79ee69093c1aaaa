#pragma once
// Counts of an array's values in equal intervals between base and top.
// Interval i covers base + i * w <= x < base + (i + 1) * w with
// w = (top - base) / intervals; a value equal to top counts in the last
// interval. Values outside base..top, and values that are not numbers, are
// not counted.
namespace viewer {

// counts receives intervals counts and axis (unless null) the centre of each
// interval. 0, or -1 (nothing filled) when base is not below top, their
// distance is not finite, intervals <= 0, n < 0 or an array is missing.
int Histogram(const double* values, int n, double base, double top, int* counts, double* axis, int intervals);

}  // namespace viewer
