/*
 * Tests the event settings dialog through a setup fixture. It covers the sampling and RMS
 * condition editors and PrepareInternalTrig, which builds the trigger tables from their lists. It
 * also covers the OK handler, which checks the snapshot window and copies four sheets into para.
 * Further tests cover the transfer-time estimate, the sampling-frequency ring per analyzer model,
 * and an older events panel. Each test drives controls with ui calls and commit or commitResult,
 * then reads para, runState and the popups the host noted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "agent/conditions/trigger_tables.h"
#include "agent/ranges/ranges_panel.h"
#include "agent/setup/saved_parameters.h"
#include "setup_fixture.h"

namespace {

using namespace agent;
using setuptest::SetupTest;

class EventSettings : public SetupTest {
protected:
    int sample() const { return p.panelEvSample; }
    int rmsSheet() const { return p.panelEvRMS; }
    // Bit i of the mask checks channel item i. Only items 0 and 1 exist, so mask 3 checks both.
    void checkChannels(int mask) {
        for (int i = 0; i < 2; ++i) ui::CheckListItem(sample(), sampling::kChannels, i, (mask >> i) & 1);
    }
    // The large buffer is committed first because switching it refills the frequency ring. The
    // frequency is set afterwards and narrowed to float, the precision para.samplingFrequency
    // holds. SetCtrlVal must accept the value.
    void setWindow(int pre, int post, double frequency, int largeBuffer) {
        ui::SetCtrlVal(sample(), sampling::kLargeBuffer, largeBuffer);
        commit(sample(), sampling::kLargeBuffer);
        ui::SetCtrlVal(sample(), sampling::kPreTrigger, pre);
        ui::SetCtrlVal(sample(), sampling::kPostTrigger, post);
        ASSERT_EQ(ui::SetCtrlVal(sample(), sampling::kFrequency, static_cast<double>(static_cast<float>(frequency))),
                  0);
    }
};

// Each insert adds one line, up to three lines, and a fourth is ignored. The list values hold the
// quantity numbers 0, 8 and 4. Deleting index 1 (the f line) frees a slot, and the new Itrms2 line
// goes to the end.
TEST_F(EventSettings, InsertBuildsConditionLinesAndStopsAtThree) {
    addCondition(sample(), true, 0, 1, 200);
    EXPECT_EQ(setuptest::labels(sample(), sampling::kConditions),
              std::vector<std::string>{"Utrms1\033p100l<\033p200l200.000000"});
    addCondition(sample(), true, 8, 0, 50.5);
    addCondition(sample(), true, 4, 0, 16);
    addCondition(sample(), true, 5, 0, 17);  // a fourth is not taken
    EXPECT_EQ(setuptest::labels(sample(), sampling::kConditions),
              (std::vector<std::string>{"Utrms1\033p100l<\033p200l200.000000", "f\033p100l>\033p200l50.500000",
                                        "Itrms1\033p100l>\033p200l16.000000"}));
    EXPECT_EQ(setuptest::values(sample(), sampling::kConditions), (std::vector<double>{0, 8, 4}));

    ui::SetCtrlIndex(sample(), sampling::kConditions, 1);
    ui::userPressButton(sample(), sampling::kDelete);
    addCondition(sample(), true, 5, 1, 17);
    EXPECT_EQ(setuptest::labels(sample(), sampling::kConditions),
              (std::vector<std::string>{"Utrms1\033p100l<\033p200l200.000000", "Itrms1\033p100l>\033p200l16.000000",
                                        "Itrms2\033p100l<\033p200l17.000000"}));
}

// A delete on the empty RMS list does nothing. The RMS sheet's insert fills only its own list, so
// the sampling list stays empty.
TEST_F(EventSettings, DeleteOnAnEmptyListDoesNothingAndTheRmsSheetHasItsOwnEditor) {
    ui::userPressButton(rmsSheet(), rms::kDelete);
    addCondition(rmsSheet(), false, 3, 0, 253);
    EXPECT_EQ(setuptest::labels(rmsSheet(), rms::kConditions),
              std::vector<std::string>{"Utrms4\033p100l>\033p200l253.000000"});
    EXPECT_TRUE(setuptest::labels(sample(), sampling::kConditions).empty());
}

// A NaN threshold is refused with the range message, and no line is added.
TEST_F(EventSettings, AThresholdThatIsNotANumberIsRefused) {
    ui::SetCtrlVal(sample(), sampling::kThreshold, std::nan(""));
    ui::userPressButton(sample(), sampling::kInsert);
    EXPECT_TRUE(setuptest::labels(sample(), sampling::kConditions).empty());
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0], "Threshold must lie between -1000000000 and 1000000000");
}

TEST_F(EventSettings, PrepareInternalTrigBuildsBothTablesFromTheLists) {
    addCondition(sample(), true, 0, 1, 200);
    addCondition(sample(), true, 8, 0, 50.5);
    addCondition(rmsSheet(), false, 6, 0, 12.25);
    RunState& run = runState();
    // prev is first filled with four 7s to show that it is rebuilt. It ends as two zeros here, and
    // empty once both lists are cleared.
    run.prev = {7, 7, 7, 7};
    PrepareInternalTrig();
    ASSERT_EQ(run.tr_signals.size(), 2u);
    EXPECT_EQ(run.tr_signals[0].quantity, 0);
    EXPECT_EQ(run.tr_signals[0].direction, 1);
    EXPECT_EQ(run.tr_signals[0].threshold, 200.0);
    EXPECT_EQ(run.tr_signals[1].quantity, 8);
    EXPECT_EQ(run.tr_signals[1].direction, 0);
    EXPECT_EQ(run.tr_signals[1].threshold, 50.5);
    ASSERT_EQ(run.tr_signals_eff.size(), 1u);
    EXPECT_EQ(run.tr_signals_eff[0].quantity, 6);
    EXPECT_EQ(run.tr_signals_eff[0].direction, 0);
    EXPECT_EQ(run.tr_signals_eff[0].threshold, 12.25);
    EXPECT_EQ(run.prev, (std::vector<int>{0, 0}));

    ui::ClearListCtrl(sample(), sampling::kConditions);
    ui::ClearListCtrl(rmsSheet(), rms::kConditions);
    PrepareInternalTrig();
    EXPECT_TRUE(run.tr_signals.empty());
    EXPECT_TRUE(run.tr_signals_eff.empty());
    EXPECT_TRUE(run.prev.empty());
}

struct Confirmation {
    int channels, pre, post;
    double frequency;
    int largeBuffer;
    const char* message;  // nullptr: accepted
};

TEST_F(EventSettings, ConfirmationChecksTheSnapshotWindow) {
    // Each case gives a channel mask, pre and post cycles, a frequency and the large-buffer
    // switch. One channel with a zero window is refused, while no channel at all is accepted. At
    // 49340 with the large buffer, 20+27 cycles fit but 24+24 exceed the buffer.
    const Confirmation cases[] = {
        {1, 0, 0, 836.3, 0, "The pre- and post-triggerring time are equal to zero"},
        {0, 0, 0, 836.3, 0, nullptr},
        {3, 5, 5, 836.3, 0, nullptr},
        {1, 20, 27, 49340, 1, nullptr},
        {2, 24, 24, 49340, 1,
         "The total number of values exceeds the buffer size. Change the sampling frequency or/and limits"},
    };
    for (const Confirmation& c : cases) {
        // para is reset to marker values for each case, so a refused case, or one without
        // channels, shows that the window was left alone.
        para = kd::MeasurementParameters{};
        para.preTrigger = -9;
        para.postTrigger = 9;
        para.samplingFrequency = 1.0f;
        host.clear();
        setWindow(c.pre, c.post, c.frequency, c.largeBuffer);
        checkChannels(c.channels);
        ui::SetCtrlVal(p.panelDips, dips::kReferenceVoltage, 400.0);
        ui::DisplayPanel(p.panelEv);
        const int result = commitResult(p.panelEv, eventGenerator::kOk);
        EXPECT_EQ(para.largeBuffer, c.largeBuffer);
        EXPECT_EQ(para.referenceVoltage, 400.0f);  // taken before the window is checked
        if (c.message) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(popups(), std::vector<std::string>{c.message});
            EXPECT_TRUE(setuptest::panelVisible(p.panelEv));
            EXPECT_EQ(para.preTrigger, -9);
            EXPECT_EQ(para.postTrigger, 9);
            EXPECT_EQ(para.samplingFrequency, 1.0f);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(popups().empty());
            EXPECT_FALSE(setuptest::panelVisible(p.panelEv));
            EXPECT_EQ(para.waveformChannels, c.channels);
            if (c.channels) {
                // The pre-trigger is stored negated, and the post-trigger as given.
                EXPECT_EQ(para.preTrigger, -c.pre);
                EXPECT_EQ(para.postTrigger, c.post);
                EXPECT_EQ(para.samplingFrequency, static_cast<float>(c.frequency));
            } else {
                // With no channel the window is not taken, so preTrigger keeps its marker -9.
                EXPECT_EQ(para.preTrigger, -9);
            }
        }
    }
}

TEST_F(EventSettings, ConfirmationTakesTheFourSheetsAndSetsTheStorageSwitches) {
    // OK on this dialog resets manualTrigger to 0. Checking inputs 1 and 3 gives the mask 0b1010,
    // and input 0 on the RMS sheet gives 0b0001.
    para.manualTrigger = 1;
    ui::CheckListItem(sample(), sampling::kInputs, 1, 1);
    ui::CheckListItem(sample(), sampling::kInputs, 3, 1);
    ui::CheckListItem(rmsSheet(), rms::kInputs, 0, 1);
    ui::SetCtrlVal(sample(), sampling::kSheetValue, 11);
    ui::SetCtrlVal(rmsSheet(), rms::kSheetValue, 2.5);
    ui::SetCtrlVal(rmsSheet(), rms::kEventFileSeconds, 900);
    ui::SetCtrlVal(p.panelEvRund, signalling::kThreshold, 2.5);
    ui::SetCtrlVal(p.panelEvRund, signalling::kFrequency, 183.3);
    ui::SetCtrlVal(p.panelEvRund, signalling::kSheetValue, 4);
    ui::SetCtrlVal(p.panelEvRund, signalling::kHoldSeconds, 30);
    ui::SetCtrlVal(p.panelDips, dips::kThreshold, 85.0);
    ui::SetCtrlVal(p.panelMemory, memory::kRmsSwitch, 0);
    ui::SetCtrlVal(p.panelMemory, memory::kSamplingSwitch, 1);

    EXPECT_EQ(commitResult(p.panelEv, eventGenerator::kOk), 0);
    EXPECT_EQ(para.manualTrigger, 0);
    EXPECT_EQ(para.samplingInputMask, 0b1010);
    EXPECT_EQ(para.samplingInputsOn, 1);
    EXPECT_EQ(para.rmsInputMask, 0b0001);
    EXPECT_EQ(para.rmsInputsOn, 1);
    EXPECT_EQ(para.samplingSheetValue, 11);
    EXPECT_EQ(para.rmsSheetValue, 2.5);
    EXPECT_EQ(para.rmsEventFileSeconds, 900);
    EXPECT_EQ(para.signallingThreshold, 2.5f);
    EXPECT_EQ(para.signallingFrequency, 183.3f);
    EXPECT_EQ(para.signallingSheetValue, 4);
    EXPECT_EQ(para.signallingHoldSeconds, 30);
    EXPECT_EQ(para.dipThreshold, 85.0f);
    EXPECT_EQ(setuptest::intOf(p.panelMemory, memory::kSamplingSwitch), 1);  // inputs checked
    EXPECT_EQ(setuptest::intOf(p.panelMemory, memory::kRmsSwitch), 1);

    // With every input cleared, both on-flags drop and the sampling switch goes to 0. The RMS
    // switch stays 1 because the RMS list now holds a condition.
    ui::CheckListItem(sample(), sampling::kInputs, 1, 0);
    ui::CheckListItem(sample(), sampling::kInputs, 3, 0);
    ui::CheckListItem(rmsSheet(), rms::kInputs, 0, 0);
    addCondition(rmsSheet(), false, 0, 0, 250);
    EXPECT_EQ(commitResult(p.panelEv, eventGenerator::kOk), 0);
    EXPECT_EQ(para.samplingInputsOn, 0);
    EXPECT_EQ(para.rmsInputsOn, 0);
    EXPECT_EQ(setuptest::intOf(p.panelMemory, memory::kSamplingSwitch), 0);
    EXPECT_EQ(setuptest::intOf(p.panelMemory, memory::kRmsSwitch), 1);  // a condition
}

TEST_F(EventSettings, AValueOutsideItsLimitsIsRefusedBeforeAnythingIsTaken) {
    // A pre-trigger of -3 is refused before any sheet is taken. referenceVoltage stays 0, and
    // focus moves to the refused control.
    ui::SetCtrlVal(sample(), sampling::kPreTrigger, -3);
    ui::SetCtrlVal(p.panelDips, dips::kReferenceVoltage, 400.0);
    EXPECT_EQ(commitResult(p.panelEv, eventGenerator::kOk), -1);
    EXPECT_EQ(popups(), std::vector<std::string>{"Pre-trigger / cycles must lie between 0 and 100000"});
    EXPECT_EQ(para.referenceVoltage, 0.0f);
    EXPECT_EQ(ui::GetActiveCtrl(sample()), sampling::kPreTrigger);
}

TEST_F(EventSettings, ConfirmationIsRefusedWhileARecordingRuns) {
    // While a recording runs, OK is refused with the locked text and takes nothing.
    runState().RVTstatus = 1;
    ui::SetCtrlVal(p.panelDips, dips::kReferenceVoltage, 400.0);
    EXPECT_EQ(commitResult(p.panelEv, eventGenerator::kOk), -1);
    EXPECT_EQ(para.referenceVoltage, 0.0f);
    EXPECT_EQ(popups(), std::vector<std::string>{kSettingsLockedText});
}

TEST_F(EventSettings, CancelKeepsTheConditionsAndARunningRecording) {
    // Cancel only hides the dialog. The condition lists and the running state stay as they were.
    addCondition(sample(), true, 0, 1, 200);
    addCondition(rmsSheet(), false, 3, 0, 253);
    runState().RVTstatus = 1;
    ui::DisplayPanel(p.panelEv);
    commit(p.panelEv, eventGenerator::kCancel);
    EXPECT_FALSE(setuptest::panelVisible(p.panelEv));
    EXPECT_EQ(runState().RVTstatus, 1);
    EXPECT_EQ(setuptest::labels(sample(), sampling::kConditions).size(), 1u);
    EXPECT_EQ(setuptest::labels(rmsSheet(), rms::kConditions).size(), 1u);
}

TEST_F(EventSettings, TransferTimeEstimate) {
    // With no channel checked the estimate is hidden but still computed as 3.0. Checking a channel
    // and changing the post-trigger shows it at about 8.81.
    setWindow(5, 5, 836.3, 0);
    checkChannels(0);
    commit(sample(), sampling::kPreTrigger);
    EXPECT_EQ(setuptest::attribute(sample(), sampling::kTransferTime, ui::ATTR_VISIBLE), 0);
    EXPECT_NEAR(setuptest::doubleOf(sample(), sampling::kTransferTime), 3.0, 1e-6);
    checkChannels(1);
    ui::userSetValue(sample(), sampling::kPostTrigger, 5);
    EXPECT_EQ(setuptest::attribute(sample(), sampling::kTransferTime, ui::ATTR_VISIBLE), 1);
    EXPECT_NEAR(setuptest::doubleOf(sample(), sampling::kTransferTime), 8.81, 0.005);
}

TEST_F(EventSettings, LargeBufferSwitchRefillsTheFrequencyRing) {
    // Model 1's ring depends on the large-buffer switch, and its labels use a comma decimal. Model
    // 2 shows the same four kHz entries whichever way the switch is set.
    para.analyzerModel = 1;
    ui::userSetValue(sample(), sampling::kLargeBuffer, 1);
    EXPECT_EQ(setuptest::labels(sample(), sampling::kFrequency),
              (std::vector<std::string>{"49340", "24670", "12330", "7048", "3524"}));
    ui::userSetValue(sample(), sampling::kLargeBuffer, 0);
    EXPECT_EQ(setuptest::labels(sample(), sampling::kFrequency), (std::vector<std::string>{"836,3", "694,9", "498,4"}));
    para.analyzerModel = 2;
    for (int v : {0, 1}) {
        ui::userSetValue(sample(), sampling::kLargeBuffer, v);
        EXPECT_EQ(setuptest::labels(sample(), sampling::kFrequency),
                  (std::vector<std::string>{"100 kHz", "25 kHz", "10 kHz", "5 kHz"}));
    }
}

// The RVT340 has no large-buffer switch: every refill of its frequency ring
// (task start, Cancel, Load) offers its four frequencies, and its buffer takes
// a snapshot of a cycle before and after the trigger at 100 kHz.
TEST_F(EventSettings, TheModel2AnalyzerKeepsItsFrequenciesAndItsBufferThroughEveryRefill) {
    const std::vector<std::string> model2 = {"100 kHz", "25 kHz", "10 kHz", "5 kHz"};
    para.analyzerModel = 2;
    SetRanges_and_Smpl(2);
    EXPECT_EQ(setuptest::labels(sample(), sampling::kFrequency), model2);
    EXPECT_EQ(setuptest::attribute(sample(), sampling::kLargeBuffer, ui::ATTR_VISIBLE), 0);
    for (double frequency : {100000.0, 25000.0}) {
        SCOPED_TRACE(frequency);
        host.clear();
        setWindow(1, 1, frequency, 0);
        checkChannels(1);
        ui::DisplayPanel(p.panelEv);
        EXPECT_EQ(commitResult(p.panelEv, eventGenerator::kOk), 0);
        EXPECT_TRUE(popups().empty());
        EXPECT_EQ(para.samplingFrequency, static_cast<float>(frequency));
        EXPECT_EQ(para.preTrigger, -1);
        EXPECT_EQ(para.postTrigger, 1);
    }
    // 12 cycles before and 12 after at 100 kHz exceed the model-2 buffer.
    setWindow(12, 12, 100000, 0);
    EXPECT_EQ(commitResult(p.panelEv, eventGenerator::kOk), -1);
    EXPECT_EQ(popups().back(),
              "The total number of values exceeds the buffer size. Change the sampling frequency or/and limits");

    ui::DisplayPanel(p.panelEv);
    // Cancel and the saved-parameter push both keep the model-2 ring, the chosen 25000 and the
    // hidden large-buffer switch.
    commit(p.panelEv, eventGenerator::kCancel);
    EXPECT_EQ(setuptest::labels(sample(), sampling::kFrequency), model2);
    EXPECT_EQ(setuptest::doubleOf(sample(), sampling::kFrequency), 25000.0);
    SetSavedParameters();  // as a Load or the start-up pushes a parameter file
    EXPECT_EQ(setuptest::labels(sample(), sampling::kFrequency), model2);
    EXPECT_EQ(setuptest::doubleOf(sample(), sampling::kFrequency), 25000.0);
    EXPECT_EQ(setuptest::attribute(sample(), sampling::kLargeBuffer, ui::ATTR_VISIBLE), 0);
}

TEST_F(EventSettings, OlderEventsPanelSwitches) {
    const int ev = p.panelEvents;
    // Switch 1 dims the sampling controls and enables the RMS inputs, and switch 0 reverses both.
    ui::userSetValue(ev, events::kSwitch, 1);
    for (int c : {events::kSamplingInputs, events::kManualTrigger, events::kChannels, events::kPreTrigger,
                  events::kPostTrigger})
        EXPECT_EQ(setuptest::attribute(ev, c, ui::ATTR_DIMMED), 1) << c;
    EXPECT_EQ(setuptest::attribute(ev, events::kRmsInputs, ui::ATTR_DIMMED), 0);
    ui::userSetValue(ev, events::kSwitch, 0);
    EXPECT_EQ(setuptest::attribute(ev, events::kPreTrigger, ui::ATTR_DIMMED), 0);
    EXPECT_EQ(setuptest::attribute(ev, events::kRmsInputs, ui::ATTR_DIMMED), 1);

    ui::userSetValue(ev, events::kInputSwitch, 0);
    EXPECT_EQ(setuptest::attribute(ev, events::kSamplingInputs, ui::ATTR_DIMMED), 1);
    ui::userSetValue(ev, events::kInternalSwitch, 1);
    EXPECT_EQ(setuptest::attribute(ev, events::kInternalDetail, ui::ATTR_VISIBLE), 1);

    ui::userPressButton(ev, events::kShowConditions);
    EXPECT_TRUE(setuptest::panelVisible(p.panelConditions));
    ui::userPressButton(p.panelConditions, conditionsPanel::kOk);
    EXPECT_FALSE(setuptest::panelVisible(p.panelConditions));
}

TEST_F(EventSettings, OlderEventsPanelOk) {
    const int ev = p.panelEvents;
    ui::SetCtrlVal(ev, events::kManualTrigger, 1);
    ui::CheckListItem(ev, events::kSamplingInputs, 2, 1);
    ui::CheckListItem(ev, events::kRmsInputs, 0, 1);
    // Checked sampling input 2 gives mask 4, and channel item 1 gives waveformChannels 2. The
    // pre-trigger is again stored negated.
    ui::CheckListItem(ev, events::kChannels, 1, 1);
    ui::SetCtrlVal(ev, events::kPreTrigger, 7);
    ui::SetCtrlVal(ev, events::kPostTrigger, 8);
    ui::SetCtrlVal(ev, events::kOption, 3);
    ui::DisplayPanel(ev);
    commit(ev, events::kOk);
    EXPECT_EQ(para.manualTrigger, 1);
    EXPECT_EQ(para.samplingInputMask, 4);
    EXPECT_EQ(para.samplingInputsOn, 1);
    EXPECT_EQ(para.rmsInputMask, 1);
    EXPECT_EQ(para.waveformChannels, 2);
    EXPECT_EQ(para.preTrigger, -7);
    EXPECT_EQ(para.postTrigger, 8);
    EXPECT_EQ(para.eventsOption, 3);
    EXPECT_FALSE(setuptest::panelVisible(ev));

    // Any other event takes the window and the option again.
    ui::SetCtrlVal(ev, events::kOption, 5);
    // A got-focus event on OK takes the option and the window again, even though the panel is
    // already hidden.
    ui::CallCtrlCallback(ev, events::kOk, ui::EVENT_GOT_FOCUS, 0, 0, nullptr);
    EXPECT_EQ(para.eventsOption, 5);
    EXPECT_EQ(para.manualTrigger, 1);
}

}  // namespace

namespace {

TEST_F(EventSettings, ConditionListsCannotChangeWhileARecordingRuns) {
    // While RVTstatus is 1, both the insert and the delete are refused with the locked text, one
    // popup each. The list keeps its single line.
    addCondition(sample(), true, 0, 1, 200);
    agent::runState().RVTstatus = 1;
    addCondition(sample(), true, 8, 0, 50);
    ui::SetCtrlIndex(sample(), agent::sampling::kConditions, 0);
    ui::userPressButton(sample(), agent::sampling::kDelete);
    EXPECT_EQ(setuptest::labels(sample(), agent::sampling::kConditions).size(), 1u);
    EXPECT_EQ(popups(), (std::vector<std::string>{agent::kSettingsLockedText, agent::kSettingsLockedText}));
}

}  // namespace
