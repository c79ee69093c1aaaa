#pragma once
// The limits every number of a parameter block must keep, wherever the block
// comes from (a parameter file, a header): those the agent's panels enforce,
// and for values no panel limits, what can be used at all (finite numbers).
// A value 0 where the panel's minimum is larger is the unset value of a block
// that never went through that panel, and is kept; a storage interval 0 means
// 0.2 s.
#include <string>

#include "shared/measurement_parameters.h"

namespace kd {

// True when every number lies within its limits; otherwise false, with fault
// naming the first one outside them (field, value and limits).
bool parametersWithinLimits(const MeasurementParameters& p, std::string& fault);

}  // namespace kd
