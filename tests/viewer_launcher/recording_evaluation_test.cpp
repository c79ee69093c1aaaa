// The whole road: the simulated analyzer records a little over eight hours
// through the agent's start, worker, writer and stop; the viewer, headless,
// opens the project through its start-up and evaluates it through the
// analysis panel's callbacks, as the demo does.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "agent/panels/agent_panels.h"
#include "agent/params/agent_params.h"
#include "agent/recording/recording_control.h"
#include "agent/resources/kdagent_resources.h"
#include "agent/state/run_state.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/scripted_host.h"
#include "platform/visa/transport.h"
#include "shared/project_files.h"
#include "sim/analyzer.h"
#include "sim/inprocess_transport.h"
#include "sim/recording_parameters.h"
#include "sim/scenario.h"
#include "tests/support/fresh_viewer.h"
#include "viewer/open/projects_folder.h"
#include "viewer/road/headless_evaluation.h"

namespace launchertest {
namespace {

// Storage interval 10 s keeps the interval files small; EN 50160 needs the
// whole-project window (first record to the last but one) to span 8 h.
// Under ThreadSanitizer eight hours take minutes, so there the road is half
// an hour long and EN 50160 is refused on it.
#if defined(__SANITIZE_THREAD__)
constexpr bool kEightHours = false;
constexpr long kCycles = 5L * 1800;
#else
constexpr bool kEightHours = true;
constexpr long kCycles = 5L * (8 * 3600 + 180);
#endif

constexpr const char* kSupply =
    "power_on = 2024-03-01 00:00:00\n"
    "unbalance = 3\n"                 // fails the unbalance criterion
    "dip = 600.5, 0.1, 60, 1\n"       // phase 1 at 60 % for 100 ms
    "swell = 1200.5, 0.2, 115, 2\n";  // phase 2 at 115 % for 200 ms

kd::MeasurementParameters recording(const std::string& folder) {
    kd::MeasurementParameters p = sim::recordingParameters(folder);
    p.storageInterval = 10.0f;
    p.dipThreshold = 90;
    p.fileSetLength = 36000;  // two hours of cycles per part set
    p.waveformChannels = 1;
    p.preTrigger = -1;
    p.postTrigger = 1;
    return p;
}

long long halfWaveCycles(const std::string& base) {
    long long n = 0;
    for (int k = 0;; ++k) {
        long long size = 0;
        if (!fileio::FileExists(kd::partSetFiles(base, k).halfWave, &size)) return n;
        n += size / static_cast<long long>(kd::kHalfWaveRecordSize);
    }
}

TEST(RecordingEvaluation, RecordedProjectIsEvaluatedThroughTheViewersCallbacks) {
    kdtest::TempFolder folder;
    clk::VirtualClock clock{{2024, 3, 1, 0, 0, 0}};
    clk::ScopedClock scopedClock{clock};
    ui::ScriptedHost host;
    ui::ScopedHost scopedHost{host};
    ui::resetModel();
    agent::registerAgentResources();
    ASSERT_EQ(agent::loadRecordingPanels(), 0);

    sim::Scenario sc = *sim::builtinScenario("normal");
    ASSERT_EQ(sim::parseScenario(kSupply, sc), "");
    sim::registerInProcess("GPIB::7", std::make_shared<sim::Analyzer>(sc, sim::Pace::asFastAsRead()));
    agent::para = recording(folder.path());
    agent::runState().global_name = "road";
    agent::start_measurement(0);
    ASSERT_EQ(agent::runState().RVTstatus, 1) << (host.calls().empty() ? "" : host.calls().back().text);
    const std::string base = folder.file("road_0");
    // The recording runs on the real clock at the simulator's full speed; it
    // is waited for as long as it still moves, so a busy machine makes it
    // slower but not a failure, and a stalled one fails within a minute.
    auto now = std::chrono::steady_clock::now();
    const auto limit = now + std::chrono::seconds(840);
    auto moved = now;
    long long seen = halfWaveCycles(base);
    while (seen < kCycles && now < limit && now - moved < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        now = std::chrono::steady_clock::now();
        if (const long long n = halfWaveCycles(base); n != seen) {
            seen = n;
            moved = now;
        }
    }
    agent::runState().notstop = 0;
    agent::stop_measurement(1);
    agent::discardRecordingPanels();
    visa::registerTransport("GPIB::7", {});
    ASSERT_GE(halfWaveCycles(base), kCycles) << "the recording did not get far enough in time";

    kdtest::resetViewer();
    host.clear();
    viewer::setProjectsFolder(folder.path());
    const viewer::ProjectEvaluation e = viewer::evaluateProject(kd::headerFile(base), host);
    viewer::setProjectsFolder("");

    ASSERT_TRUE(e.opened);
    EXPECT_EQ(e.firstRecord.substr(0, 10), "01-03-2024");
    EXPECT_EQ(e.dipsResult, 0);
    EXPECT_EQ(e.dips, 1);
    EXPECT_EQ(e.swells, 1);
    EXPECT_EQ(e.dipsReport, base + "_1_2.tmp");
    if (!kEightHours) {
        EXPECT_EQ(e.enResult, -1);
        EXPECT_TRUE(e.lamps.empty());
        EXPECT_EQ(e.messages, std::vector<std::string>{"Not enough data: The measurement duration didn't exceed 8 "
                                                       "hours.It is impossible to analyse data"});
        return;
    }
    EXPECT_EQ(e.enResult, 0);
    ASSERT_EQ(e.lamps.size(), 15u);
    for (const viewer::ProtocolLamp& lamp : e.lamps) EXPECT_EQ(lamp.pass, lamp.label != "Unbalance") << lamp.label;
    // One row each: voltage, THD, harmonic orders 2-40, two frequency bands, unbalance, flicker.
    ASSERT_EQ(e.verdictRows.size(), 1u + 1u + 39u + 2u + 1u + 1u);
    EXPECT_EQ(e.verdictRows[43].substr(0, 16), "Unbalance factor");
    EXPECT_EQ(e.verdictRows[43].substr(e.verdictRows[43].size() - 4), "fail");
    EXPECT_EQ(e.enReport, base + "_2_2.tmp");
    EXPECT_TRUE(e.messages.empty()) << e.messages.front();
}

}  // namespace
}  // namespace launchertest
