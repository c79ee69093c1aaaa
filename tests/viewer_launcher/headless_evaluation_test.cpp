// The viewer's headless road over generated projects: what it hands back as
// plain data is what the panels showed and the report files it wrote.
#include <gtest/gtest.h>

#include "launcher_fixture.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "viewer/road/headless_evaluation.h"

namespace launchertest {
namespace {

constexpr const char* kSupply =
    "power_on = 2024-03-04 00:00:00\n"
    "unbalance = 3\n"                 // fails the unbalance criterion
    "dip = 600.5, 0.1, 60, 1\n"       // phase 1 at 60 % for 100 ms
    "swell = 1200.5, 0.2, 115, 2\n";  // phase 2 at 115 % for 200 ms

class HeadlessEvaluation : public LauncherTest {
protected:
    std::string generateSupply(double hours) {
        tmp.write("supply.txt", std::string(kSupply));
        return generate(hours, 10.0f, tmp.file("supply.txt"));
    }

    long long size(const std::string& path) {
        long long n = -1;
        return fileio::FileExists(path, &n) ? n : -1;
    }
};

TEST_F(HeadlessEvaluation, ProjectGivesVerdictsCountsAndReports) {
    const std::string header = generateSupply(8.5);
    const std::string base = fileio::headerBaseName(header);
    const viewer::ProjectEvaluation e = viewer::evaluateProject(header, host);

    ASSERT_TRUE(e.opened);
    EXPECT_EQ(e.firstRecord.substr(0, 10), "04-03-2024");
    EXPECT_EQ(e.duration.substr(0, 3), "08:");
    EXPECT_EQ(e.enResult, 0);
    ASSERT_EQ(e.lamps.size(), 15u);
    for (const viewer::ProtocolLamp& lamp : e.lamps) EXPECT_EQ(lamp.pass, lamp.label != "Unbalance") << lamp.label;
    // One row each: voltage, THD, harmonic orders 2-40, two frequency bands, unbalance, flicker.
    ASSERT_EQ(e.verdictRows.size(), 45u);
    int failing = 0;
    for (const std::string& row : e.verdictRows) failing += row.substr(row.size() - 4) == "fail" ? 1 : 0;
    EXPECT_EQ(failing, 1);
    EXPECT_EQ(e.verdictRows[43].substr(0, 16), "Unbalance factor");
    EXPECT_EQ(e.dipsResult, 0);
    EXPECT_EQ(e.dips, 1);
    EXPECT_EQ(e.swells, 1);
    EXPECT_EQ(e.enReport, base + "_2_2.tmp");
    EXPECT_EQ(e.dipsReport, base + "_1_2.tmp");
    EXPECT_GT(size(e.enReport), 0);
    EXPECT_GT(size(e.dipsReport), 0);
    EXPECT_TRUE(e.messages.empty()) << e.messages.front();
}

TEST_F(HeadlessEvaluation, ThePartsAreCountedOnceWithTheirProgressShown) {
    const std::string header = generateSupply(8.5);  // nine part sets
    const double before = clk::Timer();
    const viewer::ProjectEvaluation e = viewer::evaluateProject(header, host);

    ASSERT_TRUE(e.opened);
    EXPECT_EQ(e.duration.substr(0, 3), "08:") << "the window covers every part";
    EXPECT_NEAR(clk::Timer() - before, 0.9, 1e-6) << "one 0.1-s probe per part";
    std::vector<int> counting;
    int dialog = 0;
    for (const ui::ProgressEvent& p : host.progressEvents()) {
        if (p.kind == ui::ProgressEvent::Create && p.request.title == "Opening the project") {
            EXPECT_EQ(p.request.label, "Counting the records of 9 part files");
            EXPECT_EQ(p.request.cancelText, "");
            dialog = p.id;
        } else if (p.kind == ui::ProgressEvent::Update && p.id == dialog && dialog > 0) {
            counting.push_back(p.percent);
        }
    }
    EXPECT_EQ(counting, (std::vector<int>{11, 22, 33, 44, 55, 66, 77, 88, 100}));
}

TEST_F(HeadlessEvaluation, ShortProjectHasNoProtocolYetItsDips) {
    const std::string header = generateSupply(1);
    const viewer::ProjectEvaluation e = viewer::evaluateProject(header, host);

    ASSERT_TRUE(e.opened);
    EXPECT_EQ(e.enResult, -1);
    EXPECT_TRUE(e.lamps.empty());
    EXPECT_TRUE(e.verdictRows.empty());
    EXPECT_EQ(e.enReport, "");
    EXPECT_EQ(e.messages, std::vector<std::string>{"Not enough data: The measurement duration didn't exceed 8 "
                                                   "hours.It is impossible to analyse data"});
    EXPECT_EQ(e.dipsResult, 0);
    EXPECT_EQ(e.dips, 1);
    EXPECT_EQ(e.swells, 1);
    EXPECT_GT(size(e.dipsReport), 0);
}

TEST_F(HeadlessEvaluation, MissingProjectIsNotOpenedAndWritesNoReport) {
    const viewer::ProjectEvaluation e = viewer::evaluateProject(tmp.file("none_0.hdr"), host);

    EXPECT_FALSE(e.opened);
    EXPECT_TRUE(e.lamps.empty());
    EXPECT_EQ(e.enReport, "");
    EXPECT_EQ(e.dipsReport, "");
}

}  // namespace
}  // namespace launchertest
