// A logger recording from the main window against the simulated MRL5: the
// start stops the projects still running on the drive after one question,
// writes the header and "logconf.cfg", the logger records, and the agent
// lists, stops and deletes the project.
#include <filesystem>
#include <functional>

#include "agent/logger/logger_projects.h"
#include "shared/fixed_text.h"
#include "shared/logger_refusal.h"
#include "sim/logger/logger_clock.h"
#include "sim/logger/mrl5_logger.h"
#include "tests/agent_app/logger_fixture.h"
#include "tests/support/small_disk.h"

namespace apptest {
namespace {

using namespace agent;

// Drives a simulated MRL5 logger whose drive is a plain folder, both through the agent's main
// window and directly. The fixture makes a fresh drive, a logger on it and a logger clock that
// stays in use for the whole test, and sleeping on that clock is how a test gives the logger time
// to act. Each test writes project headers and a logconf.cfg onto the drive, then checks the
// outcome through several sources: the logger's recording header and last error, the headers'
// running status, record file sizes, popups and the monitor's project list. Tests that skip the
// window parse configurations, plant inputs the logger refuses, and count the reports it gives for
// them.
std::string configFor(const std::string& name) {
    return "1\n\n/home/operator/" + name + "\n1.000000\nFLPS 12;*OPC?\nFTIM 600;HNRZ 36;*OPC?\n";
}

// Each test gets a drive folder named mrl5 inside the fixture's folder, with one simulated logger
// watching it.
class LoggerRoadTest : public AgentAppTest {
protected:
    std::string drive;
    std::unique_ptr<sim::Mrl5Logger> logger;
    std::unique_ptr<sim::LoggerClock> loggerClock;
    // While this scoped clock lives, the logger clock is the one in use, so the agent's waits
    // during a start pass on it.
    std::unique_ptr<clk::ScopedClock> useLoggerClock;

    void SetUp() override {
        AgentAppTest::SetUp();
        drive = folder.file("mrl5");
        ASSERT_EQ(fileio::MakeDir(drive), 0);
        logger = std::make_unique<sim::Mrl5Logger>(drive);
        // The logger clock is built on the fixture's clock and refers to the logger, so the logger
        // must outlive it while it is in use.
        loggerClock = std::make_unique<sim::LoggerClock>(clock, *logger);
        useLoggerClock = std::make_unique<clk::ScopedClock>(*loggerClock);
    }
    void TearDown() override {
        // The scoped clock goes before the logger, so the logger clock is no longer in use once
        // the logger it refers to is destroyed.
        useLoggerClock.reset();
        logger.reset();
        AgentAppTest::TearDown();
    }
    // The project base on the drive; header, numbered and acknowledgement files are all derived
    // from it through the kd helpers.
    std::string base(const std::string& name) const { return drive + "/" + name; }
};

TEST_F(LoggerRoadTest, StartStopsRunningProjectsOnceAskedThenTheLoggerRecordsAndTheAgentStopsAndDeletes) {
    // One project the logger records, one left marked running by a power cut.
    writeProject(base("earlier"), 0, false);
    // The configuration names "earlier", so the next poll makes the logger record that project.
    folder.write("mrl5/logconf.cfg", configFor("earlier"));
    logger->poll();
    ASSERT_EQ(logger->recordingHeader(), kd::headerFile(base("earlier"))) << logger->lastError();
    // Three seconds of recording for "earlier". Then "stale" is written with running status 1 but
    // no logger behind it, so two projects look running at the start.
    loggerClock->sleep(3);
    writeProject(base("stale"), 1);

    start();
    // The file dialog is answered with the new header path for "today".
    host.answerPath(kd::headerFile(base("today")), ui::VAL_NEW_FILE_SELECTED);
    ui::userDoubleClickItem(startPanel(), start::kTasks, 0);
    ASSERT_EQ(para.interfaceType, 2);
    takeShortRecordingSettings();

    // Clearing the host leaves exactly one queued answer: the yes to the question about running
    // projects.
    host.clear();
    host.answer(1);  // yes, stop them
    const double before = clock.monotonic();
    chooseMenu(menu::kStart);
    // Measured on the virtual clock, so the wait for the logger to stop its projects is exact
    // rather than real time.
    const double waited = clock.monotonic() - before;

    // Both running projects are covered by a single question.
    EXPECT_EQ(popupsTitled("Already running").size(), 1u);
    EXPECT_EQ(statusOf(base("earlier")), 0);
    EXPECT_EQ(statusOf(base("stale")), 0);
    // Each stop acknowledgement is gone again once the start has seen it.
    EXPECT_FALSE(fileio::FileExists(kd::stopAcknowledgeFile(base("earlier"))));
    EXPECT_FALSE(fileio::FileExists(kd::stopAcknowledgeFile(base("stale"))));
    EXPECT_GE(waited, 5.0);
    EXPECT_LT(waited, 6.0);
    EXPECT_TRUE(fileio::FileExists(kd::headerFile(base("today"))));
    EXPECT_TRUE(fileio::FileExists(drive + "/logconf.cfg"));
    EXPECT_EQ(popupsTitled("MRL5 is running").size(), 1u);
    // A logger start leaves the agent's own recording state idle; only PC recordings set it.
    EXPECT_EQ(runState().RVTstatus.load(), 0);

    // Ten seconds give the logger time to take the new logconf.cfg and record "today".
    loggerClock->sleep(10);
    ASSERT_EQ(logger->recordingHeader(), kd::headerFile(base("today"))) << logger->lastError();
    EXPECT_EQ(statusOf(base("today")), 1);
    kd::ProjectHeader header;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(kd::headerFile(base("today")), header, error)) << error;
    EXPECT_EQ(kd::textOf(header.parameters.projectBaseName), "/home/operator/today");
    long long size = 0;
    ASSERT_TRUE(fileio::FileExists(kd::numberedFile(base("today"), 0, kd::kIntervalExt), &size));
    EXPECT_GE(size / static_cast<long long>(kd::kIntervalRecordSize), 8);
    ASSERT_TRUE(fileio::FileExists(kd::activityFile(base("today")), &size));
    // The activity file stays exactly one record long, however long the logger has recorded.
    EXPECT_EQ(size, static_cast<long long>(kd::kIntervalRecordSize));

    host.answerPath(drive);
    chooseMenu(menu::kLoggerProjectList);
    std::vector<std::string> lines = labels(monitor(), monitor::kLoggerProjects);
    // Lines come in name order, so index 2 is "today".
    ASSERT_EQ(lines.size(), 3u);  // "earlier", "stale", "today"
    EXPECT_FALSE(lineSaysRunning(lines[0]));
    EXPECT_FALSE(lineSaysRunning(lines[1]));
    EXPECT_TRUE(lineSaysRunning(lines[2]));
    EXPECT_EQ(headerPathOfLine(lines[2]), kd::headerFile(base("today")));

    // Yes to the stop question; double-clicking a running line stops that project.
    host.answer(1);
    ui::userDoubleClickItem(monitor(), monitor::kLoggerProjects, 2);
    EXPECT_EQ(logger->recordingHeader(), "");
    // The logger is no longer recording, and the acknowledgement it wrote has already been taken
    // away.
    EXPECT_FALSE(fileio::FileExists(kd::stopAcknowledgeFile(base("today"))));
    lines = labels(monitor(), monitor::kLoggerProjects);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lineSaysRunning(lines[2]));

    // Yes to the delete question; right-clicking the line deletes only that project's files.
    host.answer(1);
    EXPECT_EQ(ui::userRightClickItem(monitor(), monitor::kLoggerProjects, 2, 0, 0), 0);
    EXPECT_TRUE(fileio::ListFiles(drive, "today*").empty());
    EXPECT_TRUE(fileio::FileExists(kd::headerFile(base("earlier"))));
    EXPECT_EQ(labels(monitor(), monitor::kLoggerProjects).size(), 2u);
}

TEST_F(LoggerRoadTest, DecliningToStopTheRunningProjectsEndsTheStartWithNothingWritten) {
    writeProject(base("stale"), 1);
    logger->poll();
    start();
    host.answerPath(kd::headerFile(base("today")), ui::VAL_NEW_FILE_SELECTED);
    ui::userDoubleClickItem(startPanel(), start::kTasks, 0);
    takeShortRecordingSettings();
    host.clear();
    // Zero declines the question, so the start ends before writing anything for "today".
    host.answer(0);
    chooseMenu(menu::kStart);
    EXPECT_EQ(popupsTitled("Already running").size(), 1u);
    EXPECT_EQ(statusOf(base("stale")), 1);
    EXPECT_FALSE(fileio::FileExists(kd::headerFile(base("today"))));
    EXPECT_FALSE(fileio::FileExists(drive + "/logconf.cfg"));
}

// The agent allows storage intervals up to 1e6 s; the logger records them.
// One it does not take is not seen at the start (logging has begun before
// the logger reads the file), so the project list tells its reason.
TEST_F(LoggerRoadTest, TheLoggerRecordsTheAgentsLongIntervalsAndTheListTellsWhyItTookNone) {
    start();
    host.answerPath(kd::headerFile(base("today")), ui::VAL_NEW_FILE_SELECTED);
    ui::userDoubleClickItem(startPanel(), start::kTasks, 0);
    takeShortRecordingSettings();
    // Refusals read from the drive are shown under this popup title.
    const std::string refusalTitle = "MRL5";
    // Clears earlier popups and answers first, so each listing counts only what it tells itself.
    const auto listDrive = [&] {
        host.clear();
        host.answerPath(drive);
        chooseMenu(menu::kLoggerProjectList);
    };

    // 100000 s is within the panel's limit of 1e6 s, so the logger must take it.
    para.storageInterval = 100000.0f;
    chooseMenu(menu::kStart);
    EXPECT_EQ(popupsTitled("MRL5 is running").size(), 1u);
    loggerClock->sleep(1);
    EXPECT_EQ(logger->recordingHeader(), kd::headerFile(base("today"))) << logger->lastError();
    listDrive();
    EXPECT_TRUE(popupsTitled(refusalTitle).empty());

    // A block the agent's own files would refuse, as a damaged one could bring.
    para.storageInterval = 2e6f;
    host.clear();
    // "today" is still recording from the first start, so this start asks to stop it.
    host.answer(1);  // stop the running one
    chooseMenu(menu::kStart);
    EXPECT_EQ(popupsTitled("MRL5 is running").size(), 1u);
    loggerClock->sleep(1);
    // The logger stopped "today" and refused the new block, so it records nothing; only the
    // listing tells why.
    EXPECT_EQ(logger->recordingHeader(), "");
    listDrive();
    const std::vector<ui::PopupCall> told = popupsTitled(refusalTitle);
    ASSERT_EQ(told.size(), 1u);
    // The text begins with the fixed sentence and then names the project, "today".
    EXPECT_EQ(told[0].text.rfind("The logger did not take its last configuration:\ntoday: ", 0), 0u) << told[0].text;
    EXPECT_NE(told[0].text.find("storageInterval"), std::string::npos) << told[0].text;

    // Taken again: the list has nothing more to tell.
    para.storageInterval = 1.0f;
    host.clear();
    chooseMenu(menu::kStart);
    loggerClock->sleep(1);
    EXPECT_EQ(logger->recordingHeader(), kd::headerFile(base("today"))) << logger->lastError();
    listDrive();
    EXPECT_TRUE(popupsTitled(refusalTitle).empty());
}

// Fills what is left of the file system holding folder; false when nothing
// could be written.
bool fillDisk(const std::string& folder) {
    // Truncating open of one filler file; the disk fills through this single file.
    const int f =
        fileio::OpenFile(folder + "/filler", fileio::VAL_WRITE_ONLY, fileio::VAL_TRUNCATE, fileio::VAL_BINARY);
    // A file that cannot be opened counts as nothing written.
    if (f < 0) return false;
    // Writes 4096-byte blocks until a write returns zero or less, which on a full disk ends the
    // loop.
    const std::vector<char> block(4096, 'x');
    bool any = false;
    while (fileio::WriteFile(f, block.data(), static_cast<long>(block.size())) > 0) any = true;
    fileio::ReleaseFile(f);
    // True once at least one block fitted before the disk ran out.
    return any;
}

// The logger's drive fills while it records: the recording ends with the
// file and the system's reason, and its header no longer says running.
TEST_F(LoggerRoadTest, AFullDriveEndsTheLoggersRecordingAndItsHeaderSaysSo) {
    // A 1 MB tmpfs mounted over the drive. The test is skipped where mounting fails, since a full
    // disk cannot be made otherwise.
    kdtest::SmallDisk small(drive, "1m");
    if (!small.mounted()) GTEST_SKIP() << "no tmpfs could be mounted on " << drive << ": " << small.why();
    start();
    host.answerPath(kd::headerFile(base("today")), ui::VAL_NEW_FILE_SELECTED);
    ui::userDoubleClickItem(startPanel(), start::kTasks, 0);
    takeShortRecordingSettings();
    chooseMenu(menu::kStart);
    loggerClock->sleep(2);
    ASSERT_EQ(logger->recordingHeader(), kd::headerFile(base("today"))) << logger->lastError();
    ASSERT_EQ(statusOf(base("today")), 1);
    // The disk is filled only after recording has begun, so the failure comes in the middle of a
    // recording.
    ASSERT_TRUE(fillDisk(drive));
    loggerClock->sleep(2);
    EXPECT_EQ(logger->recordingHeader(), "");
    const std::string error = logger->lastError();
    // The failing file is one of the project's numbered files, so the error starts with the base
    // and an underscore.
    EXPECT_EQ(error.rfind(base("today") + "_", 0), 0u) << error;
    EXPECT_NE(error.find(" could not be written: No space left on device"), std::string::npos) << error;
    // The header was still updated to stopped, so the error carries no warning that it says
    // running.
    EXPECT_EQ(error.find("still says running"), std::string::npos) << error;
    EXPECT_EQ(statusOf(base("today")), 0);
}

TEST(LoggerConfig, RefusesFilesThatNameNoProjectOnTheDrive) {
    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"1\n\n/home/operator/grid\n0\n", true},         {"1\n\n/home/operator/grid\n600.000000\nFLPS 3;*OPC?\n", true},
        {"1\n\n/home/operator/../grid\n0\n", false},     {"1\n\n/home/operator/a/b\n0\n", false},
        {"1\n\n/home/operator/g*\n0\n", false},          {"1\n\n/tmp/grid\n0\n", false},
        {"1\n\n/home/operator/grid\n0.000000\n", false}, {"1\n\n/home/operator/grid\nnan\n", false},
        {"2\n\n/home/operator/grid\n0\n", false},        {"1\n\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // Taken exactly when a value comes back and the error stays empty; a refusal always
        // explains itself.
        const auto config = sim::parseLoggerConfig(c.text, error);
        EXPECT_EQ(config.has_value(), c.taken);
        EXPECT_EQ(error.empty(), c.taken);
    }
    std::string error;
    // The second case is parsed again to check its fields, with FLPS 3 read as three duration
    // intervals.
    const auto config = sim::parseLoggerConfig(cases[1].text, error);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->projectName, "grid");
    EXPECT_FLOAT_EQ(config->storageInterval, 600.0f);
    EXPECT_EQ(config->durationIntervals, 3);
    // An interval written as 0 is read as 0.2 s, while 0.000000 is refused in the table.
    EXPECT_FLOAT_EQ(sim::parseLoggerConfig(cases[0].text, error)->storageInterval, 0.2f);
}

// What the logger makes of the configuration on its drive: every storage
// interval the agent's panels allow is recorded; what it does not take leaves
// its reason in the drive's note (a configuration taken later removes it),
// and a file that is no configuration costs one bounded look.
TEST(LoggerConfiguration, TakesEveryIntervalTheAgentAllowsAndNotesWhyItRefusesOthers) {
    // Builds a configuration for the project "site" unless another name is given, with the
    // interval text as written.
    const auto config = [](const std::string& interval, const std::string& name = "site") {
        return "1\n\n/home/operator/" + name + "\n" + interval + "\nFLPS 12;*OPC?\n";
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> place;
        const char* note;  // how the note starts; nullptr when taken
    };
    // Writes the text as logconf.cfg, failing the case if the write does not go through.
    const auto text = [](std::string t) {
        return [t](const std::string& path) { ASSERT_TRUE(fileio::WriteWholeFile(path, t.data(), t.size())); };
    };
    const Case cases[] = {
        {"one second", text(config("1.000000")), nullptr},
        {"a day and a second", text(config("86401.000000")), nullptr},
        {"the panel's longest", text(config("1000000.000000")), nullptr},
        {"longer than the panel allows", text(config("1000001.000000")), "site: storageInterval "},
        {"shorter than a cycle", text(config("0.100000")), "logconf.cfg: storage interval 0.100000 below one cycle"},
        {"a project without a header", text(config("1.000000", "ghost")), "ghost: no header for ghost"},
        {"no configuration", text("hello\n"), "logconf.cfg: not a logger configuration"},
        {"larger than any configuration", text(config("1.000000") + std::string(70000, '#')),
         "logconf.cfg: larger than 65536 bytes"},
        {"a link to an endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "logconf.cfg: not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own drive holding the header for "site".
        kdtest::TempFolder drive;
        const std::string base = drive.file("site");
        writeProject(base, 0, false);
        // A note left from before: a configuration that is taken must remove it, and a refused one
        // must replace it with its own reason.
        ASSERT_TRUE(kd::writeLoggerRefusal(drive.path(), "older: left from before"));
        sim::Mrl5Logger logger(drive.path());
        // Placed after the logger exists, so its first poll is the one that looks at the file.
        c.place(drive.file("logconf.cfg"));
        const std::vector<std::string> reports = logger.poll();
        const std::optional<std::string> note = kd::readLoggerRefusal(drive.path());
        if (!c.note) {
            EXPECT_EQ(logger.recordingHeader(), kd::headerFile(base)) << logger.lastError();
            EXPECT_FALSE(note) << *note;
            EXPECT_TRUE(reports.empty());
            continue;
        }
        EXPECT_EQ(logger.recordingHeader(), "");
        ASSERT_TRUE(note);
        EXPECT_EQ(note->rfind(c.note, 0), 0u) << *note;
        ASSERT_EQ(reports.size(), 1u);
        // The one report carries the whole note text.
        EXPECT_NE(reports[0].find(*note), std::string::npos) << reports[0];
        // Polling the same unchanged file again gives no second report.
        EXPECT_TRUE(logger.poll().empty()) << "one report for one configuration";
    }
    // Clears fileio's registered drives before the next test.
    fileio::clearRegisteredDrives();
}

// An activity record that cannot be written (a folder planted at its name) is
// told once with its path and the reason while it keeps failing, and again
// once when it fails anew after a write that went through.
TEST(LoggerActivity, AFailingActivityRecordIsToldOnceWithPathAndReason) {
    clk::VirtualClock clock;
    // The virtual clock is in use for this test, so the poll spacing is exact.
    clk::ScopedClock useClock(clock);
    kdtest::TempFolder drive;
    const std::string base = drive.file("site");
    writeProject(base, 0, false);
    sim::Mrl5Logger logger(drive.path());
    const std::string config = configFor("site");
    ASSERT_TRUE(fileio::WriteWholeFile(drive.file("logconf.cfg"), config.data(), config.size()));
    // The configuration is taken without a report.
    ASSERT_TRUE(logger.poll().empty());
    ASSERT_EQ(logger.recordingHeader(), kd::headerFile(base)) << logger.lastError();
    const std::string activity = kd::activityFile(base);
    // n polls, each 0.2 s after the one before, collecting every report they return.
    const auto looks = [&](int n) {
        std::vector<std::string> told;
        for (int i = 0; i < n; ++i) {
            clock.advance(0.2);
            for (std::string& report : logger.poll()) told.push_back(std::move(report));
        }
        return told;
    };
    // A second round shows the failure is told again after a write has gone through.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A folder at the activity file's path makes every write to it fail.
        ASSERT_EQ(fileio::MakeDir(activity), 0);
        // Twenty-five polls cover 5 s of failures, yet they yield a single report.
        const std::vector<std::string> told = looks(25);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], "the activity record " + activity + " cannot be written: Is a directory");
        // Recording goes on while the activity record fails.
        EXPECT_GT(logger.cyclesRecorded(), 20);
        std::filesystem::remove(activity);
        // With the folder gone, five polls write the record and report nothing.
        EXPECT_TRUE(looks(5).empty());
        long long size = 0;
        EXPECT_TRUE(fileio::FileExists(activity, &size) && size == kd::kIntervalRecordSize);
        // Removed again, so the next round can plant its folder at the same path.
        std::filesystem::remove(activity);
    }
    fileio::clearRegisteredDrives();
}

}  // namespace
}  // namespace apptest
