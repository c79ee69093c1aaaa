// The demo as a user runs it: its road goes on through a lost analyzer until
// the hours asked are recorded, and it opens a project named relative to the
// caller's folder.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/fileio/fileio.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "sim/generator/project_generator.h"
#include "sim/scenario.h"
#include "tests/support/child_program.h"
#include "tests/support/temp_folder.h"

namespace demotest {
namespace {

constexpr auto npos = std::string::npos;

long long halfWaveBytes(const std::string& base) {
    long long size = 0;
    return fileio::FileExists(kd::partSetFiles(base, 0).halfWave, &size) ? size : 0;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(DemoApp, RoadGoesOnThroughALostAnalyzerUntilTheHoursAreRecorded) {
    kdtest::TempFolder folder;
    // 0.05 h are 900 cycles; the analyzer is lost after 300 and back at once.
    kdtest::ChildProgram demo(KDDEMO_PATH, {"--hours", "0.05", "--fault", "vanish=300,1", "--out", folder.path()});
    const kdtest::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(170));
    ASSERT_EQ(ended.status, 0) << ended.output;
    const std::string& out = ended.output;

    EXPECT_NE(out.find("the recording goes on as demo_1"), npos) << out;
    const size_t first = out.find("Project " + folder.file("demo_0.hdr"));
    const size_t second = out.find("Project " + folder.file("demo_1.hdr"));
    ASSERT_NE(first, npos) << out;
    ASSERT_NE(second, npos) << out;
    EXPECT_LT(first, second);
    EXPECT_EQ(out.find("demo_2"), npos) << out;
    EXPECT_EQ(occurrences(out, "Evaluation in the viewer"), 2u) << out;

    long long cycles = 0;
    for (const char* name : {"demo_0", "demo_1"}) {
        const long long bytes = halfWaveBytes(folder.file(name));
        EXPECT_EQ(bytes % static_cast<long long>(kd::kHalfWaveRecordSize), 0) << name;
        EXPECT_GT(bytes, 0) << name;
        cycles += bytes / static_cast<long long>(kd::kHalfWaveRecordSize);
    }
    EXPECT_GE(halfWaveBytes(folder.file("demo_0")) / static_cast<long long>(kd::kHalfWaveRecordSize), 290);
    EXPECT_GE(cycles, 900);
}

TEST(DemoApp, RelativeHeaderPathIsTheCallersFolder) {
    kdtest::TempFolder folder;  // the current folder
    sim::GeneratorOptions options;
    options.folder = folder.file("p1");
    options.name = "p1";
    options.hours = 0.1;
    sim::GeneratedProject project;
    ASSERT_EQ(sim::generateProject(*sim::builtinScenario("normal"), options, project), "");

    kdtest::ChildProgram demo(KDDEMO_PATH, {"--open", "p1/p1_0.hdr", "--out", folder.file("out")});
    const kdtest::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(120));
    EXPECT_EQ(ended.status, 0) << ended.output;
    EXPECT_NE(ended.output.find("kddemo: evaluating "), npos) << ended.output;
    EXPECT_NE(ended.output.find("/p1/p1_0.hdr\n"), npos) << ended.output;
    EXPECT_NE(ended.output.find("Evaluation in the viewer: whole project"), npos) << ended.output;
}

}  // namespace
}  // namespace demotest
