#include "agent/recording/collect_values.h"

#include "agent/recording/run_state.h"
#include "agent/recording/waveform_snapshot.h"
#include "writer/project_writer.h"

namespace agent {

void CollectValuesMod(const std::string& folder, const std::string& baseName, int mode, float interval,
                      const kd::MeasurementParameters& parameters, const kd::InstrumentCycleRecord& cycleRecord,
                      int snapshotEventNumber, int rmsEventFileSeconds) {
    RunState& run = runState();
    writer::CycleEvents events;
    events.rmsEvent = run.rms_ev.load() != 0;
    events.rmsEventBefore = run.rms_ev0 != 0;
    events.signalling = run.rund != 0;
    events.signallingBefore = run.rund0 != 0;
    events.previousSignalling = run.pre_signal;
    events.snapshotRequested = run.waveform.load() != 0;
    // The snapshot numbers its file with the events counter and moves it on
    // only when the file was written.
    const auto takeSnapshot = [&] {
        const int before = run.events.load();
        takeWaveformSnapshot(folder, baseName, parameters, cycleRecord, snapshotEventNumber);
        return run.events.load() == before ? -1 : before;
    };
    const writer::CycleOutcome outcome = run.projectWriter.CollectValuesMod(
        folder, baseName, mode, interval, parameters, cycleRecord, rmsEventFileSeconds, events, takeSnapshot);
    if (outcome.requestDropped) run.waveform = 0;
}

void CloseRecordingFiles() { runState().projectWriter.CloseRecordingFiles(); }

}  // namespace agent
