// The logger's project list, its stop and delete, and the stop menu command,
// on hand-made drives and against the simulated logger.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <optional>

#include "agent/logger/logger_callbacks.h"
#include "agent/logger/logger_projects.h"
#include "platform/fileio/file_lock.h"
#include "platform/ui/lists.h"
#include "platform/ui/user_input.h"
#include "shared/logger_refusal.h"
#include "sim/logger/logger_clock.h"
#include "sim/logger/mrl5_logger.h"
#include "tests/agent_app/logger_fixture.h"

namespace apptest {
namespace {

using namespace agent;

// Fixture whose drive folder is created under the test folder before the application starts, so
// every test lists and changes projects there.
class LoggerListTest : public AgentAppTest {
protected:
    std::string drive;
    void SetUp() override {
        AgentAppTest::SetUp();
        drive = folder.file("mrl5");
        ASSERT_EQ(fileio::MakeDir(drive), 0);
        start();
    }
    // Gives a project's base path, without extension, on the drive.
    std::string base(const std::string& name) const { return drive + "/" + name; }
    // The main window's list of the drive, through the menu.
    std::vector<std::string> showDrive() {
        // The folder dialog the menu opens is answered with the drive before the menu is chosen.
        host.answerPath(drive);
        chooseMenu(menu::kLoggerProjectList);
        return labels(monitor(), monitor::kLoggerProjects);
    }
    int list() const { return monitor::kLoggerProjects; }
};

TEST_F(LoggerListTest, ListsProjectsWithStartLastActivityAndStatus) {
    // Alpha runs and has an activity record on 2 March at 08:30:15; beta is stopped with an empty
    // activity file; gamma has no first interval part.
    writeProject(base("alpha"), 1);
    writeBytes(kd::activityFile(base("alpha")), kd::toBytes(stampRecord(2, 8, 30, 15)));
    writeProject(base("beta"), 0);
    writeBytes(kd::activityFile(base("beta")), {});
    writeProject(base("gamma"), 0, false);
    const std::vector<std::string> lines = showDrive();
    // Gamma is not listed, so a project needs its first part to appear; beta's empty activity file
    // shows its start, 01.03.2024 10:00:00, as last activity.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], base("alpha") +
                            ".hdr\033p230l01.03.2024\033p305l10:00:00\033p375l02.03.2024\033p450l08:30:15"
                            "\033p525lrunning");
    EXPECT_EQ(lines[1], base("beta") +
                            ".hdr\033p230l01.03.2024\033p305l10:00:00\033p375l01.03.2024\033p450l10:00:00"
                            "\033p525lstopped");
    for (int i = 0; i < 2; ++i) {
        int value = -1;
        ui::GetValueFromIndex(monitor(), list(), i, value);
        EXPECT_EQ(value, i);
    }
    EXPECT_TRUE(visible(monitor(), list()));
}

TEST_F(LoggerListTest, ANameThatCouldNotBeGivenBackWholeIsNotListed) {
    writeProject(base("plain"), 0);
    // A name holding an escape sequence could not be recovered whole from its line, so only
    // "plain" is listed.
    writeProject(base("odd\033p1l"), 0);
    const std::vector<std::string> lines = showDrive();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(headerPathOfLine(lines[0]), base("plain") + ".hdr");
}

// A stopped project inside a folder named "running" must not read as running; only the status
// column decides.
TEST_F(LoggerListTest, TheStatusColumnAloneSaysWhetherAProjectRuns) {
    const std::string running = drive + "/running";
    ASSERT_EQ(fileio::MakeDir(running), 0);
    writeProject(running + "/old", 0);
    host.answerPath(running);
    chooseMenu(menu::kLoggerProjectList);
    const std::vector<std::string> lines = labels(monitor(), list());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lineSaysRunning(lines[0]));
}

TEST_F(LoggerListTest, LinesThatDoNotQualifyAreLeftAloneWithoutAQuestion) {
    writeProject(base("on"), 1);
    writeProject(base("off"), 0);
    showDrive();  // "off" first, then "on"
    host.clear();
    int result = 0;
    ui::CallCtrlCallback(monitor(), list(), ui::EVENT_LEFT_DOUBLE_CLICK, 0, 0, &result);
    EXPECT_EQ(result, -1);
    // Deleting the running "on" is refused without a question, and its header and status stay as
    // they were.
    EXPECT_EQ(ui::userRightClickItem(monitor(), list(), 1, 0, 0), -1) << "the callback refused the running one";
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(fileio::FileExists(kd::headerFile(base("on"))));
    EXPECT_EQ(statusOf(base("on")), 1);
}

TEST_F(LoggerListTest, DeclinedQuestionsChangeNothing) {
    writeProject(base("on"), 1);
    writeProject(base("off"), 0);
    showDrive();
    int result = 0;
    host.answer(0);
    ui::CallCtrlCallback(monitor(), list(), ui::EVENT_LEFT_DOUBLE_CLICK, 1, 0, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(statusOf(base("on")), 1);
    host.answer(0);
    EXPECT_EQ(ui::userRightClickItem(monitor(), list(), 0, 0, 0), -1);
    EXPECT_TRUE(fileio::FileExists(kd::headerFile(base("off"))));
}

// Without a logger to answer, the stop waits its deadline on the clock; an
// acknowledgement left from an earlier stop does not count as the answer.
TEST_F(LoggerListTest, AStopWithoutAnswerWaitsItsDeadlineAndAStaleAcknowledgementIsNoAnswer) {
    writeProject(base("on"), 1);
    // An acknowledgement file is already present before the stop is asked for.
    writeBytes(kd::stopAcknowledgeFile(base("on")), {});
    showDrive();
    const double before = clock.monotonic();
    host.answer(1);
    ui::userDoubleClickItem(monitor(), list(), 0);
    // The wait is read on the fixture's clock and must lie between the deadline and one second
    // past it.
    const double waited = clock.monotonic() - before;
    EXPECT_GE(waited, kStopAcknowledgeSeconds);
    EXPECT_LT(waited, kStopAcknowledgeSeconds + 1);
    // The status is cleared even though no answer came, and the refreshed line no longer says
    // running.
    EXPECT_EQ(statusOf(base("on")), 0);
    const std::vector<std::string> lines = labels(monitor(), list());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lineSaysRunning(lines[0]));
    EXPECT_EQ(host.calls()[1].title, "Stop Project");
    EXPECT_EQ(host.calls()[1].text, "Do you want to stop the measurement?");
}

TEST_F(LoggerListTest, TheLoggersAcknowledgementEndsTheStopAndIsDeleted) {
    writeProject(base("a"), 0);
    writeProject(base("b"), 1);
    writeProject(base("c"), 0);
    // The simulated logger works on the drive, and the scoped clock makes the stop wait on the
    // logger clock; one poll comes before the list is shown.
    sim::Mrl5Logger logger(drive);
    sim::LoggerClock loggerClock(clock, logger);
    clk::ScopedClock useLoggerClock(loggerClock);
    logger.poll();
    showDrive();
    const double before = clock.monotonic();
    host.answer(1);
    ui::userDoubleClickItem(monitor(), list(), 1);
    // The logger's answer ends the wait well under one second, far short of the deadline.
    EXPECT_LT(clock.monotonic() - before, 1.0);
    EXPECT_FALSE(fileio::FileExists(kd::stopAcknowledgeFile(base("b"))));
    const std::vector<std::string> lines = labels(monitor(), list());
    // The list is refreshed in place: three lines, "b" still at index 1 with value 1, now stopped.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(headerPathOfLine(lines[1]), base("b") + ".hdr");
    EXPECT_FALSE(lineSaysRunning(lines[1]));
    int value = -1;
    ui::GetValueFromIndex(monitor(), list(), 1, value);
    EXPECT_EQ(value, 1);
}

TEST_F(LoggerListTest, DeleteRemovesOnlyThatProjectsFilesUpToTheFirstGap) {
    const std::string b = base("grid");
    writeProject(b, 0);
    writeBytes(kd::activityFile(b), {});
    // Interval parts run 0 to 2, half-wave and frequency parts 0 to 2, and RMS event parts 0 and
    // 2, leaving a gap at 1.
    for (int i = 1; i <= 2; ++i) writeBytes(kd::numberedFile(b, i, kd::kIntervalExt), {});
    for (int i = 0; i <= 2; ++i) {
        writeBytes(kd::numberedFile(b, i, kd::kHalfWaveExt), {});
        writeBytes(kd::numberedFile(b, i, kd::kFrequencyExt), {});
    }
    writeBytes(kd::numberedFile(b, 0, kd::kRmsEventExt), {});
    writeBytes(kd::numberedFile(b, 2, kd::kRmsEventExt), {});
    writeBytes(b + "en.tmp", {});
    writeBytes(b + "harm.tmp", {});
    // What a viewer ended while writing left.
    for (const char* part : {"unb.tmp.part", "_22.swl.part", "_1_2.tmp.part"}) writeBytes(b + part, {});
    // Another project whose name starts with this one's.
    writeProject(base("grid2"), 0);
    // grid2 shares grid's prefix, and its leftover part file must survive the delete of grid.
    writeBytes(base("grid2_0.kdr.part"), {});
    showDrive();
    host.answer(1);
    EXPECT_EQ(ui::userRightClickItem(monitor(), list(), 0, 0, 0), 0);

    const std::vector<std::string> left = fileio::ListFiles(drive, "*");
    // What remains is grid2's files and RMS event part 2 of grid, because removal of a numbered
    // series stops at the first missing number.
    EXPECT_EQ(left, (std::vector<std::string>{"grid2.hdr", "grid2_0.kdr", "grid2_0.kdr.part", "grid_2.ev"}));
    const auto removed = popupsTitled("Project removed");
    ASSERT_EQ(removed.size(), 1u);
    // The success popup reports total and free disk space, and only grid2's line stays listed.
    EXPECT_EQ(removed[0].text.rfind("Total disk space: ", 0), 0u) << removed[0].text;
    EXPECT_NE(removed[0].text.find(" MB\n Free space:  "), std::string::npos);
    EXPECT_EQ(labels(monitor(), list()).size(), 1u);
}

// A project that another program records keeps every file, and nothing is
// asked: a PC recording's header says it is stopped, its lock says it runs.
// Once that recording has ended the same delete goes ahead.
TEST_F(LoggerListTest, AProjectThatAnotherProgramRecordsIsNotDeleted) {
    const std::string b = base("grid");
    writeProject(b, 0);
    // Holding this lock marks the project as recorded by another program even though its header
    // says stopped.
    std::optional<fileio::FileLock> recording(std::in_place, kd::lockFile(b));
    ASSERT_TRUE(recording->held());
    showDrive();
    host.clear();
    EXPECT_EQ(ui::userRightClickItem(monitor(), list(), 0, 0, 0), -1);
    const std::vector<ui::PopupCall> told = host.calls();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, "Error");
    EXPECT_EQ(told[0].text, "The project " + kd::headerFile(b) +
                                " is being recorded by another program.\nStop that recording first.");
    // The refusal leaves header, lock file and first part in place and the line in the list.
    EXPECT_EQ(fileio::ListFiles(drive, "grid*"), (std::vector<std::string>{"grid.hdr", "grid.lck", "grid_0.kdr"}));
    EXPECT_EQ(labels(monitor(), list()).size(), 1u);

    // Releasing the lock lets the same delete go ahead; it removes the lock file too and empties
    // the list.
    recording.reset();
    host.answer(1);
    EXPECT_EQ(ui::userRightClickItem(monitor(), list(), 0, 0, 0), 0);
    EXPECT_TRUE(fileio::ListFiles(drive, "*").empty());
    EXPECT_TRUE(labels(monitor(), list()).empty());
}

// Sets or clears a file's immutable flag; false where the file system or the
// user's rights do not allow it.
bool setImmutable(const std::string& path, bool on) {
    // A read-only descriptor is enough for the flag ioctls.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    // The current flags are read first so only the immutable bit changes; the set is tried only
    // when the read worked.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// A file that cannot be removed is named, and a project whose header stays
// stays in the list: the delete never says "Project removed" for it.
TEST_F(LoggerListTest, AFileThatCannotBeRemovedIsNamedAndItsProjectStaysListed) {
    const std::string b = base("grid");
    writeProject(b, 0);
    writeBytes(kd::activityFile(b), {});
    // Where the flag cannot be set, for instance without the needed rights, the test is skipped.
    if (!setImmutable(kd::headerFile(b), true)) GTEST_SKIP() << "no immutable files here";
    showDrive();
    host.answer(1);
    // The delete still returns 0; the flag is cleared right after so the header can be removed
    // later.
    EXPECT_EQ(ui::userRightClickItem(monitor(), list(), 0, 0, 0), 0);
    EXPECT_TRUE(setImmutable(kd::headerFile(b), false));

    EXPECT_TRUE(popupsTitled("Project removed").empty());
    const auto told = popupsTitled("Error");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text.rfind("Unable to remove " + kd::headerFile(b) + ": ", 0), 0u) << told[0].text;
    // The activity file is gone although the header stayed: the delete goes on past a file it
    // cannot remove, and the project stays listed.
    EXPECT_FALSE(fileio::FileExists(kd::activityFile(b)));
    EXPECT_EQ(labels(monitor(), list()).size(), 1u);
}

// The delete takes the line under the pointer, whatever line is selected,
// and a right click beside the lines takes none.
TEST_F(LoggerListTest, DeleteTakesTheLineUnderThePointerNeverTheSelectedOne) {
    for (const char* name : {"a", "b", "c", "d"}) writeProject(base(name), 0);
    showDrive();
    ASSERT_EQ(ui::SetCtrlIndex(monitor(), list(), 0), 0);
    host.clear();
    // A click at 200,40 is on no line: it returns -1, asks nothing and removes no header.
    EXPECT_EQ(ui::userRightClick(monitor(), list(), 200, 40), -1);
    EXPECT_TRUE(host.calls().empty()) << "no question for a click on no line";
    EXPECT_EQ(fileio::ListFiles(drive, "*.hdr").size(), 4u);

    host.answer(1);
    EXPECT_EQ(ui::userRightClickItem(monitor(), list(), 2, 60, 40), 0);
    EXPECT_FALSE(fileio::FileExists(kd::headerFile(base("c"))));
    EXPECT_EQ(fileio::ListFiles(drive, "*.hdr"), (std::vector<std::string>{"a.hdr", "b.hdr", "d.hdr"}));
    std::vector<std::string> lines = labels(monitor(), list());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(headerPathOfLine(lines[2]), base("d") + ".hdr");
    int pointed = 0;
    ui::GetRightClickedItem(monitor(), list(), pointed);
    EXPECT_EQ(pointed, -1) << "the line is gone, and so is what pointed at it";
}

TEST_F(LoggerListTest, TheStopCommandReportsWhatItFoundAndWaitsForNothing) {
    writeProject(base("on"), 1);
    writeProject(base("off"), 0);
    writeBytes(kd::stopAcknowledgeFile(base("on")), {});
    // The bytes of off's header are kept to show the menu stop of a stopped project writes
    // nothing.
    const std::vector<uint8_t> offBefore = folder.read("mrl5/off.hdr");

    host.answerPath(kd::headerFile(base("off")));
    chooseMenu(menu::kStopLoggerProject);
    EXPECT_EQ(host.lastCall()->text, "Measurement was already stopped");
    EXPECT_EQ(folder.read("mrl5/off.hdr"), offBefore);

    const double before = clock.monotonic();
    host.answerPath(kd::headerFile(base("on")));
    chooseMenu(menu::kStopLoggerProject);
    EXPECT_EQ(host.lastCall()->title, "MRL5");
    EXPECT_EQ(host.lastCall()->text, "Measurement was stopped");
    EXPECT_EQ(statusOf(base("on")), 0);
    // The menu stop clears the status and removes the stale acknowledgement, and the clock shows
    // it waited no time at all.
    EXPECT_FALSE(fileio::FileExists(kd::stopAcknowledgeFile(base("on"))));
    EXPECT_EQ(clock.monotonic(), before);

    // A header path that does not exist gets its own message.
    host.answerPath(folder.file("nothing.hdr"));
    chooseMenu(menu::kStopLoggerProject);
    EXPECT_EQ(host.lastCall()->text, "The project header cannot be read");
}

// A stop, from either list or from the menu, shows at once in every list
// that holds the project; the other projects' lines stay as they were.
TEST_F(LoggerListTest, AStopShowsInEveryListOfTheProjectAtOnce) {
    for (const char* name : {"a", "b", "c"}) writeProject(base(name), 1);
    sim::Mrl5Logger logger(drive);
    sim::LoggerClock loggerClock(clock, logger);
    clk::ScopedClock useLoggerClock(loggerClock);
    logger.poll();
    showDrive();
    host.answerPath(drive);
    ui::SetCtrlIndex(startPanel(), start::kTasks, 1);
    int result = -1;
    ui::CallCtrlCallback(startPanel(), start::kTasks, ui::EVENT_LEFT_DOUBLE_CLICK, 1, 0, &result);
    ASSERT_EQ(result, 0);
    const std::vector<std::string> monitorBefore = labels(monitor(), list());
    ASSERT_EQ(monitorBefore.size(), 3u);

    const auto running = [&](int panel, int control) {
        std::vector<bool> out;
        for (const std::string& line : labels(panel, control)) out.push_back(lineSaysRunning(line));
        return out;
    };
    host.answer(1);
    // Stopping b from the start panel's list shows b stopped at once in both lists, and a's line
    // keeps its exact text.
    ui::userDoubleClickItem(startPanel(), start::kProjects, 1);
    EXPECT_EQ(running(startPanel(), start::kProjects), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(running(monitor(), list()), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(labels(monitor(), list())[0], monitorBefore[0]);

    host.answerPath(kd::headerFile(base("c")));
    // The menu stop of c updates both lists the same way, while values and header paths in the
    // monitor list keep their order.
    chooseMenu(menu::kStopLoggerProject);
    EXPECT_EQ(host.lastCall()->text, "Measurement was stopped");
    EXPECT_EQ(running(startPanel(), start::kProjects), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(running(monitor(), list()), (std::vector<bool>{true, false, false}));
    for (int i = 0; i < 3; ++i) {
        int value = -1;
        ui::GetValueFromIndex(monitor(), list(), i, value);
        EXPECT_EQ(value, i);
        EXPECT_EQ(headerPathOfLine(labels(monitor(), list())[static_cast<size_t>(i)]),
                  headerPathOfLine(monitorBefore[static_cast<size_t>(i)]));
    }
}

TEST_F(LoggerListTest, TheStartPanelListsADriveWithoutClosing) {
    writeProject(base("one"), 1);
    host.answerPath(drive);
    ui::SetCtrlIndex(startPanel(), start::kTasks, 1);
    int result = -1;
    ui::CallCtrlCallback(startPanel(), start::kTasks, ui::EVENT_LEFT_DOUBLE_CLICK, 1, 0, &result);
    // Listing a drive from the start panel sets interface 2, shows its project list and keeps the
    // start panel active; a cancelled folder dialog returns -1.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(para.interfaceType, 2);
    EXPECT_TRUE(visible(startPanel(), start::kProjects));
    EXPECT_EQ(labels(startPanel(), start::kProjects).size(), 1u);
    EXPECT_EQ(ui::GetActivePanel(), startPanel());
    host.answerCancel();
    ui::CallCtrlCallback(startPanel(), start::kTasks, ui::EVENT_LEFT_DOUBLE_CLICK, 1, 0, &result);
    EXPECT_EQ(result, -1);

    // The logger's note on a configuration it did not take is told with the list.
    ASSERT_TRUE(kd::writeLoggerRefusal(drive, "two: no header for two"));
    host.clear();
    host.answerPath(drive);
    ui::CallCtrlCallback(startPanel(), start::kTasks, ui::EVENT_LEFT_DOUBLE_CLICK, 1, 0, &result);
    ASSERT_TRUE(host.lastCall().has_value());
    EXPECT_EQ(host.lastCall()->title, "MRL5");
    EXPECT_EQ(host.lastCall()->text, "The logger did not take its last configuration:\ntwo: no header for two");
    EXPECT_EQ(labels(startPanel(), start::kProjects).size(), 1u);
}

}  // namespace
}  // namespace apptest
