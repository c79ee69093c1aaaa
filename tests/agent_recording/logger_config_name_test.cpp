// A project name with a line break never adds a line to "logconf.cfg": the
// start is refused with a message and the files of the last start stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "agent/params/agent_params.h"
#include "agent/recording/logger_config_file.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "recording_fixture.h"
#include "shared/fixed_text.h"

namespace rectest {
namespace {

// Returns the file's bytes as a string so that files before and after can be compared.
std::string textOf(const std::string& path) {
    std::vector<unsigned char> bytes;
    fileio::ReadWholeFile(path, bytes);
    return {bytes.begin(), bytes.end()};
}

class LoggerConfigNameTest : public RecordingTest {
protected:
    std::string drive;
    void SetUp() override {
        RecordingTest::SetUp();
        // The drive folder is named "mrl5" and registered in the same way as in the configuration
        // tests.
        drive = folder.file("mrl5");
        std::filesystem::create_directories(drive + "/projects");
        fileio::registerDrive(drive);
        agent::para.interfaceType = 2;
        agent::para.analyzerModel = 1;
        agent::para.storageInterval = 1.0f;
        kd::setText(agent::para.projectFolder, drive + "/projects/");
    }
    void TearDown() override {
        fileio::clearRegisteredDrives();
        RecordingTest::TearDown();
    }
};

// First a valid start is written, so there are files that a refused start must leave unchanged.
TEST_F(LoggerConfigNameTest, ANameWithALineBreakIsRefusedAndTheFilesOfTheLastStartStay) {
    kd::setText(agent::para.projectBaseName, "grid");
    ASSERT_TRUE(agent::writeLoggerConfiguration(true));
    const std::string written = textOf(folder.file("logconf.cfg"));
    ASSERT_EQ(textOf(drive + "/logconf.cfg"), written);
    ASSERT_NE(written.find("\n/home/operator/grid\n"), std::string::npos);

    // The names cover a line feed followed by a command, a trailing carriage return, a leading
    // line feed, and a carriage return plus line feed inside the name.
    for (const char* name : {"grid\nSENS:VOLT:RANG1 1", "grid\r", "\ngrid", "gr\r\nid"}) {
        SCOPED_TRACE(name);
        // Clearing the host makes the count of two popups apply to each name: one for the logger
        // start and one for the PC start.
        host.clear();
        kd::setText(agent::para.projectBaseName, name);
        EXPECT_FALSE(agent::writeLoggerConfiguration(true));
        EXPECT_FALSE(agent::writeLoggerConfiguration(false));
        ASSERT_EQ(host.calls().size(), 2u);
        EXPECT_EQ(host.calls()[0].text, agent::kProjectNameWithLineBreak);
        EXPECT_EQ(textOf(folder.file("logconf.cfg")), written);
        EXPECT_EQ(textOf(drive + "/logconf.cfg"), written);
    }
}

}  // namespace
}  // namespace rectest
