#pragma once
// The bars of the harmonic chart of one record: orders 1 to 40 of the
// voltages or currents, of one phase or of the three side by side.
#include <vector>

#include "viewer/prepare/harmonic_record.h"

namespace viewer {

// Values of the harmonic chart's phase ring: 1 to 3 one phase, 4 all three.
inline constexpr int kAllPhases = 4;
inline constexpr int kHarmonicPhaseColours[3] = {0xFF0000, 0x0000FF, 0x00FF00};

struct HarmonicBarSeries {
    std::vector<float> x, y;
    int colour = 0;
};

// current 0 takes Uharm, 1 Iharm. All phases: one series per phase of 120
// bars, order k + 1 of phase i at X = 3k + i (the other phases' slots 0).
// One phase p: 40 bars, order k + 1 at X = 3k + 1. Other ring values: none.
std::vector<HarmonicBarSeries> harmonicBars(const HarmonicRecord& record, int current, int phase);

// Where the X axis names order k (1 to 40): under the middle of its bars.
inline constexpr double harmonicOrderX(int order) { return 3.0 * (order - 1) + 1; }
// The X range that shows every bar whole, with half a slot to spare at each end.
inline constexpr double kSpectrumXMin = -1, kSpectrumXMax = 120;

}  // namespace viewer
