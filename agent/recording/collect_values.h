#pragma once
// The project file writer: turns the accepted cycle records of a recording on
// the PC into part sets, event files and header counter updates.
#include <string>

#include "shared/measurement_parameters.h"
#include "shared/records.h"

namespace agent {

// Called once per accepted cycle on the worker thread; mode 0 for the first
// cycle of a recording, 1 afterwards. Runs a pending waveform snapshot last.
void CollectValuesMod(const std::string& folder, const std::string& baseName, int mode,
                      float interval, const kd::MeasurementParameters& parameters,
                      const kd::InstrumentCycleRecord& cycleRecord, int snapshotEventNumber,
                      int rmsEventFileSeconds);

// Flushes and closes every file the writer holds open (part set and event
// files); the stop calls it so that every record is on disk.
void CloseRecordingFiles();

}  // namespace agent
