// The demo as a user runs it: it records the hours asked and evaluates the
// project, its road goes on through a lost analyzer until the hours asked are
// recorded, it opens a project named relative to the caller's folder, and an
// opened project's verdicts and reports are printed and written. A full disk
// stops it with the reason, a recording and an evaluation alike; killed, it
// takes its simulator with it.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fileio/create_file.h"
#include "platform/fileio/fileio.h"
#include "platform/process/child_program.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "sim/generator/project_generator.h"
#include "sim/scenario.h"
#include "tests/support/generated_project.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"

namespace demotest {
namespace {

constexpr auto npos = std::string::npos;

long long halfWaveBytes(const std::string& base) {
    long long size = 0;
    return fileio::FileExists(kd::partSetFiles(base, 0).halfWave, &size) ? size : 0;
}

long long fileSize(const std::string& path) {
    long long size = 0;
    return fileio::FileExists(path, &size) ? size : -1;
}

// The path printed after this label up to the line's end.
std::string printedPath(const std::string& out, const std::string& label) {
    const size_t at = out.find(label);
    if (at == npos) return {};
    const size_t from = at + label.size();
    return out.substr(from, out.find('\n', from) - from);
}

// The last printed line names the viewer built beside the demo (when it is)
// and the projects it is to open.
void expectViewerWay(const std::string& out, const std::string& projects) {
    ASSERT_FALSE(out.empty());
    const size_t from = out.rfind('\n', out.size() - 2);
    const std::string last = out.substr(from == npos ? 0 : from + 1);
    const std::string programs = std::filesystem::path(KDDEMO_PATH).parent_path().string();
    EXPECT_NE(last.find(" built in " + programs), npos) << last;
    if (std::filesystem::exists(programs + "/kdview")) {
        EXPECT_NE(last.find("start " + programs + "/kdview "), npos) << last;
        EXPECT_NE(last.find("open " + projects + " "), npos) << last;
    } else {
        // A build without the programs (the thread sanitizer's) says where
        // the released viewer opens them instead.
        EXPECT_NE(last.find("opens " + projects + " "), npos) << last;
    }
    EXPECT_NE(last.find("Project > Open project..."), npos) << last;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(DemoApp, RecordsTheHoursAndEvaluatesTheProject) {
    kdtest::TempFolder folder;
    // 0.2 h are 3600 cycles: too short for EN 50160, long enough for the dips.
    process::ChildProgram demo(KDDEMO_PATH, {"--hours", "0.2", "--out", folder.path()});
    const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(170));
    ASSERT_EQ(ended.status, 0) << ended.output;
    const std::string& out = ended.output;

    EXPECT_EQ(out.rfind("kddemo: scenario normal on /dev/", 0), 0u) << out;
    EXPECT_NE(out.find(", 0.2 simulated hours into " + folder.path() + "\n"), npos) << out;
    EXPECT_NE(out.find("\n  0 h recorded\n"), npos) << out;
    EXPECT_EQ(out.find("the analyzer was lost"), npos) << out;
    EXPECT_NE(out.find("\nProject " + folder.file("demo_0.hdr") + "\n"), npos) << out;
    EXPECT_NE(out.find("header: status 0, newest part set 0,"), npos) << out;
    EXPECT_EQ(occurrences(out, "Evaluation in the viewer: whole project"), 1u) << out;
    EXPECT_NE(out.find("  EN 50160: no protocol (start returned -1)\n"), npos) << out;
    EXPECT_NE(out.find("  dips and swells: 0 dips, 0 swells (start returned 0)\n"), npos) << out;
    EXPECT_NE(out.find("  EN 50160 report: (none)\n"), npos) << out;
    EXPECT_NE(out.find("  message: Not enough data: "), npos) << out;
    const std::string dipsReport = printedPath(out, "  dips report:     ");
    EXPECT_EQ(dipsReport, folder.file("demo_0_1_2.tmp")) << out;
    EXPECT_GT(fileSize(dipsReport), 0) << out;

    const long long bytes = halfWaveBytes(folder.file("demo_0"));
    EXPECT_EQ(bytes % static_cast<long long>(kd::kHalfWaveRecordSize), 0);
    EXPECT_GE(bytes / static_cast<long long>(kd::kHalfWaveRecordSize), 3600);
    EXPECT_NE(out.find("  part set 0: "), npos) << out;
    expectViewerWay(out, folder.file("demo_0.hdr"));
}

TEST(DemoApp, OpenedProjectPrintsItsVerdictsAndWritesItsReports) {
    kdtest::TempFolder folder;
    sim::Scenario supply = *sim::builtinScenario("normal");
    ASSERT_EQ(sim::parseScenario("power_on = 2024-03-04 00:00:00\n"
                                 "unbalance = 3\n"                 // fails the unbalance criterion
                                 "dip = 600.5, 0.1, 60, 1\n"       // phase 1 at 60 % for 100 ms
                                 "swell = 1200.5, 0.2, 115, 2\n",  // phase 2 at 115 % for 200 ms
                                 supply),
              "");
    sim::GeneratorOptions options;
    options.folder = folder.file("site");
    options.name = "site";
    options.hours = 8.5;
    options.storageInterval = 10;
    sim::GeneratedProject project;
    ASSERT_EQ(sim::generateProject(supply, options, project), "");

    process::ChildProgram demo(KDDEMO_PATH, {"--open", project.header, "--out", folder.file("out")});
    const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(170));
    ASSERT_EQ(ended.status, 0) << ended.output;
    const std::string& out = ended.output;

    EXPECT_NE(out.find("Evaluation in the viewer: whole project, 04-03-2024 "), npos) << out;
    EXPECT_NE(out.find("  EN 50160: 14 of 15 criteria pass\n"), npos) << out;
    EXPECT_NE(out.find("\n    Unbalance                FAIL\n"), npos) << out;
    EXPECT_EQ(occurrences(out, " FAIL\n"), 1u) << out;
    EXPECT_NE(out.find("\n    Unbalance factor"), npos) << out;
    EXPECT_NE(out.find("    (39 harmonic order rows; failing ones shown)\n"), npos) << out;
    EXPECT_NE(out.find("  dips and swells: 1 dips, 1 swells (start returned 0)\n"), npos) << out;
    EXPECT_EQ(out.find("  message: "), npos) << out;
    const std::string base = folder.file("site/site_0");
    const std::vector<std::pair<std::string, std::string>> reports{{"  EN 50160 report: ", base + "_2_2.tmp"},
                                                                   {"  dips report:     ", base + "_1_2.tmp"}};
    for (const auto& [label, path] : reports) {
        EXPECT_EQ(printedPath(out, label), path) << out;
        EXPECT_GT(fileSize(path), 0) << path;
    }
    expectViewerWay(out, project.header);
}

TEST(DemoApp, RefusedCommandLinesEndWithTheirCodes) {
    kdtest::TempFolder folder;
    folder.write("broken.hdr", std::string("no header"));
    const std::string out = folder.file("out");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* printed;
    } cases[] = {
        {{"--hours", "0", "--out", out}, 2, ""},
        {{"--hours", "1h", "--out", out}, 2, ""},
        {{"--speed", "max", "--out", out}, 2, ""},
        {{"--out"}, 2, ""},  // an option without its value
        {{"--open", folder.file("missing.hdr"), "--out", out}, 1, ""},
        {{"--open", folder.file("broken.hdr"), "--out", out}, 1, "The viewer could not open the project."},
    };
    for (const auto& c : cases) {
        process::ChildProgram demo(KDDEMO_PATH, c.args);
        const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(60));
        EXPECT_EQ(ended.status, c.status) << testing::PrintToString(c.args) << ended.output;
        EXPECT_NE(ended.output.find(c.printed), npos) << ended.output;
    }
}

TEST(DemoApp, RoadGoesOnThroughALostAnalyzerUntilTheHoursAreRecorded) {
    kdtest::TempFolder folder;
    // 0.05 h are 900 cycles; the analyzer is lost after 300 and back at once.
    process::ChildProgram demo(KDDEMO_PATH, {"--hours", "0.05", "--fault", "vanish=300,1", "--out", folder.path()});
    const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(170));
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
    expectViewerWay(out, folder.file("demo_0.hdr") + " or " + folder.file("demo_1.hdr"));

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

std::vector<pid_t> childrenOf(pid_t parent);

// The cycles in the part sets a project's header names.
long long namedCycles(const std::string& base) {
    const int last = kd::readHeaderCounter(kd::headerFile(base), kd::HeaderCounter::LastPartIndex).value_or(-1);
    long long cycles = 0;
    for (int k = 0; k <= last; ++k)
        cycles += fileSize(kd::partSetFiles(base, k).halfWave) / static_cast<long long>(kd::kHalfWaveRecordSize);
    return cycles;
}

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::vector<unsigned char> bytes;
    fileio::ReadWholeFile(path, bytes);
    return bytes;
}

// What the folder holds before the demo records into it.
struct HeldBefore {
    const char* what;
    void (*hold)(const kdtest::TempFolder& folder);
    std::vector<std::string> args;
    std::vector<std::string> projects;  // what the road wrote
};

// An earlier recording's project under the name the restart comes to.
void earlierRestart(const kdtest::TempFolder& folder) {
    sim::GeneratorOptions options;
    options.name = "demo";
    kdtest::generatedProject(folder.file("earlier"), 0.01, "normal", options);
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("earlier"))) {
        std::string name = entry.path().filename().string();
        name.replace(0, 6, "demo_1");
        std::filesystem::rename(entry.path(), folder.file(name));
    }
}

const HeldBefore kHeldBefore[] = {
    {"EarlierRestart", earlierRestart, {"--hours", "0.05", "--fault", "vanish=300,1"}, {"demo_0", "demo_2"}},
    {"FolderUnderTheRestartsName",
     [](const kdtest::TempFolder& folder) {
         ASSERT_TRUE(std::filesystem::create_directory(folder.file("demo_1.hdr")));
     },
     {"--hours", "0.05", "--fault", "vanish=300,1"},
     {"demo_0", "demo_2"}},
    {"PartFilesNoHeaderNames",
     [](const kdtest::TempFolder& folder) {
         folder.write("demo_0_1.kdw", std::vector<unsigned char>(600 * kd::kHalfWaveRecordSize, 0));
     },
     {"--hours", "0.05"},
     {"demo_0"}},
};

struct DemoRoad : ::testing::TestWithParam<HeldBefore> {};

// None of it is the road's: it counts, lists and evaluates only the projects
// it wrote, and their cycles make the hours asked.
TEST_P(DemoRoad, CountsOnlyTheProjectsItWrote) {
    const HeldBefore& c = GetParam();
    kdtest::TempFolder folder;
    c.hold(folder);
    const std::vector<unsigned char> earlier = bytesOf(folder.file("demo_1_0.kdw"));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--out", folder.path()});
    process::ChildProgram demo(KDDEMO_PATH, args);
    const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(170));
    const std::string& out = ended.output;
    ASSERT_EQ(ended.status, 0) << out;
    long long cycles = 0;
    for (const std::string& name : c.projects) {
        EXPECT_NE(out.find("\nProject " + folder.file(name + ".hdr") + "\n"), npos) << out;
        cycles += namedCycles(folder.file(name));
    }
    EXPECT_EQ(occurrences(out, "\nProject "), c.projects.size()) << out;
    EXPECT_EQ(occurrences(out, "Evaluation in the viewer"), c.projects.size()) << out;
    EXPECT_GE(cycles, 900) << out;
    EXPECT_EQ(bytesOf(folder.file("demo_1_0.kdw")), earlier);
}

INSTANTIATE_TEST_SUITE_P(Held, DemoRoad, ::testing::ValuesIn(kHeldBefore),
                         [](const ::testing::TestParamInfo<HeldBefore>& p) { return std::string(p.param.what); });

// A simulator that dies leaves its terminal's name to whoever comes next:
// the demo ends with the simulator's end instead of opening the name again.
TEST(DemoApp, ADeadSimulatorEndsTheDemoWithItsEnd) {
    kdtest::TempFolder folder;
    process::ChildProgram demo(KDDEMO_PATH, {"--hours", "5", "--out", folder.path()});
    ASSERT_EQ(demo.firstLine(std::chrono::seconds(60)).rfind("kddemo: scenario normal on /dev/", 0), 0u);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (halfWaveBytes(folder.file("demo_0")) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::vector<pid_t> simulators = childrenOf(demo.pid());
    ASSERT_EQ(simulators.size(), 1u);
    ASSERT_EQ(::kill(simulators.front(), SIGKILL), 0);
    const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(60));
    const std::string& out = ended.output;
    // Ended soon, with the simulator's end on the error stream.
    EXPECT_EQ(ended.status, 1) << out;
    EXPECT_EQ(out.find("demo_1"), npos) << out;
    EXPECT_NE(out.find("\nProject " + folder.file("demo_0.hdr") + "\n"), npos) << out;
}

// Settings that cannot be saved at the start ("default.par" cannot take the
// place of its temporary name, a folder there) are told with the file and the
// reason; the recording runs and is evaluated, and the demo ends with 1.
TEST(DemoApp, SettingsThatCannotBeSavedAreToldAndEndWithOne) {
    kdtest::TempFolder folder;
    ASSERT_EQ(fileio::MakeDir(folder.file("default.par.part")), 0);
    process::ChildProgram demo(KDDEMO_PATH, {"--hours", "0.02", "--out", folder.path()});
    const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(170));
    const std::string& out = ended.output;
    EXPECT_EQ(ended.status, 1) << out;
    EXPECT_NE(out.find("message: default.par: The parameter file cannot be written.\n" + folder.file("default.par") +
                       ": File exists"),
              npos)
        << out;
    EXPECT_NE(out.find("Evaluation in the viewer: whole project"), npos) << out;
    EXPECT_FALSE(fileio::FileExists(folder.file("default.par")));
}

// A second demo into the folder of one that records is refused before it
// touches the project: the first records its hours alone, and its project
// holds its own cycles only.
TEST(DemoApp, ASecondDemoIntoARecordedProjectIsRefused) {
    kdtest::TempFolder folder;
    // Half an hour records for some seconds at the simulator's full speed.
    process::ChildProgram first(KDDEMO_PATH, {"--hours", "0.5", "--out", folder.path()});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (halfWaveBytes(folder.file("demo_0")) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GT(halfWaveBytes(folder.file("demo_0")), 0);

    process::ChildProgram second(KDDEMO_PATH, {"--hours", "0.05", "--out", folder.path()});
    const process::ChildProgram::Ended refused = second.waitForEnd(std::chrono::seconds(120));
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_EQ(refused.output.find("Evaluation in the viewer"), npos) << refused.output;

    const process::ChildProgram::Ended ended = first.waitForEnd(std::chrono::seconds(170));
    ASSERT_EQ(ended.status, 0) << ended.output;
    EXPECT_EQ(occurrences(ended.output, "Evaluation in the viewer: whole project"), 1u) << ended.output;
    EXPECT_EQ(ended.output.find("demo_1"), npos) << ended.output;
    const std::string base = folder.file("demo_0");
    EXPECT_GE(halfWaveBytes(base) / static_cast<long long>(kd::kHalfWaveRecordSize), 9000);
    EXPECT_FALSE(fileio::FileExists(kd::lockFile(base)));
}

TEST(DemoApp, AFullDiskStopsTheRecordingWithItsReasonAndWholeRecords) {
    kdtest::TempFolder folder;
    const std::string disk = folder.file("disk");
    kdtest::SmallDisk small(disk, "1m");
    if (!small.mounted()) GTEST_SKIP() << "no tmpfs could be mounted on " << disk << ": " << small.why();
    process::ChildProgram demo(KDDEMO_PATH, {"--hours", "0.5", "--out", disk});
    const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(170));
    const std::string& out = ended.output;
    EXPECT_EQ(ended.status, 1) << out;
    // Told once, with the file and the system's reason; no restart, no evaluation.
    EXPECT_EQ(occurrences(out, "message: Error: The recording has stopped: " + disk + "/demo_0"), 1u) << out;
    EXPECT_EQ(occurrences(out, "could not be written: No space left on device"), 1u) << out;
    EXPECT_EQ(out.find("the recording goes on as"), npos) << out;
    EXPECT_EQ(out.find("Evaluation in the viewer"), npos) << out;

    const std::string base = kd::projectBase(disk, "demo_0");
    const std::optional<int32_t> last = kd::readHeaderCounter(kd::headerFile(base), kd::HeaderCounter::LastPartIndex);
    ASSERT_TRUE(last) << out;
    EXPECT_EQ(fileio::ListFiles(disk, "demo_0_*.kdw").size(), static_cast<size_t>(*last + 1)) << out;
    for (int k = 0; k <= *last; ++k) {
        EXPECT_EQ(fileSize(kd::partSetFiles(base, k).interval) % static_cast<long long>(kd::kIntervalRecordSize), 0);
        EXPECT_EQ(fileSize(kd::partSetFiles(base, k).halfWave) % static_cast<long long>(kd::kHalfWaveRecordSize), 0);
    }
}

// A restart that cannot write "logconf.cfg" (a folder planted at its
// temporary name once the first project records) ends the recording: the demo
// tells it on its error stream with the file and the reason, and ends with 1.
TEST(DemoApp, ARestartThatCannotWriteTheConfigurationEndsTheDemoWithItsReason) {
    kdtest::TempFolder folder;
    const std::string errors = folder.file("errors.txt");
    process::ChildProgram demo("/bin/sh", {"-c", "exec \"$0\" \"$@\" 2>'" + errors + "'", KDDEMO_PATH, "--hours",
                                           "0.05", "--fault", "vanish=300,3", "--out", folder.path()});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (halfWaveBytes(folder.file("demo_0")) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::create_directory(folder.file("logconf.cfg.part")));
    const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(170));
    const std::string& out = ended.output;
    std::ifstream errorStream(errors);
    const std::string told((std::istreambuf_iterator<char>(errorStream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ended.status, 1) << out << told;
    EXPECT_NE(out.find("the recording goes on as demo_1"), npos) << out;
    EXPECT_EQ(occurrences(told, "kddemo: the recording stopped before 0.05 h: Error while opening logconf.cfg: "), 1u)
        << told;
    EXPECT_EQ(out.find("Evaluation in the viewer"), npos) << out;
    EXPECT_GT(namedCycles(folder.file("demo_0")), 0) << out;
    EXPECT_LT(namedCycles(folder.file("demo_0")) + namedCycles(folder.file("demo_1")), 900) << out;
}

// A project opened on a full disk: the first dips file that cannot be written
// (a dip's own file, or the report when there is no dip) is named with the
// reason, the analysis ends with it instead of a verdict, no report is listed
// as written, and the demo ends with 1.
TEST(DemoApp, AReportThatCannotBeWrittenIsToldAndEndsWithOne) {
    const struct {
        const char* what;
        const char* scenario;
        const char* failing;  // in the project's folder
    } cases[] = {
        {"a dip", "dip = 300.5, 0.1, 60, 1\n", "site_0_0.dip"},
        {"no dip", "", "site_0_1_2.tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kdtest::TempFolder folder;
        const std::string disk = folder.file("disk");
        kdtest::SmallDisk small(disk, "4m");
        if (!small.mounted()) GTEST_SKIP() << "no tmpfs could be mounted on " << disk << ": " << small.why();
        sim::Scenario supply = *sim::builtinScenario("normal");
        ASSERT_EQ(sim::parseScenario(c.scenario, supply), "");
        sim::GeneratorOptions options;
        options.folder = disk;
        options.name = "site";
        options.hours = 0.1;
        options.storageInterval = 10;
        sim::GeneratedProject project;
        ASSERT_EQ(sim::generateProject(supply, options, project), "");
        const int filler = fileio::CreateNewFile(disk + "/filler", fileio::VAL_BINARY);
        ASSERT_GE(filler, 0);
        const std::vector<char> block(4096, 'x');
        while (fileio::WriteFile(filler, block.data(), static_cast<long>(block.size())) > 0) {
        }
        while (fileio::WriteFile(filler, block.data(), 1) > 0) {
        }
        fileio::ReleaseFile(filler);

        process::ChildProgram demo(KDDEMO_PATH, {"--open", project.header, "--out", folder.file("out")});
        const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(170));
        const std::string& out = ended.output;
        EXPECT_EQ(ended.status, 1) << out;
        const std::string failing = disk + "/" + c.failing;
        EXPECT_NE(out.find("message: Error: " + failing + " could not be written: No space left on device"), npos)
            << out;
        if (std::string(c.scenario).empty()) {
            EXPECT_NE(out.find("There was no dip detected"), npos) << out;
        } else {
            EXPECT_EQ(out.find("There was no dip detected"), npos) << out;
        }
        EXPECT_NE(out.find("  dips report:     (none)\n"), npos) << out;
        EXPECT_EQ(fileSize(failing), -1);
        EXPECT_EQ(fileSize(disk + "/site_0_1_2.tmp"), -1);
        EXPECT_TRUE(fileio::ListFiles(disk, "*.part").empty());
    }
}

// The children of a process, by their parent's id in /proc.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream status(entry.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("PPid:", 0) == 0 && std::stoi(line.substr(5)) == parent)
                children.push_back(static_cast<pid_t>(std::stoi(entry.path().filename().string())));
    }
    return children;
}

// Gone, or dead and waiting to be reaped by whoever took it over.
bool ended(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("State:", 0) == 0) return line.find('Z') != npos;
    return true;
}

TEST(DemoApp, AKilledDemoLeavesNoSimulatorRunning) {
    kdtest::TempFolder folder;
    process::ChildProgram demo(KDDEMO_PATH, {"--hours", "5", "--out", folder.path()});
    ASSERT_EQ(demo.firstLine(std::chrono::seconds(60)).rfind("kddemo: scenario normal on /dev/", 0), 0u);
    const std::vector<pid_t> simulators = childrenOf(demo.pid());
    ASSERT_EQ(simulators.size(), 1u);
    ASSERT_EQ(::kill(demo.pid(), SIGKILL), 0);
    // The deadline only keeps a fault from hanging the test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ended(simulators.front()) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(ended(simulators.front())) << "rvtsim " << simulators.front() << " runs on";
    if (!ended(simulators.front())) ::kill(simulators.front(), SIGKILL);
}

TEST(DemoApp, RelativeHeaderPathIsTheCallersFolder) {
    kdtest::TempFolder folder;  // the current folder
    sim::GeneratorOptions options;
    options.folder = folder.file("p1");
    options.name = "p1";
    options.hours = 0.1;
    sim::GeneratedProject project;
    ASSERT_EQ(sim::generateProject(*sim::builtinScenario("normal"), options, project), "");

    process::ChildProgram demo(KDDEMO_PATH, {"--open", "p1/p1_0.hdr", "--out", folder.file("out")});
    const process::ChildProgram::Ended ended = demo.waitForEnd(std::chrono::seconds(120));
    EXPECT_EQ(ended.status, 0) << ended.output;
    EXPECT_NE(ended.output.find("kddemo: evaluating "), npos) << ended.output;
    EXPECT_NE(ended.output.find("/p1/p1_0.hdr\n"), npos) << ended.output;
    EXPECT_NE(ended.output.find("Evaluation in the viewer: whole project"), npos) << ended.output;
}

}  // namespace
}  // namespace demotest
