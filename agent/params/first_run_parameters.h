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

}  // namespace agent
