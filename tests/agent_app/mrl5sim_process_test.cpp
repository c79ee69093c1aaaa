// mrl5sim as a separate process on the machine's clock: it takes a logger
// configuration from its drive, records, and answers a stop.
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/process/child_program.h"
#include "shared/logger_refusal.h"
#include "tests/agent_app/logger_fixture.h"

namespace apptest {
namespace {

bool within(double seconds, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(Mrl5simProcessTest, RecordsTheConfiguredProjectAndAnswersItsStop) {
    kdtest::TempFolder folder;
    const std::string drive = folder.file("drive");
    ASSERT_EQ(fileio::MakeDir(drive), 0);
    process::ChildProgram logger(MRL5SIM_PATH, {drive});
    ASSERT_EQ(logger.firstLine(), "mrl5 " + drive);
    const std::string base = drive + "/site";
    writeProject(base, 0, false);
    folder.write("drive/logconf.cfg", std::string("1\n\n/home/operator/site\n0\n"));
    EXPECT_TRUE(within(20, [&] { return statusOf(base) == 1; }));
    long long size = 0;
    EXPECT_TRUE(
        within(20, [&] { return fileio::FileExists(kd::numberedFile(base, 0, kd::kIntervalExt), &size) && size > 0; }));
    ASSERT_EQ(kd::updateHeaderCounter(kd::headerFile(base), kd::HeaderCounter::RunningStatus, 0), 0);
    EXPECT_TRUE(within(20, [&] { return fileio::FileExists(kd::stopAcknowledgeFile(base)); }));
    EXPECT_EQ(statusOf(base), 0);
}

// A configuration that is a link to an endless device: the logger refuses it
// after one bounded look, goes on taking configurations, and still ends on
// SIGTERM (the object's end sends it and waits).
TEST(Mrl5simProcessTest, ALinkToAnEndlessDeviceIsRefusedAndTheLoggerGoesOn) {
    kdtest::TempFolder folder;
    const std::string drive = folder.file("drive");
    ASSERT_EQ(fileio::MakeDir(drive), 0);
    const std::string base = drive + "/site";
    writeProject(base, 0, false);
    {
        process::ChildProgram logger(MRL5SIM_PATH, {drive});
        ASSERT_EQ(logger.firstLine(), "mrl5 " + drive);
        std::filesystem::create_symlink("/dev/zero", drive + "/logconf.cfg");
        EXPECT_TRUE(within(20, [&] { return kd::readLoggerRefusal(drive).has_value(); }));
        std::filesystem::remove(drive + "/logconf.cfg");
        folder.write("drive/logconf.cfg", std::string("1\n\n/home/operator/site\n0\n"));
        EXPECT_TRUE(within(20, [&] { return statusOf(base) == 1; }));
        // The note goes once the configuration is taken, which the header's status may show first.
        EXPECT_TRUE(within(20, [&] { return !kd::readLoggerRefusal(drive).has_value(); }));
    }
}

// Arguments that name no drive: the usage line, on standard output when asked
// for, and no folder looked for under an option's name.
TEST(Mrl5simProcessTest, HelpAndOptionsWithoutADriveGiveTheUsageLine) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* output;
    } cases[] = {
        {{"--help"}, 0, "usage: mrl5sim DRIVE_FOLDER [--scenario NAME|FILE]\n"},
        {{"-h"}, 0, "usage: mrl5sim DRIVE_FOLDER [--scenario NAME|FILE]\n"},
        {{"--drive"}, 2, ""},
        {{}, 2, ""},
        {{"-x", "--scenario", "normal"}, 2, ""},
    };
    for (const auto& c : cases) {
        process::ChildProgram logger(MRL5SIM_PATH, c.args);
        const process::ChildProgram::Ended end = logger.waitForEnd(std::chrono::seconds(20));
        EXPECT_EQ(end.status, c.status) << c.args.size();
        EXPECT_EQ(end.output, c.output) << c.args.size();
    }
}

}  // namespace
}  // namespace apptest
