// The agent's headless road against the in-process simulator on the virtual
// clock: the settings it makes through the panels reach the project it
// records, and it ends with the hours asked.
#include <vector>

#include "agent/road/main_window_road.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "tests/agent_app/app_fixture.h"

namespace apptest {
namespace {

// Runs the agent's headless road, which sets up a recording and then records a number of hours
// against the in-process simulator. setUpRecording must report Ready before recordHours is called.
// recordHours reports progress through the callbacks it is given and returns the projects it made.
// The header of the project is then read back, to check that each setting made through the panels
// was stored.
class MainWindowRoad : public AgentAppTest {
protected:
    agent::RoadRequest request() const {
        agent::RoadRequest r;
        r.folder = folder.path();
        r.header = folder.file("road.hdr");
        r.hours = 0.02;  // 360 cycles
        return r;
    }
};

TEST_F(MainWindowRoad, RecordsTheHoursWithTheRoadsSettings) {
    // The simulated analyzer answers on ASRL1 with the built-in normal scenario.
    analyzerOn("ASRL1::INSTR", *sim::builtinScenario("normal"));
    const agent::RoadRequest r = request();
    ASSERT_EQ(agent::setUpRecording(host, r), agent::RoadSetup::Ready)
        << testing::PrintToString(agent::shownMessages(host));
    std::vector<int> hours;
    std::vector<std::string> restarts;
    agent::RoadProgress progress;
    // Each finished hour is reported by number; 0.02 h is 72 s, so only hour 0 is reported.
    progress.hoursRecorded = [&](int h) { hours.push_back(h); };
    progress.restarted = [&](const std::string& name) { restarts.push_back(name); };
    const agent::RecordingRoad road = agent::recordHours(host, r, progress);

    ASSERT_TRUE(road.started) << testing::PrintToString(agent::shownMessages(host));
    EXPECT_EQ(agent::runState().RVTstatus.load(), 0);
    EXPECT_EQ(road.endedBy, "") << "the road's own Stop ended it";
    ASSERT_EQ(road.projects.size(), 1u);
    // The project base is the header name with _0 appended, in the request's folder.
    const std::string base = folder.file("road_0");
    EXPECT_EQ(road.projects[0].base, base);
    EXPECT_GT(road.projects[0].seconds, 0);
    EXPECT_EQ(hours, std::vector<int>{0});
    EXPECT_TRUE(restarts.empty());
    EXPECT_TRUE(agent::shownMessages(host).empty()) << agent::shownMessages(host).front();
    long long bytes = 0;
    ASSERT_TRUE(fileio::FileExists(kd::partSetFiles(base, 0).halfWave, &bytes));
    // At least the 360 cycles asked for, counted in whole half-wave records.
    EXPECT_GE(bytes / static_cast<long long>(kd::kHalfWaveRecordSize), 360);

    kd::ProjectHeader h;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(kd::headerFile(base), h, error)) << error;
    // The road's Stop leaves the header marked as not running.
    EXPECT_EQ(h.runningStatus, 0);
    const kd::MeasurementParameters& p = h.parameters;
    EXPECT_EQ(kd::textOf(p.projectTitle), "kddemo");
    EXPECT_EQ(p.storageInterval, 1.0f);
    EXPECT_EQ(p.flickerInterval, 600);
    EXPECT_EQ(p.fileSetLength, 18000);
    EXPECT_EQ(p.rmsEventFileSeconds, 60);
    EXPECT_EQ(p.dipThreshold, 90.0f);
    EXPECT_EQ(p.referenceVoltage, 230.0f);
    EXPECT_EQ(p.signallingHoldSeconds, 2);
    EXPECT_NEAR(p.signallingFrequency, 183.3f, 1e-3f);
    for (int ch = 0; ch < 4; ++ch) {
        EXPECT_EQ(p.voltageRange[ch], 400.0f) << ch;
        EXPECT_EQ(p.currentRange[ch], 10.0f) << ch;
    }
    EXPECT_TRUE(h.samplingConditions.empty());
    ASSERT_EQ(h.rmsConditions.size(), 2u);
    EXPECT_EQ(h.rmsConditions[0].direction, 1);
    EXPECT_EQ(h.rmsConditions[0].threshold, 207.0);
    EXPECT_EQ(h.rmsConditions[1].direction, 0);
    EXPECT_EQ(h.rmsConditions[1].threshold, 253.0);
}

// The search finds the analyzer only on ASRL2, while the request names ASRL7.
TEST_F(MainWindowRoad, AnalyzerMissingFromTheSearchEndsTheRoadBeforeAnySetting) {
    analyzerOn("ASRL2::INSTR", *sim::builtinScenario("normal"));
    agent::RoadRequest r = request();
    r.analyzer = "ASRL7";
    EXPECT_EQ(agent::setUpRecording(host, r), agent::RoadSetup::AnalyzerNotListed);
    // The setup ends before any header is written.
    EXPECT_FALSE(fileio::FileExists(r.header));
}

}  // namespace
}  // namespace apptest
