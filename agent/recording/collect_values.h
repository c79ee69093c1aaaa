#pragma once
// The project file writer: turns the accepted cycle records of a recording on
// the PC into part sets, event files and header counter updates.
#include <string>

#include "platform/clock/clock.h"
#include "shared/measurement_parameters.h"
#include "shared/records.h"

namespace agent {

// Called once per accepted cycle on the worker thread; mode 0 for the first
// cycle of a recording, 1 afterwards. Runs a pending waveform snapshot last.
void CollectValuesMod(const std::string& folder, const std::string& baseName, int mode,
                      float interval, const kd::MeasurementParameters& parameters,
                      const kd::InstrumentCycleRecord& cycleRecord, int snapshotEventNumber,
                      int rmsEventFileSeconds);

// Flushes, closes and syncs every file the writer holds open (part set and
// event files); the stop calls it so that every record is on disk.
void CloseRecordingFiles();

// The writer brings what it wrote to the disk (files, then the folder's new
// names, then the header that counts them) at most once a second and at least
// once in every second in which it writes, so a power cut costs at most the
// last second. The second is of the machine's real clock, whatever pace the
// recording runs at; a test installs its own clock for its scope.
class ScopedWriterSyncClock {
public:
    explicit ScopedWriterSyncClock(clk::Clock& c);
    ~ScopedWriterSyncClock();
    ScopedWriterSyncClock(const ScopedWriterSyncClock&) = delete;
    ScopedWriterSyncClock& operator=(const ScopedWriterSyncClock&) = delete;

private:
    clk::Clock* previous_;
};

}  // namespace agent
