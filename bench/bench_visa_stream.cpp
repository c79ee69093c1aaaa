// Continuous output of the simulated analyzer at "as fast as read", taken the
// way the acquisition worker takes it: the driver's block reader over a VISA
// session on the in-process transport, or on a pseudo-terminal served by the
// simulator's link server (as rvtsim --pty --speed max). Reports cycles per
// second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "driver/rvtx.h"
#include "platform/visa/serial_transport.h"
#include "shared/records.h"
#include "sim/analyzer.h"
#include "sim/inprocess_transport.h"
#include "sim/link_server.h"

namespace {

using namespace rvtx;

// Shared by the three benchmarks. It opens the session at 115200 baud and switches the language
// and the packed format, each confirmed by its *OPC? answer. It then starts continuous output and
// reads one cycle record per iteration.
void streamCycles(benchmark::State& state, const char* resource, ViInt16 type, ViInt16 address, ViInt16 port) {
    ViSession vi = visa::VI_NULL;
    // The || chain stops at the first failure, so no later command is sent after an unanswered
    // one.
    if (RVTX_init(type, address, port, 115200, 1, 1, &vi, 1) < 0 || RVTX_changeLanguage(vi, 1) != kOpcAnswered ||
        RVTX_writeCmdwithOPCwait(vi, "FRMT PACKED;*OPC?\n") != kOpcAnswered) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    RVTX_writeInstrData(vi, "START\n");
    RVTX_writeInstrData(vi, kd::outputListCommand());
    RVTX_writeInstrData(vi, "CONT ON\n");
    std::vector<char> buffer(kd::kInstrumentCycleRecordSize);
    int64_t bad = 0;
    for (auto _ : state) {
        ViUInt32 count = 0;
        ViStatus st = readBinaryReplyWithin(vi, static_cast<ViUInt32>(buffer.size()), buffer.data(), &count, 10.0);
        // A failed or short read is counted rather than ending the run, so the bad counter shows
        // how many cycles were lost or cut.
        if (st <= 0 || count != kd::kInstrumentCycleRecordSize) ++bad;
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["cycles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bad"] = static_cast<double>(bad);
    // Counts 1704 bytes per iteration, whatever count the read returned.
    state.SetBytesProcessed(state.iterations() * 1704);
    RVTX_close(vi, 1);
    // Removes the resource's registration after the session is closed.
    visa::registerTransport(resource, nullptr);
}

// A new analyzer with the default scenario is made for each run. It is registered under the
// resource before RVTX_init opens it.
void streamInProcess(benchmark::State& state, const char* resource, ViInt16 type, ViInt16 address, ViInt16 port) {
    auto analyzer = std::make_shared<sim::Analyzer>(sim::Scenario{}, sim::Pace::asFastAsRead());
    sim::registerInProcess(resource, analyzer);
    streamCycles(state, resource, type, address, port);
}

// The address and port given to RVTX_init go with the registered name: 7 for GPIB::7, port 2 for
// ASRL2::INSTR.
void BM_StreamGpib(benchmark::State& state) { streamInProcess(state, "GPIB::7", 1, 7, 0); }
void BM_StreamSerial(benchmark::State& state) { streamInProcess(state, "ASRL2::INSTR", 0, 0, 2); }

void BM_StreamPseudoTerminal(benchmark::State& state) {
    std::string error;
    // On failure, error holds the text that is reported when the benchmark is skipped.
    std::unique_ptr<sim::LinkServer> server = sim::openPtyServer(error);
    if (!server) {
        state.SkipWithError(error.c_str());
        return;
    }
    sim::Analyzer analyzer(sim::Scenario{}, sim::Pace::asFastAsRead());
    std::atomic<bool> stop{false};
    // The pump thread uses server, analyzer and stop by reference. It has to be stopped and joined
    // before they leave scope.
    std::thread pump([&] { server->run(analyzer, true, stop); });
    const std::string terminal = server->address();
    // The factory captures the terminal path by value and opens a serial transport on it whenever
    // the session is opened.
    visa::registerTransport("ASRL4::INSTR", [terminal] { return visa::openSerialTransport(terminal, nullptr); });
    streamCycles(state, "ASRL4::INSTR", 0, 0, 4);
    stop = true;
    pump.join();
}

BENCHMARK(BM_StreamGpib)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_StreamSerial)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
// Real time is used because serving runs on the pump thread, whose CPU time the main thread's
// timer would not include.
BENCHMARK(BM_StreamPseudoTerminal)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

}  // namespace
