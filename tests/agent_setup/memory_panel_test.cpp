/*
 * Drives the storage-limits panel through the shared setup fixture: each test sets controls or
 * presses buttons as a user would, then checks the panel's controls, the parameters in para, the
 * recorded popups and whether the panel is shown. SetUp fixes a 1 s storage interval, a 600 s
 * flicker interval, a 9999-interval recording length, 1000 MB free and the half-wave and frequency
 * switches on, so the computed lengths depend only on the switches each test changes. The last
 * test follows the refresh the start runs before each recording: SetFreeMemory, then the refresh
 * control's commit callback.
 */
#include "agent/storage/memory_panel.h"

#include <gtest/gtest.h>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "setup_fixture.h"

namespace {

using namespace agent;
using setuptest::SetupTest;

class MemoryPanel : public SetupTest {
protected:
    // Handle of the panel every test here works on.
    int mem() const { return p.panelMemory; }
    void SetUp() override {
        SetupTest::SetUp();
        para.storageInterval = 1.0f;
        para.flickerInterval = 600;
        para.durationIntervals = 9999;
        // A fixed free space keeps the duration arithmetic independent of the disk the tests run
        // on.
        ui::SetCtrlVal(mem(), memory::kFreeMB, 1000.0);
        ui::SetCtrlVal(mem(), memory::kFrequencySwitch, 1);
        ui::SetCtrlVal(mem(), memory::kHalfWaveSwitch, 1);
    }
};

TEST_F(MemoryPanel, SwitchesSetTheirLimitAndRecompute) {
    // userSetValue acts like a user edit, so the switch's callback runs: switching a kind on gives
    // it the default limit of 50 MB, undims the limit and recomputes the total and the duration.
    ui::userSetValue(mem(), memory::kRmsSwitch, 1);
    EXPECT_EQ(setuptest::intOf(mem(), memory::kRmsLimit), 50);
    EXPECT_EQ(setuptest::attribute(mem(), memory::kRmsLimit, ui::ATTR_DIMMED), 0);
    EXPECT_EQ(setuptest::intOf(mem(), memory::kLimitsMB), 50);
    EXPECT_EQ(setuptest::textOf(mem(), memory::kDuration), "3 days 10 hours");
    // Switching off sets the limit back to 0 and dims it.
    ui::userSetValue(mem(), memory::kRmsSwitch, 0);
    EXPECT_EQ(setuptest::intOf(mem(), memory::kRmsLimit), 0);
    EXPECT_EQ(setuptest::attribute(mem(), memory::kRmsLimit, ui::ATTR_DIMMED), 1);
    ui::userSetValue(mem(), memory::kSamplingSwitch, 1);
    EXPECT_EQ(setuptest::intOf(mem(), memory::kSamplingLimit), 50);
    ui::userSetValue(mem(), memory::kSignallingSwitch, 1);
    EXPECT_EQ(setuptest::intOf(mem(), memory::kSignallingLimit), 50);
    // The total is the sum of the switched-on limits: sampling 50 plus signalling 50, with r.m.s.
    // now off.
    EXPECT_EQ(setuptest::intOf(mem(), memory::kLimitsMB), 100);
}

TEST_F(MemoryPanel, OkCapsTheDurationAndStoresLimitsAndFlags) {
    ui::userSetValue(mem(), memory::kRmsSwitch, 1);
    ui::DisplayPanel(mem());
    // commitResult gives 0 when OK accepts and -1 when it refuses, as the tests below show.
    EXPECT_EQ(commitResult(mem(), memory::kOk), 0);
    // The 9999 intervals are cut to what the free space allows: 492 times the 600 s flicker
    // interval is 82 hours, the "3 days 10 hours" the switch test shows.
    EXPECT_EQ(para.durationIntervals, 492);
    EXPECT_EQ(para.rmsLimitMB, 50);
    EXPECT_EQ(para.samplingLimitMB, 0);
    // Bits 0, 1 and 3 stand for the half-wave, frequency and r.m.s. switches that are on; the
    // cancel test and SavedParameters read the same bits back.
    EXPECT_EQ(para.saveFlags, 0b01011);
    EXPECT_FALSE(setuptest::panelVisible(mem()));

    para.durationIntervals = 100;  // a shorter length is not raised
    EXPECT_EQ(commitResult(mem(), memory::kOk), 0);
    EXPECT_EQ(para.durationIntervals, 100);
}

TEST_F(MemoryPanel, OkWithASwitchedOnKindWithoutLimitStaysOpen) {
    ui::userSetValue(mem(), memory::kSamplingSwitch, 1);
    ui::userSetValue(mem(), memory::kSignallingSwitch, 1);
    ui::SetCtrlVal(mem(), memory::kSamplingLimit, 0);
    ui::SetCtrlVal(mem(), memory::kSignallingLimit, 0);
    ui::DisplayPanel(mem());
    // Flags set beforehand show that a refused OK leaves them untouched.
    para.saveFlags = 0x1F;
    // Both empty limits are reported, one popup each, before OK gives up; the length is stored
    // first, the limits and flags are not.
    EXPECT_EQ(commitResult(mem(), memory::kOk), -1);
    EXPECT_EQ(popups(), (std::vector<std::string>{"The saving limit for sampling values is 0 MB",
                                                  "The saving limit for signalling voltages is 0 MB"}));
    EXPECT_EQ(host.calls()[0].title, "Error");
    EXPECT_TRUE(setuptest::panelVisible(mem()));
    EXPECT_EQ(para.durationIntervals, 516);  // already stored: 86 hours fit
    EXPECT_EQ(para.samplingLimitMB, 0);
    EXPECT_EQ(para.saveFlags, 0x1F);
    // Focus goes to the last control that failed.
    EXPECT_EQ(ui::GetActiveCtrl(mem()), memory::kSignallingLimit);
}

TEST_F(MemoryPanel, NegativeLimitIsRefusedAndOkIsRefusedWhileRecording) {
    ui::SetCtrlVal(mem(), memory::kRmsLimit, -5);
    // A limit out of range is refused before anything is stored, so the length keeps its 9999.
    EXPECT_EQ(commitResult(mem(), memory::kOk), -1);
    EXPECT_EQ(para.durationIntervals, 9999);
    EXPECT_EQ(popups(), std::vector<std::string>{"R.m.s. limit / MB must lie between 0 and 10000000"});
    // Forgets the popups shown so far, so the next check sees only new ones.
    host.clear();
    ui::SetCtrlVal(mem(), memory::kRmsLimit, 0);
    // A non-zero RVTstatus marks a running recording, during which OK is refused with the
    // locked-settings text even with valid values.
    runState().RVTstatus = 1;
    EXPECT_EQ(commitResult(mem(), memory::kOk), -1);
    EXPECT_EQ(popups(), std::vector<std::string>{kSettingsLockedText});
    EXPECT_EQ(para.durationIntervals, 9999);
}

TEST_F(MemoryPanel, CancelShowsTheStoredLimitsAgain) {
    para.saveFlags = 0x08;
    para.rmsLimitMB = 70;
    ui::userSetValue(mem(), memory::kSamplingSwitch, 1);
    ui::DisplayPanel(mem());
    // Cancel discards the edit and shows para again: flag 0x08 switches r.m.s. on and sampling
    // off, with the stored 70 MB.
    ui::userPressButton(mem(), memory::kCancel);
    EXPECT_FALSE(setuptest::panelVisible(mem()));
    EXPECT_EQ(setuptest::intOf(mem(), memory::kSamplingSwitch), 0);
    EXPECT_EQ(setuptest::intOf(mem(), memory::kRmsSwitch), 1);
    EXPECT_EQ(setuptest::intOf(mem(), memory::kRmsLimit), 70);
}

TEST_F(MemoryPanel, SetFreeMemoryResetsLimitsAndReadsTheHeadersDrive) {
    // Lets the header's folder count as a drive so SetFreeMemory measures that folder's disk;
    // cleared right after the call so later tests see no extra drive.
    fileio::registerDrive(folder.path());
    ui::SetCtrlVal(p.panelHandle, monitor::kHeaderPath, folder.file("grid.hdr"));
    ui::SetCtrlVal(mem(), memory::kRmsSwitch, 1);
    ui::SetCtrlVal(mem(), memory::kRmsLimit, 7);
    ui::SetCtrlVal(mem(), memory::kSamplingLimit, 9);
    // Resetting gives switched-on kinds 50 MB and the others 0, whatever the limit controls held
    // before.
    EXPECT_EQ(SetFreeMemory(), 0);
    fileio::clearRegisteredDrives();
    EXPECT_EQ(setuptest::intOf(mem(), memory::kRmsLimit), 50);
    EXPECT_EQ(setuptest::intOf(mem(), memory::kSamplingLimit), 0);
    uint64_t freeBytes = 0, totalBytes = 0;
    ASSERT_TRUE(fileio::GetDiskSpace(folder.path(), freeBytes, totalBytes));
    // The total is shown in MB of 1048576 bytes; the 1 MB tolerance allows for rounding.
    EXPECT_NEAR(setuptest::doubleOf(mem(), memory::kTotalMB), static_cast<double>(totalBytes) / 1048576.0, 1.0);
    EXPECT_GT(setuptest::doubleOf(mem(), memory::kFreeMB), 0.0);
    EXPECT_LE(setuptest::doubleOf(mem(), memory::kFreeMB), setuptest::doubleOf(mem(), memory::kTotalMB));
}

TEST_F(MemoryPanel, MenuCommandRefreshesCalculatesAndShows) {
    ui::SetCtrlVal(mem(), memory::kDuration, std::string());
    // The menu callback refreshes and computes the panel before showing it, so the emptied
    // duration text is filled again.
    cbM_Management(0, 0, nullptr, 0);
    EXPECT_TRUE(setuptest::panelVisible(mem()));
    EXPECT_FALSE(setuptest::textOf(mem(), memory::kDuration).empty());
}

}  // namespace

namespace {

// What the start does before each recording: refresh, then fire control 10.
TEST_F(MemoryPanel, TheStartsRefreshCapsTheRecordingLength) {
    ui::SetCtrlVal(mem(), agent::memory::kRmsSwitch, 1);
    ASSERT_EQ(agent::SetFreeMemory(), 0);
    // Overwrites the measured free space so the capped length matches the 492 intervals of the OK
    // test.
    ui::SetCtrlVal(mem(), agent::memory::kFreeMB, 1000.0);  // whatever the disk holds
    para.durationIntervals = 9999;
    // Firing the refresh control's commit event stores the length and the limits without any
    // popup, as a successful OK does.
    ui::CallCtrlCallback(mem(), agent::kMemoryRefresh, ui::EVENT_COMMIT, 0, 0, nullptr);
    EXPECT_EQ(para.durationIntervals, 492);
    EXPECT_EQ(para.rmsLimitMB, 50);
    EXPECT_TRUE(popups().empty());
}

}  // namespace
