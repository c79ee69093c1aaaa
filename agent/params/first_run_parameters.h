#pragma once
// The settings of a first run, before any parameter file was saved: values
// that make a usable recording, and the same values the setup panels offer
// where the panels do not show them.
#include "shared/measurement_parameters.h"

namespace agent {

// The recording length that the storage planning of each start lowers to what
// fits on the drive.
inline constexpr int kUnplannedDuration = 9999;

kd::MeasurementParameters firstRunParameters();

// The largest voltage and current ranges of the model on every channel, so
// that nothing a low-voltage supply carries is clipped.
void takeLargestRanges(kd::MeasurementParameters& p, int analyzerModel);

// True while the ranges of `para` are first-run ranges that nobody chose (no
// usable "default.par", or one without ranges): a task start then takes the
// largest ranges of the model it finds. User-interface thread only.
inline bool rangesFromFirstRun = false;

}  // namespace agent
