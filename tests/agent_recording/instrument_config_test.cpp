// The configuration sequence: the lines of "logconf.cfg", what reaches the
// analyzer, and where a failing command ends the sequence.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "agent/params/agent_params.h"
#include "agent/recording/instrument_config.h"
#include "agent/recording/logger_config_file.h"
#include "agent/state/run_state.h"
#include "driver/rvtx.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "recording_fixture.h"
#include "scripted_peer.h"
#include "shared/fixed_text.h"

namespace rectest {
namespace {

// Twenty-eight lines, seven per channel for channels 1 to 4, built from the values SetUp puts into
// agent::para. For example, currentScale[1] = 2.5 gives "SENS:CURR:SCAL2 2.500000", and
// externalSensor[0] = 1 gives DET1 1 while DET2 to DET4 stay 0. Each line ends in a completion
// query, so ScriptedPeer answers every one of them.
const char* const kChannelLines =
    "SENS:CURR:DET1 1;*OPC?\n"
    "SENS:CURR:RANG:AUTO1 0;*OPC?\n"
    "SENS:VOLT:RANG:AUTO1 0;*OPC?\n"
    "SENS:CURR:RANG1 5.000000;*OPC?\n"
    "SENS:CURR:SCAL1 1.000000;*OPC?\n"
    "SENS:VOLT:RANG1 400.000000;*OPC?\n"
    "SENS:VOLT:SCAL1 1.000000;*OPC?\n"
    "SENS:CURR:DET2 0;*OPC?\n"
    "SENS:CURR:RANG:AUTO2 0;*OPC?\n"
    "SENS:VOLT:RANG:AUTO2 0;*OPC?\n"
    "SENS:CURR:RANG2 10.000000;*OPC?\n"
    "SENS:CURR:SCAL2 2.500000;*OPC?\n"
    "SENS:VOLT:RANG2 400.000000;*OPC?\n"
    "SENS:VOLT:SCAL2 1.000000;*OPC?\n"
    "SENS:CURR:DET3 0;*OPC?\n"
    "SENS:CURR:RANG:AUTO3 0;*OPC?\n"
    "SENS:VOLT:RANG:AUTO3 0;*OPC?\n"
    "SENS:CURR:RANG3 20.000000;*OPC?\n"
    "SENS:CURR:SCAL3 1.000000;*OPC?\n"
    "SENS:VOLT:RANG3 400.000000;*OPC?\n"
    "SENS:VOLT:SCAL3 1.000000;*OPC?\n"
    "SENS:CURR:DET4 0;*OPC?\n"
    "SENS:CURR:RANG:AUTO4 0;*OPC?\n"
    "SENS:VOLT:RANG:AUTO4 0;*OPC?\n"
    "SENS:CURR:RANG4 50.000000;*OPC?\n"
    "SENS:CURR:SCAL4 1.000000;*OPC?\n"
    "SENS:VOLT:RANG4 100.000000;*OPC?\n"
    "SENS:VOLT:SCAL4 1.000000;*OPC?\n";

const char* const kModeLines =
    "SYST:LANG SHORT;*OPC?\n"
    "MODE 2;SYSD 1;EDIT 1;FILT 2,0;FILT 3,1;SCPL 1;*OPC?\n";

// FLPS carries durationIntervals (9999), FTIM carries flickerInterval (600), and GMUL carries
// cycleMultiplier's result for model 1 at 836.3, which is 41.
const char* const kParameterLines =
    "FLPS 9999;*OPC?\n"
    "FTIM 600;HNRZ 36;*OPC?\n"
    "GMUL 41;*OPC?\n"
    "FRMT PACKED;*OPC?\n";

// Text after the last line feed is dropped, so "a\n\nb" gives {"a", ""} and an empty string gives
// no lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// Gives the whole file as a string, so the checks compare it byte for byte.
std::string fileText(const std::string& path) {
    std::vector<unsigned char> bytes;
    fileio::ReadWholeFile(path, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// Uses the RecordingTest folder and popup host, and adds a registered drive with a projects folder
// where the logger copy of logconf.cfg is expected.
class ConfigurationTest : public RecordingTest {
protected:
    std::string drive;

    // The parameters are chosen so the written file matches kChannelLines, kModeLines and
    // kParameterLines exactly, and every test depends on them.
    void SetUp() override {
        RecordingTest::SetUp();
        drive = folder.file("drive");
        std::filesystem::create_directories(drive + "/projects");
        fileio::registerDrive(drive);
        kd::MeasurementParameters& p = agent::para;
        p.interfaceType = 2;
        p.gpibAddress = 9;
        const float currentRange[4] = {5, 10, 20, 50};
        const float currentScale[4] = {1, 2.5f, 1, 1};
        const float voltageRange[4] = {400, 400, 400, 100};
        for (int c = 0; c < 4; ++c) {
            p.currentRange[c] = currentRange[c];
            p.currentScale[c] = currentScale[c];
            p.voltageRange[c] = voltageRange[c];
            p.voltageScale[c] = 1;
        }
        p.externalSensor[0] = 1;
        p.flickerSystem = 1;
        p.filter1 = 2;
        p.filter2 = 3;
        p.durationIntervals = 9999;
        p.flickerInterval = 600;
        p.signallingFrequency = 183.3f;
        p.analyzerModel = 1;
        p.samplingFrequency = 836.3f;
        p.storageInterval = 0.2f;
        kd::setText(p.projectFolder, drive + "/projects/");
        kd::setText(p.projectBaseName, "grid");
        // The trailing line feed is removed by formulaCommand, so the peer receives FORM "U1*I1".
        agent::formula = "U1*I1\n";
    }
    void TearDown() override {
        fileio::clearRegisteredDrives();
        agent::formula.clear();
        RecordingTest::TearDown();
    }
    // interfaceType is changed to 1 before RVTX_init, and the handle is kept in runState().id,
    // where closeSession reads it back.
    void openSession() {
        agent::para.interfaceType = 1;
        visa::ViSession vi = 0;
        ASSERT_GE(rvtx::RVTX_init(1, 9, 0, 0, 1, 1, &vi, 1), 0);
        agent::runState().id = vi;
    }
    void closeSession() {
        rvtx::RVTX_close(agent::runState().id, 1);
        agent::runState().id = 0;
    }
    // Lines the peer got after the session's own reset.
    static std::vector<std::string> configurationLines(const ScriptedPeer& peer) {
        // The lines are counted from just after the first reset line. If the peer never got one,
        // every line it received is returned.
        auto lines = peer.lines();
        auto reset = std::find(lines.begin(), lines.end(), "*RST;*OPC?");
        return {reset == lines.end() ? lines.begin() : reset + 1, lines.end()};
    }
};

TEST_F(ConfigurationTest, LoggerFileHoldsEveryLineAndReachesTheDriveRoot) {
    // A logger start (true) writes the file locally and at the drive root, and it sends nothing
    // because no session is open.
    ASSERT_TRUE(agent::writeLoggerConfiguration(true));
    const std::string expected =
        std::string("1\n\n/home/operator/grid\n0\n") + kChannelLines + kModeLines + kParameterLines;
    EXPECT_EQ(fileText(folder.file("logconf.cfg")), expected);
    EXPECT_EQ(fileText(drive + "/logconf.cfg"), expected);
    // 38 lines are 4 header lines, 28 channel lines, 2 mode lines and 4 parameter lines.
    EXPECT_EQ(splitLines(expected).size(), 38u);
    // An empty list of host calls means no popup appeared.
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(ConfigurationTest, PcSendsEveryFileLineAndTheFormula) {
    ScriptedPeer peer("GPIB::9");
    openSession();
    // With a storage interval of 600, the fourth header line becomes "600.000000" instead of "0".
    agent::para.storageInterval = 600;
    ASSERT_TRUE(agent::writeLoggerConfiguration(false));
    closeSession();
    const std::string commands = std::string(kChannelLines) + kModeLines + kParameterLines;
    EXPECT_EQ(fileText(folder.file("logconf.cfg")), "1\n\n/home/operator/grid\n600.000000\n" + commands);
    std::vector<std::string> sent = splitLines(commands);
    // The formula command comes after every line of the file and is not written to the file.
    sent.push_back("FORM \"U1*I1\"");
    EXPECT_EQ(configurationLines(peer), sent);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(ConfigurationTest, FailingCommandEndsItsRoutineOnly) {
    ScriptedPeer peer("GPIB::9");
    // Only this command gets the answer "0". Every other line still gets "1".
    peer.failLinesStartingWith("SENS:VOLT:RANG3 ");
    openSession();
    ASSERT_TRUE(agent::writeLoggerConfiguration(false));
    closeSession();
    // The mode lines are also missing from the expected lines, while the parameter lines and the
    // formula still follow.
    std::vector<std::string> expected = splitLines(kChannelLines);
    expected.resize(14 + 6);  // channels 1 and 2, channel 3 up to its voltage range
    for (const std::string& line : splitLines(kParameterLines)) expected.push_back(line);
    std::vector<std::string> file = {"1", "", "/home/operator/grid", "0"};
    file.insert(file.end(), expected.begin(), expected.end());
    // The file keeps exactly the lines that were sent, after the same four header lines.
    EXPECT_EQ(splitLines(fileText(folder.file("logconf.cfg"))), file);
    expected.push_back("FORM \"U1*I1\"");
    EXPECT_EQ(configurationLines(peer), expected);
    std::vector<std::string> messages;
    for (const auto& call : host.calls()) messages.push_back(call.title + "|" + call.text);
    // The first popup is titled with the command that failed, including its line feed. The second
    // is the duration error, even though every parameter line reached the peer.
    EXPECT_EQ(messages, (std::vector<std::string>{"Answer to SENS:VOLT:RANG3 400.000000;*OPC?\n|",
                                                  "Error|Unable to set duration of the measurement "}));
}

TEST_F(ConfigurationTest, CopyFailureEndsOnlyALoggerStart) {
    std::filesystem::create_directories(drive + "/logconf.cfg");  // the root cannot take the file
    // Because a folder takes the file's name at the drive root, the copy fails and a logger start
    // is refused with one popup.
    EXPECT_FALSE(agent::writeLoggerConfiguration(true));
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].title, "Error while copying logconf.cfg");
    host.clear();
    ScriptedPeer peer("GPIB::9");
    openSession();
    // A PC start does not copy to the drive, so the same blocked root causes no failure and no
    // popup.
    EXPECT_TRUE(agent::writeLoggerConfiguration(false));
    closeSession();
    EXPECT_TRUE(host.calls().empty());
}

// largeBuffer is 0 or 1, and multiplier is the value cycleMultiplier is expected to return.
struct MultiplierCase {
    int model, largeBuffer;
    float samplingFrequency;
    int multiplier;
};

TEST(CycleMultiplier, FollowsModelAndBuffer) {
    const MultiplierCase cases[] = {
        {1, 0, 836.3f, 41},
        {1, 1, 10000.0f, 231},
        {2, 0, 100000.0f, 1},
        {2, 0, 25000.0f, 10},
        {2, 0, 10000.0f, 30},
        {2, 1, 5000.0f, 60},
        // No snapshot set up: the multiplier of the first frequency offered.
        {1, 0, 0.0f, 41},
        {1, 1, 0.0f, 45},
        {2, 0, 0.0f, 1},
        {1, 0, -3.0f, 41},
        {1, 0, 1e-30f, INT_MAX},
    };
    // Each case starts from default parameters and sets only the model, the buffer flag and the
    // frequency. On failure the message shows the model and the frequency.
    for (const MultiplierCase& c : cases) {
        kd::MeasurementParameters p;
        p.analyzerModel = c.model;
        p.largeBuffer = c.largeBuffer;
        p.samplingFrequency = c.samplingFrequency;
        EXPECT_EQ(agent::cycleMultiplier(p), c.multiplier) << c.model << " " << c.samplingFrequency;
    }
}

TEST(ConfigurationTexts, FormulaAndIntervalLines) {
    // The last character of the formula is always dropped, so a formula without a line feed loses
    // its final "1".
    EXPECT_EQ(agent::formulaCommand(""), "FORM \"\"\n");
    EXPECT_EQ(agent::formulaCommand("U1*I1\n"), "FORM \"U1*I1\"\n");
    EXPECT_EQ(agent::formulaCommand("U1*I1"), "FORM \"U1*I\"\n");
    // 0.2 is written as "0", while 0.5 and 600 keep six decimals.
    EXPECT_EQ(agent::intervalLine(0.2f), "0");
    EXPECT_EQ(agent::intervalLine(600.0f), "600.000000");
    EXPECT_EQ(agent::intervalLine(0.5f), "0.500000");
}

}  // namespace
}  // namespace rectest
