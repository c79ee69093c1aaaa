#pragma once
// The state a recording shares between the user-interface thread, the worker
// and the writer. Words the two threads both touch are atomics; the rest is
// owned by the worker thread while a recording runs.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/records.h"
#include "shared/trigger_condition.h"
#include "writer/project_writer.h"

namespace agent {

struct RunState {
    // Shared with the user-interface thread.
    std::atomic<int> RVTstatus{0};         // a recording on the PC runs
    std::atomic<int> notstop{0};           // instrument lost: end and restart the recording
    std::atomic<int> waveform{0};          // a snapshot is requested
    std::atomic<int> user{0};              // manual trigger: reset the input latch once
    std::atomic<int> diagnos_finish{0};    // diagnostic mode: a snapshot every cycle
    std::atomic<int> global_timeout{500};  // ms, flush timeout of a snapshot
    std::atomic<int> state{0};             // FSTA of the last valid cycle
    std::atomic<int> global_time{0};       // FSTR of the last valid cycle
    std::atomic<int> global_longtime{0};   // FLTR of the last valid cycle
    std::atomic<int> rms_ev{0};            // an r.m.s. event is active in this cycle
    std::atomic<float> rms_ev_dur{0};      // s, duration of the running r.m.s. event
    std::atomic<int> events{0};            // number of the next waveform event file
    std::atomic<int> global_counter{0};    // restart number, the "_%i" of the project name
    std::atomic<uint32_t> id{0};           // the analyzer session
    std::atomic<int> MonitorPanel{0};      // handle of the main window (0 until it is loaded)
    std::atomic<int> restarting{0};        // stops and restarts after a lost instrument in progress
    std::atomic<int> restartCancel{0};     // the user's Stop ends the running restart
    std::atomic<int> functionID{0};        // thread-pool id of the worker

    // Worker thread.
    int rms_ev0 = 0;                    // r.m.s. event active in the previous accepted cycle
    int rund = 0;                       // signalling event active in this cycle
    int rund0 = 0;                      // ... in the previous accepted cycle
    int events_eff = 0;                 // the r.m.s. event list already holds lines of this run
    kd::SignallingRecord pre_signal{};  // of the previous accepted cycle

    // Built by the start from the condition lists, released by the stop; the
    // condition counts are their sizes.
    std::vector<kd::TriggerCondition> tr_signals;      // sampling-value conditions
    std::vector<kd::TriggerCondition> tr_signals_eff;  // r.m.s.-value conditions
    std::vector<int> prev;                             // per sampling-value condition

    int f_id_act = -1;        // the open activity file (fileio handle)
    std::string global_name;  // the project name as chosen

    // User-interface thread: the headers written since the user's Start, in
    // order, one for each project of the recording and its restarts.
    std::vector<std::string> recordedHeaders;

    // Writes the recording's project: the worker's cycles, closed by the stop.
    writer::ProjectWriter projectWriter;
};

// The one run state of the agent process.
RunState& runState();

// The hand-over between a worker that takes its analyzer as lost and the
// user's stop, so that exactly one of them decides what happens next.
// Worker: true when the recording still runs and no stop was asked for; the
// restart then counts in `restarting` until endRestart.
bool beginRestart();
void endRestart();
// The user's stop (the Stop command, the main window closed): no restart
// begins after it and a running one ends its retries. True when a restart
// runs. A user's start allows restarts again (allowRestarts).
bool askStop();
void allowRestarts();

}  // namespace agent
