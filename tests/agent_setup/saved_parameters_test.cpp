/*
 * Checks SetSavedParameters, which copies the parameters in para onto the setup panels: sampling,
 * storage, measuring, saving, monitor, dips, signalling, events and ranges. For the ranges panel
 * it also reads CLAMPS.CFG, reporting a broken table once and noting a missing one beside the
 * switches. Later tests save and load parameter files with save_parameters and load_parameters,
 * which carry the condition lists and some sheet controls in state files beside the parameter
 * file, and check that PrepareInternalTrig uses the reloaded conditions.
 */
#include "agent/setup/saved_parameters.h"

#include <gtest/gtest.h>

#include "agent/conditions/trigger_tables.h"
#include "platform/fileio/fileio.h"
#include "platform/ui/textbox.h"
#include "setup_fixture.h"
#include "shared/fixed_text.h"

namespace {

using namespace agent;
using setuptest::SetupTest;

class SavedParameters : public SetupTest {
protected:
    // Handle of the sampling sheet, whose trigger, channel, input, frequency and condition
    // controls the tests read.
    int sample() const { return p.panelEvSample; }
    bool checked(int panel, int control, int index) const {
        int c = 0;
        // Reads the check mark into c; the status the call returns is ignored.
        ui::IsListItemChecked(panel, control, index, c);
        return c != 0;
    }
};

TEST_F(SavedParameters, PreTriggerIsShownPositiveOnlyWithSnapshotChannels) {
    struct Case {
        int channels, shownPre, shownPost;
    };
    // With no snapshot channels the trigger controls keep what they held, 3 and 4; with two, the
    // stored -5 is shown as 5 and the post-trigger as 6.
    for (const Case& c : {Case{0, 3, 4}, Case{2, 5, 6}}) {
        ui::SetCtrlVal(sample(), sampling::kPreTrigger, 3);
        ui::SetCtrlVal(sample(), sampling::kPostTrigger, 4);
        para.waveformChannels = c.channels;
        para.preTrigger = -5;
        para.postTrigger = 6;
        SetSavedParameters();
        EXPECT_EQ(setuptest::intOf(sample(), sampling::kPreTrigger), c.shownPre);
        EXPECT_EQ(setuptest::intOf(sample(), sampling::kPostTrigger), c.shownPost);
        EXPECT_EQ(checked(sample(), sampling::kChannels, 0), false);
        // Item 1 of the channel list is checked only with two channels, item 0 in neither case.
        EXPECT_EQ(checked(sample(), sampling::kChannels, 1), c.channels == 2);
    }
}

TEST_F(SavedParameters, SaveFlagsSwitchTheStorageSwitchesAndLimitsAreShown) {
    for (int s : {memory::kHalfWaveSwitch, memory::kFrequencySwitch, memory::kSamplingSwitch, memory::kRmsSwitch,
                  memory::kSignallingSwitch})
        ui::SetCtrlVal(p.panelMemory, s, 1);
    // 0x12 sets bits 1 and 4, the frequency and signalling switches; the other three switches are
    // turned off.
    para.saveFlags = 0x12;
    para.samplingLimitMB = 12;
    para.rmsLimitMB = 9;
    para.signallingLimitMB = 8;
    SetSavedParameters();
    const int mem = p.panelMemory;
    EXPECT_EQ(setuptest::intOf(mem, memory::kHalfWaveSwitch), 0);
    EXPECT_EQ(setuptest::intOf(mem, memory::kFrequencySwitch), 1);
    EXPECT_EQ(setuptest::intOf(mem, memory::kSamplingSwitch), 0);
    EXPECT_EQ(setuptest::intOf(mem, memory::kRmsSwitch), 0);
    EXPECT_EQ(setuptest::intOf(mem, memory::kSignallingSwitch), 1);
    // Limits are shown as stored whether or not their switch is on.
    EXPECT_EQ(setuptest::intOf(mem, memory::kSamplingLimit), 12);
    EXPECT_EQ(setuptest::intOf(mem, memory::kRmsLimit), 9);
    EXPECT_EQ(setuptest::intOf(mem, memory::kSignallingLimit), 8);
}

TEST_F(SavedParameters, KeepsTheConditionListsAndTheRunFlagOfARunningRecording) {
    // The last three arguments are quantity, comparison and threshold: as the labels in the save
    // and restart tests show, comparison 1 gives "<" and 0 gives ">".
    addCondition(sample(), true, 0, 1, 200);
    addCondition(p.panelEvRMS, false, 3, 0, 253);
    // While a recording runs the condition lists stay as the user built them and the run flag is
    // left alone.
    runState().RVTstatus = 1;
    SetSavedParameters();
    EXPECT_EQ(runState().RVTstatus, 1);
    EXPECT_EQ(setuptest::labels(sample(), sampling::kConditions).size(), 1u);
    EXPECT_EQ(setuptest::labels(p.panelEvRMS, rms::kConditions).size(), 1u);
    runState().RVTstatus = 0;
    SetSavedParameters();
    EXPECT_EQ(runState().RVTstatus, 0);
}

TEST_F(SavedParameters, ShowsTheMeasuringEventAndDipFields) {
    // The folder ends with a slash, so the header path is the folder followed directly by the base
    // name and ".hdr".
    kd::setText(para.projectFolder, folder.path() + "/");
    kd::setText(para.projectBaseName, "grid");
    kd::setText(para.projectTitle, "Feeder 3");
    kd::setText(para.measurementPlace, "Substation");
    kd::setText(para.descriptionLines[0], "first");
    kd::setText(para.descriptionLines[5], "last");
    para.storageInterval = 0.2f;
    para.flickerInterval = 600;
    para.flickerSystem = 3;
    para.filter1 = 1;
    para.filter2 = 2;
    para.fileSetLength = 36000;
    para.referenceVoltage = 230;
    para.dipThreshold = 90;
    para.signallingFrequency = 183.3f;
    para.manualTrigger = 1;
    para.eventsOption = 4;
    // Each set bit checks the input item of the same index: 0b1001 checks sampling inputs 0 and 3,
    // 0b0110 r.m.s. inputs 1 and 2.
    para.samplingInputMask = 0b1001;
    para.rmsInputMask = 0b0110;
    // Stale text shows the description box is replaced, not appended to: six stored lines give
    // exactly six lines.
    ui::SetCtrlVal(p.setupMeas, measuring::kDescription, std::string("stale\nlines\n"));
    SetSavedParameters();
    EXPECT_EQ(setuptest::textOf(p.setupSave, saving::kFolder), folder.path() + "/");
    EXPECT_EQ(setuptest::textOf(p.panelHandle, monitor::kHeaderPath), folder.path() + "/grid.hdr");
    EXPECT_EQ(setuptest::textOf(p.setupMeas, measuring::kTitle), "Feeder 3");
    EXPECT_EQ(setuptest::textOf(p.setupMeas, measuring::kPlace), "Substation");
    EXPECT_FLOAT_EQ(static_cast<float>(setuptest::doubleOf(p.setupMeas, measuring::kStorageInterval)), 0.2f);
    EXPECT_EQ(setuptest::intOf(p.setupMeas, measuring::kFlickerInterval), 600);
    EXPECT_EQ(setuptest::intOf(p.setupMeas, measuring::kFlickerSystem), 3);
    EXPECT_EQ(setuptest::intOf(p.setupMeas, measuring::kFilter1), 1);
    EXPECT_EQ(setuptest::intOf(p.setupMeas, measuring::kFilter2), 2);
    EXPECT_EQ(setuptest::intOf(p.setupMeas, measuring::kFileSetLength), 36000);
    int lines = 0;
    ui::GetNumTextBoxLines(p.setupMeas, measuring::kDescription, lines);
    ASSERT_EQ(lines, 6);
    std::string line;
    ui::GetTextBoxLine(p.setupMeas, measuring::kDescription, 0, line);
    EXPECT_EQ(line, "first");
    ui::GetTextBoxLine(p.setupMeas, measuring::kDescription, 5, line);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(setuptest::doubleOf(p.panelDips, dips::kReferenceVoltage), 230.0);
    EXPECT_EQ(setuptest::doubleOf(p.panelDips, dips::kThreshold), 90.0);
    EXPECT_EQ(static_cast<float>(setuptest::doubleOf(p.panelEvRund, signalling::kFrequency)), 183.3f);
    EXPECT_EQ(setuptest::intOf(p.panelEvents, events::kManualTrigger), 1);
    EXPECT_EQ(setuptest::intOf(p.panelEvents, events::kOption), 4);
    EXPECT_TRUE(checked(sample(), sampling::kInputs, 0));
    EXPECT_FALSE(checked(sample(), sampling::kInputs, 1));
    EXPECT_TRUE(checked(sample(), sampling::kInputs, 3));
    EXPECT_TRUE(checked(p.panelEvRMS, rms::kInputs, 1));
    EXPECT_FALSE(checked(p.panelEvRMS, rms::kInputs, 3));

    kd::setText(para.projectBaseName, "");  // no project chosen: the start asks for one
    SetSavedParameters();
    EXPECT_EQ(setuptest::textOf(p.panelHandle, monitor::kHeaderPath), "");
}

TEST_F(SavedParameters, LargeBufferRefillsTheFrequenciesAndTheStoredOneIsSelectedAgain) {
    para.largeBuffer = 1;
    para.samplingFrequency = 12330;
    SetSavedParameters();
    // With the large buffer the ring holds five frequencies, among them the stored 12330 Hz, which
    // is selected again.
    EXPECT_EQ(setuptest::labels(sample(), sampling::kFrequency).size(), 5u);
    EXPECT_EQ(setuptest::doubleOf(sample(), sampling::kFrequency), 12330.0);
    para.largeBuffer = 0;
    para.samplingFrequency = 12330;  // not in the small list: its first item
    SetSavedParameters();
    EXPECT_EQ(static_cast<float>(setuptest::doubleOf(sample(), sampling::kFrequency)), 836.3f);
}

// The dimmed sensors say why beside them, without a popup at every refresh.
TEST_F(SavedParameters, WithoutClampTableTheSensorsAreOffAndDimmedAndSayWhy) {
    // A sensor is asked for, but the folder holds no CLAMPS.CFG.
    para.externalSensor[0] = 1;
    para.currentRange[0] = 5;
    SetSavedParameters();
    // The switch is forced off and dimmed, and the note beside it names the missing file.
    EXPECT_EQ(setuptest::intOf(p.setupRanges, ranges::kExternalSensor[0]), 0);
    EXPECT_EQ(setuptest::attribute(p.setupRanges, ranges::kExternalSensor[0], ui::ATTR_DIMMED), 1);
    EXPECT_EQ(setuptest::attribute(p.setupRanges, ranges::kClampNote, ui::ATTR_VISIBLE), 1);
    std::string note;
    ui::GetCtrlVal(p.setupRanges, ranges::kClampNote, note);
    EXPECT_NE(note.find("\"CLAMPS.CFG\""), std::string::npos) << note;
    // The channel falls back to the default list, whose second item is "1,2 A", and the stored 5 A
    // stays selected.
    EXPECT_EQ(setuptest::labels(p.setupRanges, ranges::kCurrentRange[0]).at(1), "1,2 A");
    EXPECT_EQ(setuptest::doubleOf(p.setupRanges, ranges::kCurrentRange[0]), 5.0);
    EXPECT_TRUE(popups().empty());
}

TEST_F(SavedParameters, ClampChannelShowsItsStoredClampAndRange) {
    // Item 1 is a 1000 A clamp whose ranges double from 1000 / 32 = 31.25 A, so 125 A is its third
    // range.
    folder.write("CLAMPS.CFG", std::string("20\tClamp 20 A\n1000\tFlex 1000 A\n"));
    para.externalSensor[3] = 1;
    para.clampIndex[3] = 1;
    para.currentRange[3] = 125;  // 1000 A / 8
    para.voltageScale[3] = 2;
    para.currentScale[3] = 3;
    SetSavedParameters();
    const int rp = p.setupRanges;
    EXPECT_EQ(setuptest::intOf(rp, ranges::kExternalSensor[3]), 1);
    EXPECT_EQ(setuptest::attribute(rp, ranges::kExternalSensor[3], ui::ATTR_DIMMED), 0);
    EXPECT_EQ(setuptest::attribute(rp, ranges::kClamp[3], ui::ATTR_DIMMED), 0);
    int index = -1;
    ui::GetCtrlIndex(rp, ranges::kClamp[3], index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(setuptest::doubleOf(rp, ranges::kCurrentRange[3]), 125.0);
    EXPECT_EQ(setuptest::doubleOf(rp, ranges::kVoltageScale[3]), 2.0);
    EXPECT_EQ(setuptest::doubleOf(rp, ranges::kCurrentScale[3]), 3.0);
    // Channel 0's sensor is off, so its clamp ring stays dimmed; with a table present the note
    // stays hidden.
    EXPECT_EQ(setuptest::attribute(rp, ranges::kClamp[0], ui::ATTR_DIMMED), 1);  // switch off
    EXPECT_EQ(setuptest::attribute(rp, ranges::kClampNote, ui::ATTR_VISIBLE), 0);
}

TEST_F(SavedParameters, AMalformedClampTableIsReportedOnceAndActsAsMissing) {
    // The second line has no nominal current before a name.
    folder.write("CLAMPS.CFG", std::string("20\tClamp 20 A\nbroken\n"));
    para.externalSensor[1] = 1;
    SetSavedParameters();
    // The popup names the file and the line; the broken table then counts as missing, with the
    // sensor off and the clamp ring empty.
    EXPECT_EQ(popups(), std::vector<std::string>{"CLAMPS.CFG, line 2: no nominal current"});
    EXPECT_EQ(setuptest::intOf(p.setupRanges, ranges::kExternalSensor[1]), 0);
    EXPECT_TRUE(setuptest::labels(p.setupRanges, ranges::kClamp[1]).empty());
    // The popup told what is wrong; the note would blame a table that is there.
    EXPECT_EQ(setuptest::attribute(p.setupRanges, ranges::kClampNote, ui::ATTR_VISIBLE), 0);
}

// Conditions travel in the sheets' state files beside a parameter file.
TEST_F(SavedParameters, ConditionsSurviveASaveAndALoad) {
    addCondition(sample(), true, 0, 1, 200);
    addCondition(p.panelEvRMS, false, 8, 0, 50.5);
    ui::SetCtrlVal(p.panelEvRund, signalling::kHoldSeconds, 42);
    para.rmsEventFileSeconds = 600;
    // Three state files named after the base name "grid" are written beside grid.par.
    const std::string path = folder.file("grid.par");
    ASSERT_EQ(save_parameters(path), ParameterFileStatus::Ok);
    EXPECT_TRUE(fileio::FileExists(folder.file("grids.pnl")));
    EXPECT_TRUE(fileio::FileExists(folder.file("gridr.pnl")));
    EXPECT_TRUE(fileio::FileExists(folder.file("gridsf.pnl")));

    // Clearing the lists, changing the hold time and resetting para make sure what follows comes
    // from the files alone.
    ui::ClearListCtrl(sample(), sampling::kConditions);
    ui::ClearListCtrl(p.panelEvRMS, rms::kConditions);
    ui::SetCtrlVal(p.panelEvRund, signalling::kHoldSeconds, 1);
    para = kd::MeasurementParameters{};
    ASSERT_EQ(load_parameters(path), ParameterFileStatus::Ok);
    SetSavedParameters();
    EXPECT_EQ(para.rmsEventFileSeconds, 600);
    // The label keeps the quantity name, the comparison and the threshold printed with six
    // decimals.
    EXPECT_EQ(setuptest::labels(sample(), sampling::kConditions),
              std::vector<std::string>{"Utrms1\033p100l<\033p200l200.000000"});
    EXPECT_EQ(setuptest::intOf(p.panelEvRund, signalling::kHoldSeconds), 42);
    // Only the r.m.s. condition becomes an effective signal trigger, with its stored quantity 8
    // and threshold 50.5.
    PrepareInternalTrig();
    ASSERT_EQ(runState().tr_signals_eff.size(), 1u);
    EXPECT_EQ(runState().tr_signals_eff[0].quantity, 8);
    EXPECT_EQ(runState().tr_signals_eff[0].threshold, 50.5);
}

TEST_F(SavedParameters, ConditionsSurviveARestartOfTheAgent) {
    addCondition(sample(), true, 4, 0, 16);
    ASSERT_EQ(save_parameters(folder.file("default.par")), ParameterFileStatus::Ok);

    // A new run: fresh panels from the resources, then start-up's load.
    TearDown();
    SetUp();
    // After the rebuild only the files can bring the condition back.
    EXPECT_TRUE(setuptest::labels(sample(), sampling::kConditions).empty());
    ASSERT_EQ(load_parameters(folder.file("default.par")), ParameterFileStatus::Ok);
    SetSavedParameters();
    EXPECT_EQ(setuptest::labels(sample(), sampling::kConditions),
              std::vector<std::string>{"Itrms1\033p100l>\033p200l16.000000"});
}

TEST_F(SavedParameters, TheMeasuringAndRangesRefreshCommandsChangeNoParameter) {
    para.durationIntervals = 120;
    para.fileSetLength = 3000;
    para.voltageRange[0] = 400;
    ui::SetCtrlVal(p.setupMeas, measuring::kFileSetLength, 18000);
    // A copy taken before the call; the compared fields, and the 18000 on the measuring sheet that
    // differs from para, show the refresh reads nothing back into them.
    const kd::MeasurementParameters before = para;
    SetSavedParameters();
    EXPECT_EQ(para.durationIntervals, before.durationIntervals);
    EXPECT_EQ(para.fileSetLength, before.fileSetLength);
    EXPECT_EQ(para.voltageRange[0], before.voltageRange[0]);
    // The refresh also writes no temporary header file.
    EXPECT_FALSE(fileio::FileExists(folder.file("temp.hdr")));
}

}  // namespace
