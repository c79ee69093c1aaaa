// A lost analyzer ends the project and starts the next one under the next
// restart number; the Stop command stays available and ends the retries.
#include <gtest/gtest.h>

#include <regex>

#include "e2e_fixture.h"
#include "shared/project_header.h"

namespace e2etest {
namespace {

namespace menu = agent::menu;

TEST_F(InProcessRecording, TwoLostAnalyzersGiveThreeProjectsAndTwoLogLines) {
    useAnalyzer();
    agent::start_measurement(0);
    ASSERT_TRUE(eventually([&] { return halfWaveRecords(0) >= 20; }));
    // Each pass makes the analyzer vanish once and then waits for 20 half-wave records under the
    // restart number `restart`. global_counter must follow that number, so the two passes leave
    // projects 0, 1 and 2.
    for (int restart = 1; restart <= 2; ++restart) {
        analyzer->vanish(4.0);
        ASSERT_TRUE(eventually([&] { return halfWaveRecords(restart) >= 20; })) << restart;
        EXPECT_EQ(agent::runState().global_counter, restart);
    }
    const auto log = connectionLog();
    // One log line is expected per lost analyzer, so two passes give two lines. Each line is a
    // date of two, two and four digits, a time, and the words "RVT320 disconnected".
    ASSERT_EQ(log.size(), 2u);
    for (const std::string& line : log)
        EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d RVT320 disconnected)")))
            << line;
    stopFromMenu();
    // Stop returns the restart number to 0, which is why the next start below is expected to use
    // grid_0 again.
    EXPECT_EQ(agent::runState().global_counter, 0);

    // Each of projects 0 to 2 must have a readable header that names it grid_<n> and at least 20
    // half-wave records. It must also have exactly as many frequency records as half-wave records.
    for (int restart = 0; restart <= 2; ++restart) {
        kd::ProjectHeader header;
        std::string error;
        ASSERT_TRUE(kd::readProjectHeader(base(restart) + ".hdr", header, error)) << restart << error;
        EXPECT_EQ(kd::textOf(header.parameters.projectBaseName), "grid_" + std::to_string(restart));
        const auto cycles = readRecords<kd::HalfWaveRecord>(base(restart) + "_0.kdw");
        EXPECT_GE(cycles.size(), 20u);
        EXPECT_EQ(readRecords<kd::FrequencyRecord>(base(restart) + "_0.kdf").size(), cycles.size());
    }
    // A new start from the menu begins again with the first name.
    agent::start_measurement(0);
    // grid_0 already exists, so the start raises a Confirm popup first. The recording still begins
    // (RVTstatus 1) under the first name.
    ASSERT_EQ(host.calls().back().kind, ui::PopupKind::Confirm);  // grid_0 exists
    ASSERT_EQ(agent::runState().RVTstatus, 1);
    EXPECT_EQ(kd::textOf(agent::para.projectBaseName), "grid_0");
    stopFromMenu();
}

TEST_F(InProcessRecording, StopEndsTheRetriesOfARestart) {
    useAnalyzer();
    agent::start_measurement(0);
    ASSERT_TRUE(eventually([&] { return halfWaveRecords(0) >= 10; }));
    // The analyzer stays away. The first connection log line shows the loss was seen, and
    // restarting > 0 shows retries are under way. During the retries Stop stays usable and Start
    // stays dimmed.
    analyzer->vanish(1e9);
    ASSERT_TRUE(eventually([&] { return !connectionLog().empty(); }));
    EXPECT_GT(agent::runState().restarting, 0);
    EXPECT_FALSE(menuDimmed(menu::kStop));
    EXPECT_TRUE(menuDimmed(menu::kStart));

    // Stop must clear restarting, RVTstatus, global_counter and id, swap the menu dimming back,
    // and leave project 1 without records. The thread pool must also drain to zero running
    // functions.
    stopFromMenu();
    EXPECT_EQ(agent::runState().restarting, 0);
    EXPECT_EQ(agent::runState().RVTstatus, 0);
    EXPECT_EQ(agent::runState().global_counter, 0);
    EXPECT_EQ(agent::runState().id, 0u);
    EXPECT_TRUE(menuDimmed(menu::kStop));
    EXPECT_FALSE(menuDimmed(menu::kStart));
    EXPECT_EQ(halfWaveRecords(1), 0);
    EXPECT_TRUE(eventually([] { return threads::runningThreadPoolFunctions() == 0; }));
}

TEST_F(InProcessRecording, StalledLinkCountsAsALostAnalyzer) {
    useAnalyzer();
    agent::start_measurement(0);
    ASSERT_TRUE(eventually([&] { return halfWaveRecords(0) >= 10; }));
    // The current faults are copied and a stall is added that begins right after the cycle replies
    // already sent. The link then freezes instead of dropping. The agent must still count this as
    // one lost analyzer and go on into project 1.
    sim::Faults stall = analyzer->faults();
    stall.stallAfter = static_cast<int>(analyzer->cycleRepliesSent());
    stall.stallSeconds = 20;
    analyzer->setFaults(stall);
    ASSERT_TRUE(eventually([&] { return halfWaveRecords(1) >= 10; }));
    EXPECT_EQ(connectionLog().size(), 1u);
    stopFromMenu();
}

}  // namespace
}  // namespace e2etest
