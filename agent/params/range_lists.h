#pragma once
// The measuring ranges offered per analyzer model, the current ranges of a
// clamp, and the snapshot sampling frequencies of the model 2 analyzer.
#include <vector>

#include "agent/params/ring_items.h"

namespace agent {

// Model 2 is the RVT340; every other model has the shorter lists.
std::vector<RingItem> voltageRangeItems(int analyzerModel);
std::vector<RingItem> currentRangeItems(int analyzerModel);
// The current ranges shown while a channel has no external sensor.
std::vector<RingItem> defaultCurrentRangeItems();
// n/32, n/16, n/8, n/4, n/2 and n for a clamp of nominal current n (A);
// values below 1 A are labelled in milliamperes ("%f %s").
std::vector<RingItem> clampCurrentRangeItems(float nominal);
// The snapshot sampling frequencies of the model 2 analyzer.
std::vector<RingItem> model2SamplingFrequencyItems();

}  // namespace agent
