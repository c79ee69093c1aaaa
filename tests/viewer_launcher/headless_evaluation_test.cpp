// The viewer's headless road over generated projects: what it hands back as
// plain data is what the panels showed and the report files it wrote.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "launcher_fixture.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "tests/support/small_disk.h"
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

// Links planted in the project's folder under the names of every file the
// evaluation writes (its reports, working files and event files, and their
// temporary names) never carry a write to the files they point to.
TEST_F(HeadlessEvaluation, LinksPlantedUnderItsFileNamesLeaveTheirTargetsAlone) {
    const std::string header = generateSupply(8.5);
    const std::string base = fileio::headerBaseName(header);
    const std::string planted[] = {"_2_2.tmp",    "_2_2.tmp.part", "_1_2.tmp",    "_1_2.tmp.part", "en.tmp",
                                   "en.tmp.part", "_0.dip",        "_0.dip.part", "_0.swl",        "_0.swl.part"};
    ASSERT_EQ(fileio::MakeDir(tmp.file("elsewhere")), 0);
    for (const std::string& name : planted) {
        tmp.write("elsewhere/victim" + name, "victim");
        ASSERT_EQ(::symlink(tmp.file("elsewhere/victim" + name).c_str(), (base + name).c_str()), 0) << name;
    }
    const viewer::ProjectEvaluation e = viewer::evaluateProject(header, host);

    ASSERT_TRUE(e.opened);
    EXPECT_EQ(e.dips, 1);
    for (const std::string& name : planted) {
        const std::vector<unsigned char> victim = tmp.read("elsewhere/victim" + name);
        EXPECT_EQ(std::string(victim.begin(), victim.end()), "victim") << name;
        struct stat st {};
        EXPECT_FALSE(::lstat((base + name).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << name;
    }
    EXPECT_GT(size(e.enReport), 0);
    EXPECT_GT(size(e.dipsReport), 0);
    EXPECT_TRUE(e.writeFailures.empty()) << e.writeFailures.front().path;
}

// On a full disk the evaluation names each file it could not write, with the
// reason, lists no report, and leaves no report of an earlier run that would
// pass for this one's.
TEST_F(HeadlessEvaluation, AFullDiskIsToldFileByFileAndListsNoReport) {
    const std::string header = generateSupply(1);
    const std::string dipsReport = fileio::headerBaseName(header) + "_1_2.tmp";
    ASSERT_TRUE(fileio::WriteWholeFile(dipsReport, "old", 3));
    viewer::ProjectEvaluation e;
    {
        const kdtest::FullAfter full(0);
        e = viewer::evaluateProject(header, host);
    }
    ASSERT_TRUE(e.opened);
    EXPECT_EQ(e.dipsReport, "");
    EXPECT_FALSE(fileio::FileExists(dipsReport));
    EXPECT_TRUE(fileio::ListFiles(fileio::folderOf(header), "*.part").empty());
    const auto told = [&](const std::string& path) {
        const std::string text = path + " could not be written: No space left on device";
        bool failure = false, message = false;
        for (const writer::WriteFailure& f : e.writeFailures) failure |= writer::describe(f) == text;
        for (const std::string& m : e.messages) message |= m == "Error: " + text;
        return failure && message;
    };
    // The first dip's file fails: the analysis ends with it, before any
    // verdict or report, and the earlier report goes with the earlier files.
    EXPECT_TRUE(told(fileio::headerBaseName(header) + "_0.dip"));
    EXPECT_FALSE(told(dipsReport));
    for (const std::string& m : e.messages) EXPECT_EQ(m.find("There was no"), std::string::npos) << m;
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
