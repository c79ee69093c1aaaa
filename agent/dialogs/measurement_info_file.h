#pragma once
// "temp.hdr": a short summary of the measurement, rewritten by every OK of
// the measuring panel. Little-endian, no padding: reference voltage and
// signalling frequency (float32), flicker interval (int32), then the place,
// the title and the six description lines, each as an int32 length and its
// characters without a terminator.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/measurement_parameters.h"
#include "shared/project_files.h"

namespace agent {

inline constexpr const char* kMeasurementInfoFile = kd::kMeasurementInfoFile;

std::vector<uint8_t> encodeMeasurementInfo(const kd::MeasurementParameters& p);

// Writes the summary into the file (created or truncated); false when it
// could not be written whole.
bool writeMeasurementInfo(const std::string& path, const kd::MeasurementParameters& p);

}  // namespace agent
