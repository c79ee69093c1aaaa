// Recording speed: the in-process simulator as fast as the worker reads, the
// agent's start, worker, writer and stop, on the virtual clock. Reports cycles
// per second (a simulated week is about 3 million cycles), and the write calls
// the process made meanwhile (counter writes).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "agent/panels/agent_panels.h"
#include "agent/params/agent_params.h"
#include "agent/recording/recording_control.h"
#include "agent/resources/kdagent_resources.h"
#include "agent/state/run_state.h"
#include "bench/temp_folder.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "platform/visa/transport.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "sim/analyzer.h"
#include "sim/inprocess_transport.h"
#include "sim/recording_parameters.h"
#include "sim/scenario.h"

namespace {

// Starts from the simulator's recording parameters for the folder and overrides only the
// signalling frequency, so the agent writes its project files into the same temporary folder the
// benchmark later counts.
kd::MeasurementParameters benchParameters(const std::string& folder) {
    kd::MeasurementParameters p = sim::recordingParameters(folder);
    p.signallingFrequency = 0;  // HNRZ 0, as this benchmark has always measured
    return p;
}

// Write calls the process made so far (every thread), from /proc/self/io.
long long writeCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    // Reads whitespace-separated pairs until it finds the syscw field; returns -1 when the file
    // cannot be opened or holds no such field, which makes the writes counter meaningless.
    while (io >> key >> value)
        if (key == "syscw:") return value;
    return -1;
}

// Walks part sets 0, 1, 2 and so on, and stops at the first one whose half-wave file does not
// exist. Each file's size is divided by the record size with truncation, so a record still being
// written is not counted: a file of 2.5 records counts 2.
long long cyclesRecorded(const std::string& base) {
    long long n = 0;
    long long size = 0;
    for (int k = 0; fileio::FileExists(kd::partSetFiles(base, k).halfWave, &size); ++k)
        n += size / static_cast<long long>(kd::kHalfWaveRecordSize);
    return n;
}

void BM_RecordFromInProcessSimulator(benchmark::State& state) {
    // The requested number of cycles, 200000 in the registration below.
    const long long cycles = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        // Made and removed while the timing is paused.
        std::optional<kdbench::TempFolder> temp(std::in_place, "kdbench");
        if (!temp->made()) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const std::string& folder = temp->path();
        fileio::setProgramFolder(folder);
        fileio::setCurrentFolder(folder);
        clk::VirtualClock clock{{2024, 3, 1, 0, 0, 0}};
        // The scoped clock and host are installed for this iteration only and are undone when the
        // loop body ends.
        clk::ScopedClock scopedClock(clock);
        ui::ScriptedHost host;
        ui::ScopedHost scopedHost(host);
        ui::resetModel();
        agent::registerAgentResources();
        agent::loadRecordingPanels();
        auto analyzer = std::make_shared<sim::Analyzer>(*sim::builtinScenario("events"), sim::Pace::asFastAsRead());
        // Registered under the resource the agent opens, so its session reads this simulator
        // in-process.
        sim::registerInProcess("GPIB::7", analyzer);
        agent::para = benchParameters(folder);
        agent::runState().global_name = "bench";
        agent::runState().global_counter = 0;
        const kd::TriggerCondition dip{0, 1, 207.0};
        agent::setGivenTriggerTables(agent::TriggerTables{{}, {dip}});
        // If no part set exists under this base, cyclesRecorded stays at zero and the wait below
        // ends only when RVTstatus clears.
        const std::string base = kd::projectBase(folder, "bench_0");
        state.ResumeTiming();

        // Counts the writes of every thread, so the worker and writer threads are included.
        const long long writesBefore = writeCalls();
        agent::start_measurement(0);
        // Polls every 5 ms, so the recording usually runs somewhat past the requested count before
        // it is stopped.
        while (agent::runState().RVTstatus && cyclesRecorded(base) < cycles)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        agent::runState().notstop = 0;
        agent::stop_measurement(1);

        state.PauseTiming();
        state.counters["writes"] = static_cast<double>(writeCalls() - writesBefore);
        const long long recorded = cyclesRecorded(base);
        // Reached when the recording stopped by itself before the requested cycles were on disk.
        if (recorded < cycles) state.SkipWithError("the recording ended early");
        state.counters["cycles"] = static_cast<double>(recorded);
        agent::discardRecordingPanels();
        // Registering an empty factory and clearing the trigger tables leaves nothing for the next
        // iteration or benchmark to pick up.
        visa::registerTransport("GPIB::7", {});
        agent::setGivenTriggerTables(std::nullopt);
        temp.reset();
        state.ResumeTiming();
    }
    // Uses the requested cycles rather than the recorded ones, so the rate is requested cycles per
    // second of real time from start to stop.
    state.SetItemsProcessed(state.iterations() * cycles);
}

// Real time is used because the recording work runs on the agent's own threads.
BENCHMARK(BM_RecordFromInProcessSimulator)->Arg(200000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
