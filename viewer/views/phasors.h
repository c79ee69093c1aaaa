#pragma once
// Geometry of the vector diagrams: angle 0 points up and angles grow clockwise.
namespace viewer {

struct PhasorTip {
    double x = 0, y = 0;
};

// The tip of a phasor of this magnitude at this angle in degrees.
PhasorTip phasorTip(double magnitude, double degrees);

// The largest of three magnitudes (the first when none is larger).
double largestMagnitude(const float (&values)[3]);

}  // namespace viewer
