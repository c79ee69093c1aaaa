// The analyzer's replies to a recording: the input is what the analyzer
// sends after "CONT ON" (cycle blocks, and the answers to a waveform
// snapshot's queries), read by the driver as the acquisition worker reads
// them and handed to the worker's cycle handling and the project file writer.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "agent/panels/agent_panels.h"
#include "agent/recording/acquisition_worker.h"
#include "agent/recording/collect_values.h"
#include "agent/resources/kdagent_resources.h"
#include "agent/state/run_state.h"
#include "driver/rvtx.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/replay_transport.h"
#include "platform/clock/clock.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "sim/recording_parameters.h"

namespace {

// A dip below 207 V on phase 1 starts an r.m.s. event and a waveform snapshot.
const std::vector<kd::TriggerCondition> kDip = {{0, 1, 207.0}};

struct Recording {
    std::string folder = fuzz::folder() + "rec/";
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    clk::ScopedClock scopedClock{clock};
    std::shared_ptr<fuzz::ReplayState> replies = fuzz::registerReplay("GPIB::7");
    visa::ViSession vi = 0;
    agent::WorkerSetup setup;

    Recording() {
        kd::MeasurementParameters& p = setup.parameters;
        p = sim::recordingParameters(folder);
        kd::setText(p.projectBaseName, "rec_0");
        // Short part sets and event files, so a few cycles turn them over.
        p.fileSetLength = 25;
        p.rmsEventFileSeconds = 1;
        p.waveformChannels = 1;
        p.preTrigger = -1;
        p.postTrigger = 1;
        setup.samplingConditions = kDip;
        setup.rmsConditions = kDip;
        ui::ScriptedHost host(ui::CallHistory::PopupsOnly);
        ui::ScopedHost scopedHost(host);
        if (rvtx::RVTX_init(1, 7, 0, 0, 1, 1, &vi, 1) < 0 || rvtx::RVTX_changeLanguage(vi, 1) < 0 ||
            rvtx::RVTX_writeCmdwithOPCwait(vi, "FRMT PACKED;*OPC?\n") < 0)
            std::abort();
    }

    // A new recording: an empty project folder with its header, the run
    // state and the main window as a new agent process has them.
    void begin() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string header = kd::headerFile(kd::projectBase(folder, "rec_0"));
        if (kd::createProjectHeader(header, kd::makeProjectHeader(setup.parameters, {}, {}, kDip, kDip)) != 0)
            std::abort();
        ui::resetModel();
        agent::registerAgentResources();
        if (agent::loadRecordingPanels() != 0) std::abort();
        agent::RunState& run = agent::runState();
        run.notstop = run.waveform = run.state = run.events = run.rms_ev = 0;
        run.rms_ev_dur = 0.0f;
        run.global_time = run.global_longtime = 0;
        run.id = vi;
        agent::carriedWorkerState() = {};
        agent::nextWorkerSetup() = setup;
    }
};

// The worker's pass, until the replies are used up or the link fails (where
// the worker would end the recording and wait for the analyzer).
void playReplies(Recording& recording) {
    std::array<char, kd::kInstrumentCycleRecordSize> bytes{};
    agent::WorkerCycleState w = agent::beginWorker(agent::nextWorkerSetup());
    for (;;) {
        visa::ViUInt32 count = 0;
        const visa::ViStatus status = rvtx::RVTX_CreadInstrDataBinary(
            recording.vi, static_cast<visa::ViUInt32>(bytes.size()), bytes.data(), &count);
        if (status == rvtx::kNothingWaiting) {
            if (recording.replies->usedUp()) return;
            continue;
        }
        if (status < 0) return;
        if (count != bytes.size()) continue;
        kd::InstrumentCycleRecord record;
        kd::decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, record);
        if (agent::handleCycle(w, record) == agent::CycleOutcome::InstrumentLost) return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Recording recording;
    ui::ScriptedHost host(ui::CallHistory::PopupsOnly);
    ui::ScopedHost scopedHost(host);
    recording.begin();
    recording.replies->arm(data, size);
    agent::runState().RVTstatus = 1;
    playReplies(recording);
    agent::CloseRecordingFiles();
    agent::runState().RVTstatus = 0;
    recording.replies->disarm();
    agent::discardRecordingPanels();
    return 0;
}
