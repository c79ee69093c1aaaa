#pragma once
// The agent's run state as a new agent process has it, for every suite that
// drives a recording, so no test passes on what an earlier one left.
// Header-only, for suites that link the agent.
#include "agent/recording/acquisition_worker.h"
#include "agent/state/run_state.h"

namespace kdtest {

// Every word of the run state but the main window's handle (the agent's
// panels set and clear it) and the project writer; and what the worker
// carries from one recording to its restart.
inline void resetRunState() {
    agent::RunState& r = agent::runState();
    r.RVTstatus = 0;
    r.notstop = 0;
    r.waveform = 0;
    r.user = 0;
    r.diagnos_finish = 0;
    r.global_timeout = 500;
    r.state = 0;
    r.global_time = 0;
    r.global_longtime = 0;
    r.rms_ev = 0;
    r.rms_ev_dur = 0.0f;
    r.events = 0;
    r.global_counter = 0;
    r.id = 0;
    r.restarting = 0;
    r.restartCancel = 0;
    r.functionID = 0;
    r.rms_ev0 = r.rund = r.rund0 = r.events_eff = 0;
    r.pre_signal = {};
    r.tr_signals.clear();
    r.tr_signals_eff.clear();
    r.prev.clear();
    r.f_id_act = -1;
    r.global_name.clear();
    r.recordedHeaders.clear();
    agent::carriedWorkerState() = {};
}

}  // namespace kdtest
