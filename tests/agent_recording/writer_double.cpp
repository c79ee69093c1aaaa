// Stands in for the project file writer, so the worker's tests see exactly
// what it hands over.
#include "writer_double.h"

#include "agent/recording/collect_values.h"
#include "agent/state/run_state.h"

namespace rectest {
namespace {
// Counts CloseRecordingFiles calls, and closeRecordingFilesCalls reports the count.
int closes = 0;
}

// A function-local static keeps one list for the whole test program, so tests clear it in SetUp.
std::vector<HandedCycle>& handedCycles() {
    static std::vector<HandedCycle> cycles;
    return cycles;
}

int closeRecordingFilesCalls() { return closes; }

}  // namespace rectest

namespace agent {

// This replaces the writer. It records the mode, the count, the kFreq2 value, the r.m.s. and
// signalling flags, and the event number, and it always reports success.
bool CollectValuesMod(const std::string&, const std::string&, int mode, float,
                      const kd::MeasurementParameters& parameters, const kd::InstrumentCycleRecord& c,
                      int snapshotEventNumber, int) {
    RunState& run = runState();
    rectest::HandedCycle h;
    h.mode = mode;
    h.count = c.header.count;
    h.value9 = c.values.v[kd::kFreq2];
    h.rmsEvent = run.rms_ev;
    h.signalling = run.rund;
    h.snapshotEventNumber = snapshotEventNumber;
    // A snapshot needs both a pending waveform request and at least one waveform channel. With
    // loseInstrumentOnSnapshot, notstop is set and the request stays pending.
    if (run.waveform && parameters.waveformChannels != 0) {
        if (rectest::loseInstrumentOnSnapshot) {
            run.notstop = 1;
        } else {
            h.snapshot = true;
            run.waveform = 0;
            ++run.events;
        }
    }
    rectest::handedCycles().push_back(h);
    return true;
}

void CloseRecordingFiles() { ++rectest::closes; }

}  // namespace agent
