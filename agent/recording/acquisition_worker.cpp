#include "agent/recording/acquisition_worker.h"

#include <array>

#include "agent/params/agent_params.h"
#include "agent/recording/recording_control.h"
#include "agent/recording/write_failure_stop.h"
#include "agent/state/run_state.h"
#include "driver/rvtx.h"
#include "platform/clock/clock.h"
#include "platform/fileio/paths.h"
#include "platform/ui/popup.h"

namespace agent {
namespace {

thread_local bool workerThread = false;

// The worker ends the recording itself: the stop restarts it under the next
// restart number. While this runs, a Stop from the menu waits for it and
// ends its retries; a Stop that came first leaves the recording ended.
void endAfterLoss(bool saveBeforeStop) {
    if (!beginRestart()) return;
    // Nobody may be at the screen: a message of the stop or of a failed
    // session opening is shown, but the retries go on.
    ui::ScopedUnattendedPopups unattended;
    RunState& run = runState();
    run.notstop = 1;
    if (saveBeforeStop) saveDefaultParameters();
    stop_measurement(0);
    if (!saveBeforeStop) saveDefaultParameters();
    endRestart();
}

}  // namespace

bool onWorkerThread() { return workerThread; }

int DataAquisition1(void*) {
    workerThread = true;
    RunState& run = runState();
    WorkerCycleState w = beginWorker(nextWorkerSetup());
    std::array<char, kd::kInstrumentCycleRecordSize> bytes{};
    double lastRecord = clk::Timer();
    while (run.RVTstatus) {
        visa::ViUInt32 count = 0;
        visa::ViStatus status =
            rvtx::RVTX_CreadInstrDataBinary(run.id, static_cast<visa::ViUInt32>(bytes.size()), bytes.data(), &count);
        if (status == rvtx::kNothingWaiting) {
            if (clk::Timer() - lastRecord < kCycleDeadlineSeconds) continue;
            status = rvtx::kNoReply;
        }
        if (status < 0) {
            // A stop already under way closes the session under the read; that
            // is no lost analyzer.
            endAfterLoss(false);
            return 0;
        }
        lastRecord = clk::Timer();
        // A reply of another length is no cycle record.
        if (count != bytes.size()) continue;
        kd::InstrumentCycleRecord record;
        kd::decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, record);
        const CycleOutcome outcome = handleCycle(w, record);
        if (outcome == CycleOutcome::WriteFailed) {
            if (run.RVTstatus) endAfterWriteFailure();
            return 0;
        }
        if (outcome == CycleOutcome::InstrumentLost) {
            endAfterLoss(true);
            return 0;
        }
    }
    return 0;
}

}  // namespace agent
