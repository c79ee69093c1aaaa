// A ".par" file through the agent's load, and an accepted block through what
// the recording derives from it: the instrument's commands and one writer cycle
// with an r.m.s. event running.
#include <cstdint>

#include "agent/params/agent_params.h"
#include "agent/recording/collect_values.h"
#include "agent/recording/instrument_config.h"
#include "agent/state/run_state.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    agent::para = {};
    const std::string path = fuzz::writeInput("fuzz.par", data, size);
    if (agent::load_parameters(path) != agent::ParameterFileStatus::Ok) return 0;
    const kd::MeasurementParameters p = agent::para;
    agent::cycleMultiplier(p);
    agent::intervalLine(p.storageInterval);
    agent::RunState& run = agent::runState();
    run.waveform = 0;
    run.rms_ev = 1;
    kd::InstrumentCycleRecord c;
    c.header.cycr = 0.2f;
    // A write that fails on the fuzzed parameters is an answer like any other;
    // only a crash or undefined behaviour counts here.
    for (int mode = 0; mode < 2; ++mode) {
        c.header.count = static_cast<float>(mode + 1);
        if (!agent::CollectValuesMod(fuzz::folder(), "f", mode, p.storageInterval, p, c, 0, p.rmsEventFileSeconds))
            break;
    }
    agent::CloseRecordingFiles();
    run.rms_ev = 0;
    return 0;
}
