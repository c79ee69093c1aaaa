/*
 * Hands the recording to its project writer. It creates the header, passes each accepted cycle
 * with the shared run state's event flags and a snapshot action, and closes the files. Write
 * failures reach the user through a single message per recording. An atomic flag guards that
 * message; creating a header or writing a first cycle re-arms it.
 */
#include "agent/recording/collect_values.h"

#include <atomic>

#include "agent/recording/waveform_snapshot.h"
#include "agent/state/run_state.h"
#include "platform/ui/popup.h"
#include "writer/project_writer.h"

namespace agent {
namespace {

// A recording whose files fail is stopped once and told once, whichever of
// the worker's stop and the user's comes to close its files.
std::atomic<bool> failureTold{false};

void tellFailure(const writer::WriteFailure& failure, const char* what = "The recording has stopped") {
    // exchange sets the flag and returns its old value, so when callers race, only the first shows
    // the message.
    if (failureTold.exchange(true)) return;
    ui::MessagePopup("Error", std::string(what) + ": " + writer::describe(failure) + ".");
}

}  // namespace

bool CreateRecordingHeader(const std::string& path, const kd::ProjectHeader& header, bool restart) {
    writer::ProjectWriter& projectWriter = runState().projectWriter;
    // Re-armed at every header, a restart's included, so each recording can report its own
    // failure.
    failureTold = false;
    if (projectWriter.createHeader(path, header)) return true;
    if (const auto failure = projectWriter.failure())
        tellFailure(*failure, restart ? "The recording has stopped" : "The recording could not start");
    return false;
}

bool CollectValuesMod(const std::string& folder, const std::string& baseName, int mode, float interval,
                      const kd::MeasurementParameters& parameters, const kd::InstrumentCycleRecord& cycleRecord,
                      int snapshotEventNumber, int rmsEventFileSeconds) {
    RunState& run = runState();
    // The first cycle of a recording re-arms the message too.
    if (mode == 0) failureTold = false;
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
        // If the snapshot moved the counter, its file took the earlier number; e.g. 4 before and 5
        // after gives file 4, and an unchanged counter leaves file unset.
        const int before = run.events.load();
        writer::SnapshotResult result;
        result.failure = takeWaveformSnapshot(folder, baseName, parameters, cycleRecord, snapshotEventNumber);
        if (run.events.load() != before) result.file = before;
        return result;
    };
    const writer::CycleOutcome outcome = run.projectWriter.CollectValuesMod(
        folder, baseName, mode, interval, parameters, cycleRecord, rmsEventFileSeconds, events, takeSnapshot);
    // A request the writer dropped is cleared, so the next cycle does not take it up again.
    if (outcome.requestDropped) run.waveform = 0;
    return !outcome.failed;
}

void CloseRecordingFiles() {
    writer::ProjectWriter& projectWriter = runState().projectWriter;
    if (projectWriter.CloseRecordingFiles()) return;
    // A failure the writer kept from an earlier cycle is told here too, unless it was told
    // already.
    if (const auto failure = projectWriter.failure()) tellFailure(*failure);
}

}  // namespace agent
