#pragma once
// The parameter block at byte 16 of a project header, read and written in
// place, and header copies with a block of their own.
#include <string>

#include "shared/measurement_parameters.h"

namespace viewer {

// False when the file cannot be read or is too short to hold the block.
bool readParameterBlock(const std::string& headerPath, kd::MeasurementParameters& parameters);
// Writes the block into the existing header, leaving the rest of it as it is;
// false when the header is missing, too short or cannot be written.
bool writeParameterBlock(const std::string& headerPath, const kd::MeasurementParameters& parameters);
// Writes the bytes of header from with the block replaced to header to,
// under a temporary name renamed when complete; on false the file layer's
// last failure tells why.
bool copyHeaderWithBlock(const std::string& from, const std::string& to, const kd::MeasurementParameters& parameters);

}  // namespace viewer
