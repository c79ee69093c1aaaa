#pragma once
// The acquisition worker of a recording on the PC: reads one cycle record per
// pass, drops invalid and repeated cycles, detects events, writes the event
// lines of the main window and hands every accepted cycle to the writer.
#include <string>
#include <vector>

#include "shared/measurement_parameters.h"
#include "shared/records.h"
#include "shared/trigger_condition.h"

namespace agent {

// A pass that waits this long on the clock without any cycle record takes the
// analyzer as lost, so a stalled link ends like a vanished one.
inline constexpr double kCycleDeadlineSeconds = 10.0;

// What one worker evaluates with: its own copies, taken when it starts, so a
// stop that releases the shared tables never pulls them from under a pass.
struct WorkerSetup {
    kd::MeasurementParameters parameters;
    std::vector<kd::TriggerCondition> samplingConditions;  // tr_signals
    std::vector<kd::TriggerCondition> rmsConditions;       // tr_signals_eff
};

// State of one worker from cycle to cycle.
struct WorkerCycleState {
    WorkerSetup setup;
    std::vector<int> prev;  // per sampling-value condition: held in the previous cycle
    float rmsHold = 0;      // s since an r.m.s. source last held
    float lastCount = 0;
    bool firstCycle = true;
    int mode = 0;  // writer mode: 0 until the first cycle is written
    int snapshotEventNumber = 0;
    int rmsEventNumber = 0;
    std::string lastRmsStartLine;
};

// Worker state that lives across recordings.
struct CarriedWorkerState {
    int inputLatch = 0;        // the sampling inputs were active in the previous cycle
    float signallingHold = 0;  // s since the signalling magnitudes last exceeded the threshold
};
CarriedWorkerState& carriedWorkerState();

// The state a new worker starts with; also resets the shared event flags so
// that no event of an earlier recording continues into the new one.
WorkerCycleState beginWorker(const WorkerSetup& setup);

// What became of one cycle record.
enum class CycleOutcome {
    Dropped,         // invalid state or the same cycle again
    Written,         // evaluated and handed to the writer
    InstrumentLost,  // the writer's snapshot lost the instrument
    WriteFailed,     // a file of the recording could not be written
};

// Steps of one pass after the read: evaluation, writer, bookkeeping.
CycleOutcome handleCycle(WorkerCycleState& w, kd::InstrumentCycleRecord& record);

// The setup the next worker copies; the start fills it before scheduling.
WorkerSetup& nextWorkerSetup();

// True on the thread of a worker (also while it runs the stop and restart).
bool onWorkerThread();

// The thread-pool function; the argument is not used. Returns 0.
int DataAquisition1(void* unused);

}  // namespace agent
