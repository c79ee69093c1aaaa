// Every scenario the generator knows, evaluated in the viewer: the project's
// window spans the hours asked whatever the supply's frequency does (the
// clock and the countdowns of the cycles agree with their number), and eight
// hours give the EN 50160 protocol.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "launcher_fixture.h"
#include "sim/scenario.h"
#include "viewer/road/headless_evaluation.h"

namespace launchertest {
namespace {

struct GeneratedWindow : LauncherTest, ::testing::WithParamInterface<std::string> {
    viewer::ProjectEvaluation evaluate(double hours, float interval) {
        sim::GeneratorOptions options;
        options.name = GetParam();
        return viewer::evaluateProject(generate(hours, interval, GetParam(), options), host);
    }
};

// "HH:MM:SS" in seconds, -1 for anything else.
int seconds(const std::string& hhmmss) {
    int h = 0, m = 0, sec = 0;
    char colon1 = 0, colon2 = 0;
    if (std::sscanf(hhmmss.c_str(), "%d%c%d%c%d", &h, &colon1, &m, &colon2, &sec) != 5) return -1;
    return colon1 == ':' && colon2 == ':' ? h * 3600 + m * 60 + sec : -1;
}

// The window runs from the first record, which closes the first interval,
// to the one before the last, as on an analyzer's recording; off 50 Hz the
// intervals close on the cycles' own lengths, a second either way. Never
// wrapped.
TEST_P(GeneratedWindow, AQuarterOfAnHourIsTheWindow) {
    const viewer::ProjectEvaluation e = evaluate(0.25, 1.0f);
    ASSERT_TRUE(e.opened);
    EXPECT_GE(seconds(e.duration), 900 - 3) << e.firstRecord << " till " << e.lastRecord;
    EXPECT_LE(seconds(e.duration), 900) << e.firstRecord << " till " << e.lastRecord;
}

// Just over eight hours: the window passes the protocol's eight hours.
TEST_P(GeneratedWindow, EightHoursGiveTheProtocol) {
    const viewer::ProjectEvaluation e = evaluate(8 + 10.0 / 3600, 1.0f);
    ASSERT_TRUE(e.opened);
    EXPECT_GE(seconds(e.duration), 8 * 3600) << e.firstRecord << " till " << e.lastRecord;
    EXPECT_LE(seconds(e.duration), 8 * 3600 + 10) << e.firstRecord << " till " << e.lastRecord;
    EXPECT_EQ(e.enResult, 0);
    EXPECT_EQ(e.lamps.size(), 15u);
}

INSTANTIATE_TEST_SUITE_P(EveryScenario, GeneratedWindow, ::testing::ValuesIn(sim::builtinScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace launchertest
