/*
 * Converts a magnitude and an angle in degrees into diagram coordinates, sine on X and cosine on
 * Y, and finds the largest magnitude for scaling.
 */
#include "viewer/views/phasors.h"

#include <cmath>
#include <numbers>

namespace viewer {

PhasorTip phasorTip(double magnitude, double degrees) {
    const double a = 2.0 * std::numbers::pi * degrees / 360.0;
    // At 90 degrees the tip is (magnitude, 0), to the right.
    return {magnitude * std::sin(a), magnitude * std::cos(a)};
}

double largestMagnitude(const float (&values)[3]) {
    double m = values[0];
    for (float v : values)
        if (v > m) m = v;
    return m;
}

}  // namespace viewer
