#pragma once
// A reference voltage Un the EN 50160 protocol and the dip detection can work
// with, and the message both show when it is not.
#include <cmath>

namespace viewer {

inline bool validReferenceVoltage(float un) { return std::isfinite(un) && un > 0.0f; }
inline constexpr const char* kBadReferenceTitle = "Error";
inline constexpr const char* kBadReferenceText = "The reference voltage must be greater than 0 V.";

}  // namespace viewer
