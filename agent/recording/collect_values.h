#pragma once
// The recording's hand-over to its project file writer: the cycle with what
// the worker's event logic decided, and the waveform snapshot through the
// driver when one is requested.
#include <string>

#include "shared/measurement_parameters.h"
#include "shared/project_header.h"
#include "shared/records.h"

namespace agent {

// Creates the header of a new recording, at the user's start or at a restart
// after a lost analyzer. A header that cannot be written is the recording's
// write failure: the user is told once which file and why, and the writer
// keeps it as the recording's failure. False then.
[[nodiscard]] bool CreateRecordingHeader(const std::string& path, const kd::ProjectHeader& header, bool restart);

// Called once per accepted cycle on the worker thread; mode 0 for the first
// cycle of a recording, 1 afterwards. Runs a pending waveform snapshot last.
// False when a file of the recording could not be written: the recording
// must end, and the writer writes nothing more of it.
[[nodiscard]] bool CollectValuesMod(const std::string& folder, const std::string& baseName, int mode, float interval,
                                    const kd::MeasurementParameters& parameters,
                                    const kd::InstrumentCycleRecord& cycleRecord, int snapshotEventNumber,
                                    int rmsEventFileSeconds);

// Flushes, closes and syncs every file the writer holds open (part set and
// event files); the stop calls it so that every record is on disk. When a
// file of the recording could not be written, now or before, the user is
// told (once a recording) which file and why.
void CloseRecordingFiles();

}  // namespace agent
