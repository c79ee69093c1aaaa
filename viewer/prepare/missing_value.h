#pragma once
// The "no value" marker of prepared records and the one test for it.
#include <bit>
#include <cmath>
#include <cstdint>

namespace viewer {

inline constexpr uint32_t kMissingValueMarkerBits = 0x7FFFFFFF;

// The marker as a float value (a quiet NaN with every mantissa bit set).
inline float MissingValueMarker() { return std::bit_cast<float>(kMissingValueMarkerBits); }

// Every reader that skips missing values uses this: the marker and any other
// value that is not a finite number.
inline bool isMissing(float x) { return !std::isfinite(x); }

// The same test on a value's bits (an exponent of all ones), for loops that
// the compiler should run on whole vectors.
inline bool isMissingBits(uint32_t bits) { return (bits & 0x7F800000u) == 0x7F800000u; }

}  // namespace viewer
