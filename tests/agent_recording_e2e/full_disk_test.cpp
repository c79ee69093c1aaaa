// A disk that fills up under a PC recording: the recording stops as the
// user's Stop stops it, the user is told once which file and why, nothing
// restarts, and the files hold whole records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "platform/fileio/fileio.h"
#include "shared/project_header.h"
#include "tests/support/small_disk.h"

namespace e2etest {
namespace {

using kdtest::FullAfter;

TEST_F(InProcessRecording, AFullDiskStopsTheRecordingAndTellsTheUserOnce) {
    useAnalyzer();
    agent::start_measurement(0);
    ASSERT_EQ(agent::runState().RVTstatus, 1);
    ASSERT_TRUE(eventually([&] { return halfWaveRecords() >= 20; }));
    {
        FullAfter full(30000);
        ASSERT_TRUE(eventually([] { return !agent::runState().RVTstatus && !agent::runState().restarting; }));
    }
    std::vector<ui::PopupCall> errors;
    for (const ui::PopupCall& c : host.calls())
        if (c.title == "Error") errors.push_back(c);
    ASSERT_EQ(errors.size(), 1u);
    const std::string& text = errors.front().text;
    EXPECT_EQ(text.rfind("The recording has stopped: " + base() + "_0.", 0), 0u) << text;
    EXPECT_NE(text.find(" could not be written: No space left on device."), std::string::npos) << text;

    // Stopped, not restarted: the analyzer is back to text, the session closed.
    EXPECT_EQ(agent::runState().global_counter, 0);
    EXPECT_FALSE(fileio::FileExists(base(1) + ".hdr"));
    EXPECT_EQ(agent::runState().id, 0u);
    EXPECT_FALSE(analyzer->continuousOutput());
    EXPECT_EQ(analyzer->language(), 0);
    EXPECT_FALSE(menuDimmed(agent::menu::kStart));
    EXPECT_TRUE(menuDimmed(agent::menu::kStop));

    const auto halfWaves = readRecords<kd::HalfWaveRecord>(base() + "_0.kdw");
    EXPECT_GE(halfWaves.size(), 20u);
    EXPECT_EQ(readRecords<kd::FrequencyRecord>(base() + "_0.kdf").size(), halfWaves.size());
    readRecords<kd::IntervalRecord>(base() + "_0.kdr");
    EXPECT_EQ(kd::readHeaderCounter(base() + ".hdr", kd::HeaderCounter::LastPartIndex), 0);
    EXPECT_FALSE(fileio::FileExists(base() + "_1.kdw"));
}

}  // namespace
}  // namespace e2etest
