#pragma once
// The waveform snapshot: with the cycle output paused, freezes the analyzer's
// sample buffer, fetches the samples around the trigger and writes them as one
// waveform event file "<base>_<events>.evn".
#include <optional>
#include <string>

#include "shared/measurement_parameters.h"
#include "shared/records.h"
#include "writer/write_failure.h"

namespace agent {

// Runs on the worker thread at the end of the writer's call for the cycle in
// which the request is seen, on the session runState().id. A lost instrument
// is reported only through runState().notstop; a failed "CONT OFF" leaves the
// request pending for the next cycle. Returns the failure when the event file
// or the header's counter could not be written: the recording must end.
std::optional<writer::WriteFailure> takeWaveformSnapshot(const std::string& folder, const std::string& baseName,
                                                         const kd::MeasurementParameters& parameters,
                                                         const kd::InstrumentCycleRecord& cycleRecord,
                                                         int snapshotEventNumber);

}  // namespace agent
