#pragma once
// The limits every number of a parameter block must keep, wherever the block
// comes from (a parameter file, a header): those the agent's panels enforce,
// and for values no panel limits, what can be used at all (finite numbers).
// Each number is compared in its field's own precision, so every value a
// panel lets through reads back. A value 0 in a field that a panel holds
// above 0 is the unset value of a block that never went through that panel,
// and is kept; a storage interval 0 means 0.2 s.
#include <string>
#include <vector>

#include "shared/measurement_parameters.h"

namespace kd {

// The largest serial interface the resource table takes ("ASRL65535::INSTR").
inline constexpr int32_t kLargestPortNumber = 65535;
// The longest part set the measuring panel takes, in 200-ms cycles, and the
// shortest storage interval (0 in a block stands for it).
inline constexpr int32_t kLargestFileSetLength = 1'000'000'000;
inline constexpr float kShortestStorageInterval = 0.2f;

// True when every number lies within its limits; otherwise false, with fault
// naming the first one outside them (field, value and limits).
bool parametersWithinLimits(const MeasurementParameters& p, std::string& fault);

// Every unset field (0 where a panel holds more) of p takes the value the
// same field has in usable; gives the names of the fields replaced, once each.
std::vector<std::string> replaceUnsetFields(MeasurementParameters& p, const MeasurementParameters& usable);

}  // namespace kd
